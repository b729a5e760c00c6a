#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

class QFileSystemWatcher;
class QSettings;
class TorrentStore;

// Adds every .torrent file that appears in one folder to the default download folder, started or
// paused as the preferences say. A file counts as complete once its size and modification time
// have held still for a settling interval (a browser or a sync tool may still be writing it); a
// file modified only just now waits for a longer one, since a slow copy pauses for seconds between
// chunks, and an empty file for longer still, since it may yet be filled. A file set aside as
// invalid that is written to again (the rest of a slow copy) is taken back and judged afresh. Once
// handled it is renamed beside itself, "<name>.torrent.added" or "<name>.torrent.invalid", so it
// is never taken twice, also after a restart. Renaming rather than moving into a subfolder keeps
// the folder the user chose the only one Kelvor writes to, and the file where the user looks.
//
// The folder is watched with inotify (QFileSystemWatcher) and scanned again every few seconds,
// for network file systems that send no events. Nothing happens while the store is not ready.
class WatchFolder : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY settingsChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY settingsChanged)
    Q_PROPERTY(bool startsTransfers READ startsTransfers WRITE setStartsTransfers NOTIFY settingsChanged)
    Q_PROPERTY(QString folderText READ folderText NOTIFY settingsChanged)

public:
    // The preferences keys.
    static constexpr const char* kEnabledKey = "watchFolderEnabled";
    static constexpr const char* kFolderKey = "watchFolder";
    static constexpr const char* kStartKey = "watchFolderStartsTransfers";

    // Reads its settings from `settings`, and writes them there when they change. Both must
    // outlive the watcher.
    WatchFolder(TorrentStore& store, QSettings& settings, QObject* parent = nullptr);
    ~WatchFolder() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    const QString& folder() const { return m_folder; }
    void setFolder(const QString& folder);
    bool startsTransfers() const { return m_startsTransfers; }
    void setStartsTransfers(bool starts);
    // The folder with the home folder as "~", or "No folder chosen".
    QString folderText() const;

    // Tests: shorter waits than a person's folder needs. `recent` is the wait for a file modified
    // less than that long ago, `empty` the one for an empty file; by default both are `settle`.
    void setTimingForTesting(std::chrono::milliseconds settle, std::chrono::milliseconds rescan,
                             std::optional<std::chrono::milliseconds> recent = std::nullopt,
                             std::optional<std::chrono::milliseconds> empty = std::nullopt);

public slots:
    void scan();

signals:
    void settingsChanged();
    // A file was added (and renamed to `renamedTo`).
    void added(const QString& path, const QString& renamedTo);
    // A file could not be added, or not be renamed after its add; `reason` says why.
    void rejected(const QString& path, const QString& reason);

private:
    struct Candidate {
        qint64 size = -1;
        QDateTime modified;
        QElapsedTimer unchangedFor;
        bool inFlight = false;
    };

    bool active() const;
    void follow();
    void submit(const QString& path, Candidate& candidate);
    void handled(const QString& path, qint64 size, const QDateTime& modified, bool ok, const QString& error);
    // Renames `path` to the first free "<name>.<suffix>" beside it; the new path, or empty.
    static QString renameMarked(const QString& path, const QString& suffix);
    // How long `candidate` must have held still before it is judged.
    std::chrono::milliseconds settleFor(const Candidate& candidate) const;
    // Files this run marked invalid that were written to since: back under their own name.
    void takeBackRewrittenInvalid();

    TorrentStore& m_store;
    QSettings& m_settings;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer m_rescan;
    QTimer m_settleCheck;
    std::chrono::milliseconds m_settle {1500};
    std::chrono::milliseconds m_recent {10000};
    std::chrono::milliseconds m_empty {30000};
    bool m_enabled = false;
    QString m_folder;
    bool m_startsTransfers = true;
    QHash<QString, Candidate> m_candidates;
    // Files handled this run that could not be renamed: not taken again until they change.
    QHash<QString, QPair<qint64, QDateTime>> m_stuck;
    struct Marked {
        QString original;
        qint64 size = -1;
        QDateTime modified;
    };
    // Files marked invalid this run, by their new path, as they were when marked.
    QHash<QString, Marked> m_invalid;
};
