#pragma once

#include "platform/store_services.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;

// An open panel for a view: a torrent file, a folder, any one file, or where to save a torrent, chosen through the desktop services of the
// QML engine the panel lives in. The panel opens without blocking the view; its answer is dropped
// when the panel (the view) is gone by then, so a sheet shown afresh never receives the answer to
// an earlier sheet's panel.
class FilePanel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY settingsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY settingsChanged)
    Q_PROPERTY(QString prompt READ prompt WRITE setPrompt NOTIFY settingsChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)

public:
    enum Kind { TorrentFile, Folder, AnyFile, SaveTorrent };
    Q_ENUM(Kind)

    explicit FilePanel(QObject* parent = nullptr);

    // The services every panel of `engine` goes through; null (the default) makes open() do nothing.
    // They must outlive the engine's panels or be replaced before they go.
    static void setServices(QQmlEngine& engine, StoreServices* services);

    Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    const QString& title() const { return m_title; }
    void setTitle(const QString& title);
    const QString& prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    bool isOpen() const { return m_open; }

    // Shows the panel, starting in `startDirectory` when given. A panel that is already open stays
    // as it is.
    Q_INVOKABLE void open(const QString& startDirectory = QString());

signals:
    void settingsChanged();
    void isOpenChanged();
    // The user confirmed `path`. A cancelled panel sends nothing.
    void chosen(const QString& path);

private:
    void setOpen(bool open);

    Kind m_kind = TorrentFile;
    QString m_title;
    QString m_prompt;
    bool m_open = false;
};
