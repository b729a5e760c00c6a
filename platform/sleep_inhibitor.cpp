/*
 * Asks the desktop over D-Bus not to sleep, trying the portal first and logind when the portal's
 * bus is not connected or its call fails. The wish and the lock are tracked apart, because an
 * answer can arrive after the wish has changed. Each answer is adopted first and then released if
 * it is no longer wanted, so a late lock is not left behind.
 */
#include "platform/sleep_inhibitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
// The portal takes a bit mask: 4 and 8 combine to 12, which asks for both in one call.
constexpr uint kInhibitSuspend = 4;
constexpr uint kInhibitIdle = 8;
constexpr int kCallTimeoutMs = 5000;
const char* const kReason = QT_TRANSLATE_NOOP("SleepInhibitor", "Transfers are downloading");

} // namespace

SleepInhibitor::SleepInhibitor(QObject* parent)
    : SleepInhibitor(QDBusConnection::sessionBus(), QDBusConnection::systemBus(), parent)
{
}

SleepInhibitor::SleepInhibitor(const QDBusConnection& sessionBus, const QDBusConnection& systemBus, QObject* parent)
    : QObject(parent)
    , m_session(sessionBus)
    , m_system(systemBus)
{
}

SleepInhibitor::~SleepInhibitor()
{
    releaseHeld();
}

QString SleepInhibitor::held() const
{
    if (!m_portalRequest.isEmpty())
        return QStringLiteral("portal");
    if (m_lock.isValid())
        return QStringLiteral("logind");
    return {};
}

void SleepInhibitor::setHeld(bool hold)
{
    // Recorded before anything else, since a pending answer checks it on arrival. Hold, release
    // and hold again during one call leaves it true, and the answer to the first call is kept.
    m_wanted = hold;
    if (!hold) {
        releaseHeld();
        return;
    }
    // One request at a time: a second lock would overwrite the handle of the first, which could
    // then not be released.
    if (m_asking || !held().isEmpty())
        return;
    askPortal();
}

void SleepInhibitor::askPortal()
{
    if (!m_session.isConnected()) {
        askLogind();
        return;
    }
    m_asking = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                       QStringLiteral("Inhibit"));
    call << QString() << (kInhibitSuspend | kInhibitIdle)
         << QVariantMap{{QStringLiteral("reason"), tr(kReason)}};
    auto* watcher = new QDBusPendingCallWatcher(m_session.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QDBusObjectPath> reply = *done;
        done->deleteLater();
        if (reply.isError()) {
            // The asking flag stays set from the portal's refusal into the logind call, so a
            // repeated hold in between starts no second chain. If the system bus is not connected
            // either, the flag is cleared there and a later hold tries again from the portal.
            askLogind();
            return;
        }
        // Cleared before adopting, because adopting emits a signal whose receivers may call back
        // into setHeld().
        m_asking = false;
        adoptPortal(reply.value().path());
    });
}

void SleepInhibitor::askLogind()
{
    if (!m_system.isConnected()) {
        m_asking = false;
        return;
    }
    m_asking = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                                       QStringLiteral("Inhibit"));
    // "block" forbids sleep for as long as the lock lives, where logind's "delay" mode would only
    // postpone it briefly.
    call << QStringLiteral("sleep:idle") << QStringLiteral("Kelvor") << tr(kReason) << QStringLiteral("block");
    auto* watcher = new QDBusPendingCallWatcher(m_system.asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *done;
        done->deleteLater();
        m_asking = false;
        if (!reply.isError())
            adoptLogind(reply.value());
    });
}

void SleepInhibitor::adoptPortal(const QString& request)
{
    m_portalRequest = request;
    emit heldChanged();
    // An unwanted lock thus signals twice, once when taken and once when let go. If a receiver of
    // the first signal already released it, this second release finds nothing held and returns.
    if (!m_wanted)
        releaseHeld();
}

void SleepInhibitor::adoptLogind(const QDBusUnixFileDescriptor& lock)
{
    // Without a usable descriptor there is no lock to keep, so the state stays as it was and no
    // signal is sent.
    if (!lock.isValid())
        return;
    m_lock = lock;
    emit heldChanged();
    if (!m_wanted)
        releaseHeld();
}

void SleepInhibitor::releaseHeld()
{
    // Keeps heldChanged() from being emitted when nothing was held, as on repeated calls with
    // false.
    if (held().isEmpty())
        return;
    if (!m_portalRequest.isEmpty()) {
        const QDBusMessage close = QDBusMessage::createMethodCall(
            kPortalService, m_portalRequest, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close"));
        // The reply is not awaited; the request counts as released from here on.
        m_session.asyncCall(close, kCallTimeoutMs);
        m_portalRequest.clear();
    }
    // Closing the last copy of logind's descriptor ends its lock.
    m_lock = QDBusUnixFileDescriptor();
    // Emitted last, so that receivers already see held() as empty.
    emit heldChanged();
}
