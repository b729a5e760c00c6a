#pragma once

#include <QString>

#include <sys/types.h>

namespace kelvor::test {

// A dbus-daemon of the test's own, made the session bus (DBUS_SESSION_BUS_ADDRESS) for as long as
// the object lives, so that stand-in services on it meet only the code under test.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // Empty when no daemon could be started; `failure` then says why.
    const QString& address() const { return m_address; }
    const QString& failure() const { return m_failure; }

private:
    QString m_address;
    QString m_failure;
    QByteArray m_previousAddress;
    pid_t m_pid = 0;
};

} // namespace kelvor::test
