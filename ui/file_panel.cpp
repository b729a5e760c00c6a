/*
 * Turns a QML object's settings into a picker request and sends it to the services registered for
 * its engine. open() marks the panel open, and the callback marks it closed and reports a chosen
 * path.
 */
#include "ui/file_panel.h"

#include <QHash>
#include <QPointer>
#include <QQmlEngine>

namespace {

// Per engine, so that the application and each test can answer panels their own way.
QHash<const QQmlEngine*, StoreServices*>& servicesByEngine()
{
    static QHash<const QQmlEngine*, StoreServices*> services;
    return services;
}

}   // namespace

FilePanel::FilePanel(QObject* parent)
    : QObject(parent)
{
}

void FilePanel::setServices(QQmlEngine& engine, StoreServices* services)
{
    auto& all = servicesByEngine();
    // Only the first registration connects the cleanup; later calls just replace the pointer. The
    // entry goes with its engine, so a new engine at the same address does not inherit old
    // services.
    if (!all.contains(&engine)) {
        QObject::connect(&engine, &QObject::destroyed, [key = &engine] { servicesByEngine().remove(key); });
    }
    all.insert(&engine, services);
}

void FilePanel::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit settingsChanged();
}

void FilePanel::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit settingsChanged();
}

void FilePanel::setPrompt(const QString& prompt)
{
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    emit settingsChanged();
}

void FilePanel::setOpen(bool open)
{
    if (open == m_open)
        return;
    m_open = open;
    emit isOpenChanged();
}

void FilePanel::open(const QString& startDirectory)
{
    if (m_open)
        return;
    // Without a QML engine, or with no services registered for it, open() returns before changing
    // any state.
    const QQmlEngine* engine = qmlEngine(this);
    StoreServices* services = engine ? servicesByEngine().value(engine) : nullptr;
    if (!services)
        return;
    StoreServices::PickerRequest request;
    switch (m_kind) {
    case Folder: request.kind = StoreServices::PickerKind::folder; break;
    case AnyFile: request.kind = StoreServices::PickerKind::anyFile; break;
    case SaveTorrent: request.kind = StoreServices::PickerKind::saveTorrent; break;
    case TorrentFile: request.kind = StoreServices::PickerKind::torrentFile; break;
    }
    request.prompt = m_prompt;
    request.startDirectory = startDirectory;
    request.title = m_title;
    // Set before pick(), so that an answer given during the call still leaves the panel closed.
    setOpen(true);
    QPointer<FilePanel> self(this);
    services->pick(request, [self](std::optional<QString> path) {
        if (!self)
            return;
        // Closed before chosen() is sent, so a handler can open the panel again at once.
        self->setOpen(false);
        if (path)
            emit self->chosen(*path);
    });
}
