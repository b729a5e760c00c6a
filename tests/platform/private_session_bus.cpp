#include "tests/platform/private_session_bus.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>

namespace kelvor::test {

PrivateSessionBus::PrivateSessionBus()
    : m_previousAddress(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        m_failure = QStringLiteral("dbus-daemon is not installed");
        return;
    }
    QProcess bus;
    bus.start(daemon, {"--session", "--fork", "--print-address=1", "--print-pid=1"});
    if (!bus.waitForFinished(10'000)) {
        m_failure = QStringLiteral("dbus-daemon did not start within 10 s");
        return;
    }
    const QStringList lines = QString::fromUtf8(bus.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    if (lines.size() != 2) {
        m_failure = QStringLiteral("dbus-daemon said: ") + QString::fromUtf8(bus.readAllStandardError());
        return;
    }
    m_address = lines[0].trimmed();
    m_pid = lines[1].trimmed().toInt();
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
}

PrivateSessionBus::~PrivateSessionBus()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
    if (m_previousAddress.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
}

} // namespace kelvor::test
