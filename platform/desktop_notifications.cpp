/*
 * Sends notifications over D-Bus and turns what the user does with them into Qt signals. The
 * constructor subscribes to the service's two signals and asks for its capabilities; transfer
 * messages and notices then go out as Notify calls. A successful reply brings the id the service
 * gave, which is stored in m_shown with its transfer. An invoked action is looked up there, and a
 * close removes the entry. Without a bus connection nothing is sent.
 */
#include "platform/desktop_notifications.h"

#include "platform/identifiers.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A service that does not answer must not leave calls hanging for D-Bus's default 25 s.
constexpr int kNotifyTimeoutMs = 5000;
// The desktop entry the notifications belong to, and their icon (the application's icon name).
const QString kApplication = QString::fromLatin1(Identifiers::application);

} // namespace

// These keys come back from the service and are compared in code, so unlike the button labels they
// are not translated.
const QString DesktopNotifications::revealAction = QStringLiteral("reveal");
const QString DesktopNotifications::openAction = QStringLiteral("open");

DesktopNotifications::DesktopNotifications(QObject* parent)
    : DesktopNotifications(QDBusConnection::sessionBus(), parent)
{
}

DesktopNotifications::DesktopNotifications(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    // The slots are named as text, so a renamed slot or changed argument types would still compile
    // but no longer connect. The types follow the D-Bus signal: the id as uint, the action key as
    // string.
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onClosed(uint, uint)));
    const QDBusMessage ask =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, kNotifyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QStringList> reply = *done;
        // An error or a timeout leaves the flag false, and bodies go out unescaped as plain text.
        if (!reply.isError())
            m_bodyMarkup = reply.value().contains(QStringLiteral("body-markup"));
        // The watcher is still emitting its signal here, so it is deleted later from the event
        // loop rather than at once.
        done->deleteLater();
    });
}

void DesktopNotifications::showFinished(const QString& transferID, const QString& name)
{
    notify(transferID, tr("Download Finished"), name, QStringLiteral("transfer.complete"));
}

void DesktopNotifications::showHeldForSpace(const QString& transferID, const QString& name)
{
    notify(transferID, tr("Download Paused: Disk Almost Full"),
           tr("%1 continues once its disk has room again.").arg(name), QStringLiteral("transfer"));
}

void DesktopNotifications::notify(const QString& transferID, const QString& summary, const QString& body,
                                  const QString& category)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // "default" is what a click on the notification itself sends: it opens the window.
    // Once: servers that show the default action as a button would list a second one twice.
    const QStringList actions{QStringLiteral("default"), tr("Open Kelvor"),
                              revealAction, tr("Show in File Manager")};
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kApplication},
                            {QStringLiteral("category"), category}};
    // The order and the integer types are those Notify expects: 0 replaces no earlier
    // notification, and -1 leaves the display time to the service. Only the body is escaped, since
    // the summary is not read as markup.
    call << QStringLiteral("Kelvor") << uint(0) << kApplication
         << summary << (m_bodyMarkup ? body.toHtmlEscaped() : body) << actions << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kNotifyTimeoutMs), this);
    // The reply comes after this method has returned, so the handler holds its own copy of the
    // transfer's id.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, transferID](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        if (!reply.isError())
            m_shown.insert(reply.value(), transferID);
        done->deleteLater();
    });
}

void DesktopNotifications::showNotice(const QString& summary, const QString& body)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // No reveal action is offered here, so the empty transfer id stored below is not sent out for
    // revealing.
    const QStringList actions{QStringLiteral("default"), tr("Open Kelvor")};
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kApplication},
                            {QStringLiteral("category"), QStringLiteral("transfer.error")}};
    call << QStringLiteral("Kelvor") << uint(0) << kApplication << summary
         << (m_bodyMarkup ? body.toHtmlEscaped() : body) << actions << hints << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kNotifyTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<uint> reply = *done;
        // No transfer of its own: only opening the window applies.
        if (!reply.isError())
            m_shown.insert(reply.value(), QString());
        done->deleteLater();
    });
}

void DesktopNotifications::onActionInvoked(uint notification, const QString& action)
{
    // Ids missing from the table, such as those of another program's notifications, are ignored. A
    // found entry stays until the close signal removes it.
    const auto found = m_shown.constFind(notification);
    if (found == m_shown.cend())
        return;
    if (action == revealAction)
        emit revealRequested(*found);
    else if (action == openAction || action == QLatin1String("default"))
        emit openRequested();
}

void DesktopNotifications::onClosed(uint notification, uint reason)
{
    // The entry goes whatever the reason, so the table does not keep closed notifications and a
    // reused id does not find an old transfer.
    Q_UNUSED(reason);
    m_shown.remove(notification);
}
