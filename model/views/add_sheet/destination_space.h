#pragma once

#include "model/disk_space.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The free space line of the add sheet: the destination's file system, asked once per folder, and
// the size of the chosen torrent file's content, read once per file on a thread of the pool (a
// torrent of many files takes a while to parse, and the sheet must not stall meanwhile).
class DestinationSpace : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY spaceChanged)
    Q_PROPERTY(QString torrentFile READ torrentFile WRITE setTorrentFile NOTIFY spaceChanged)
    // Bytes needed when known some other way (the chosen files of a transfer); -1: none.
    Q_PROPERTY(qint64 needed READ neededBytes WRITE setNeeded NOTIFY spaceChanged)
    Q_PROPERTY(QString text READ text NOTIFY spaceChanged)
    Q_PROPERTY(QString warning READ warning NOTIFY spaceChanged)
    Q_PROPERTY(bool fits READ fits NOTIFY spaceChanged)
    // One line for a footer: the free space, led by a short warning when the download does not fit.
    Q_PROPERTY(QString lineText READ lineText NOTIFY spaceChanged)

public:
    explicit DestinationSpace(QObject* parent = nullptr);

    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder);
    const QString& torrentFile() const { return m_torrentFile; }
    void setTorrentFile(const QString& path);
    // Bytes of the torrent's content (or as set), or -1 while unknown or still being read.
    qint64 neededBytes() const { return m_needed; }
    void setNeeded(qint64 bytes);

    QString text() const { return diskSpaceText(m_space, m_needed); }
    QString warning() const { return diskSpaceWarning(m_space, m_needed); }
    bool fits() const { return warning().isEmpty(); }
    QString lineText() const;

    // Asks the file system again (after a download made room, say).
    Q_INVOKABLE void refresh();

    // Reads the total size of a torrent file's content, or -1 when it does not read as a torrent.
    // Only the store's side may parse torrents, so the application hands the reader in once, before
    // any view is made; without one the size stays unknown. It is called off the main thread.
    using ContentSizeReader = std::function<qint64(const QString& path)>;
    static void setContentSizeReader(ContentSizeReader reader);

signals:
    void spaceChanged();

private:
    void measure(const QString& path);

    QString m_folder;
    QString m_torrentFile;
    std::optional<DiskSpace> m_space;
    qint64 m_needed = -1;
    // Counts the changes of what is needed, so that an answer to an older question is dropped.
    quint64 m_question = 0;
};
