/*
 * Reveals an item by asking the file manager over D-Bus, and opens folders through Qt's URL
 * handling. Revealing falls back to opening the containing folder, at once without a session bus,
 * or later when the call fails.
 */
#include "platform/file_manager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

namespace FileManager {
namespace {

constexpr int kShowItemsTimeoutMs = 3000;

QString containingFolder(const QString& path)
{
    // Works on the path's text, so the item need not exist: /data/films/a.mkv gives /data/films.
    return QFileInfo(path).absolutePath();
}

} // namespace

void openFolder(const QString& path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void revealItem(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder(containingFolder(path));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // URIs with every reserved character escaped, as the interface expects; no startup id.
    call << QStringList{QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded())} << QString();
    // No parent owns the watcher; it deletes itself in the handler, which runs for a reply, an
    // error or a timeout.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kShowItemsTimeoutMs));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [path](QDBusPendingCallWatcher* done) {
        if (done->isError())
            openFolder(containingFolder(path));
        done->deleteLater();
    });
}

} // namespace FileManager
