// The sleep inhibitor against stand-ins on a private bus: the desktop portal's Inhibit, logind's
// Inhibit (whose lock is a file descriptor), or nothing.
#include "platform/sleep_inhibitor.h"
#include "tests/platform/private_session_bus.h"
#include "tests/store/store_fixture.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

using namespace kelvor::test;

namespace {

class PortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")
public:
    int closed = 0;
public slots:
    void Close() { ++closed; }
};

class PortalInhibit : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")
public:
    explicit PortalInhibit(QDBusConnection connection) : m_connection(connection) {}
    QList<uint> flags;
    QStringList reasons;
    std::vector<std::unique_ptr<PortalRequest>> requests;

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint inhibitFlags, const QVariantMap& options)
    {
        Q_UNUSED(window);
        flags.append(inhibitFlags);
        reasons.append(options.value("reason").toString());
        const QString path = QString("/org/freedesktop/portal/desktop/request/kelvor/%1").arg(requests.size() + 1);
        requests.push_back(std::make_unique<PortalRequest>());
        m_connection.registerObject(path, requests.back().get(), QDBusConnection::ExportAllSlots);
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_connection;
};

class LogindManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    QStringList asked;
    std::vector<int> readEnds; // one per lock handed out

    ~LogindManager() override
    {
        for (const int fd : readEnds)
            ::close(fd);
    }

    // True when every writer of the lock's pipe has closed it.
    bool released(std::size_t lock) const
    {
        pollfd probe{readEnds.at(lock), POLLIN, 0};
        return ::poll(&probe, 1, 0) == 1 && (probe.revents & POLLHUP);
    }

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        asked.append(what + "|" + who + "|" + mode + "|" + (why.isEmpty() ? "no reason" : "a reason"));
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        readEnds.push_back(ends[0]);
        QDBusUnixFileDescriptor lock(ends[1]); // a copy; ours closes now
        ::close(ends[1]);
        return lock;
    }
};

// Stand-ins owning their names on a connection of their own.
class StandIns {
public:
    StandIns(const QString& address, bool portal, bool logind)
        : m_connection(QDBusConnection::connectToBus(address, "inhibit-stand-ins"))
        , inhibit(m_connection)
    {
        if (portal) {
            m_connection.registerObject("/org/freedesktop/portal/desktop", &inhibit, QDBusConnection::ExportAllSlots);
            m_connection.registerService("org.freedesktop.portal.Desktop");
        }
        if (logind) {
            m_connection.registerObject("/org/freedesktop/login1", &manager, QDBusConnection::ExportAllSlots);
            m_connection.registerService("org.freedesktop.login1");
        }
    }
    ~StandIns()
    {
        m_connection.unregisterService("org.freedesktop.portal.Desktop");
        m_connection.unregisterService("org.freedesktop.login1");
        QDBusConnection::disconnectFromBus("inhibit-stand-ins");
    }

private:
    QDBusConnection m_connection;

public:
    PortalInhibit inhibit;
    LogindManager manager;
};

} // namespace

TEST_F(StoreTest, sleepInhibitorHoldsThroughThePortalOrLogindAndReleases)
{
    PrivateSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    struct Case {
        const char* name;
        bool portal;
        bool logind;
        QString held;
    };
    const std::vector<Case> cases = {
        {"portal and logind: the portal", true, true, "portal"},
        {"logind only", false, true, "logind"},
        {"neither", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandIns standIns(bus.address(), c.portal, c.logind);
        const QString name = QString("kelvor-") + c.name;
        {
            const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), name);
            SleepInhibitor inhibitor(connection, connection);
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE("round " + std::to_string(round));
                inhibitor.setHeld(true);
                inhibitor.setHeld(true); // held once, however often asked
                const auto asked = [&] {
                    return int(standIns.inhibit.flags.size() + standIns.manager.asked.size());
                };
                if (c.held.isEmpty()) {
                    // Both are asked; neither answers; nothing is held and nothing fails.
                    QTest::qWait(200);
                    EXPECT_EQ(inhibitor.held(), "");
                    inhibitor.setHeld(false);
                    continue;
                }
                ASSERT_TRUE(eventually([&] { return inhibitor.held() == c.held; },
                                       [&] { return "held \"" + inhibitor.held().toStdString() + "\""; }, 10'000));
                EXPECT_EQ(asked(), round + 1);
                inhibitor.setHeld(false);
                EXPECT_EQ(inhibitor.held(), "");
                if (c.held == "portal") {
                    EXPECT_EQ(standIns.inhibit.flags.value(round), 4u | 8u); // suspend and idle
                    EXPECT_FALSE(standIns.inhibit.reasons.value(round).isEmpty());
                    ASSERT_TRUE(eventually([&] { return standIns.inhibit.requests.at(round)->closed == 1; },
                                           [] { return std::string("the request was not closed"); }, 10'000));
                } else {
                    EXPECT_EQ(standIns.manager.asked.value(round), "sleep:idle|Kelvor|block|a reason");
                    EXPECT_TRUE(standIns.manager.released(round));
                }
            }
            // Released while the answer was on its way: let go as soon as it comes.
            if (!c.held.isEmpty()) {
                inhibitor.setHeld(true);
                inhibitor.setHeld(false);
                QTest::qWait(300);
                EXPECT_EQ(inhibitor.held(), "");
                if (c.held == "logind") {
                    ASSERT_EQ(standIns.manager.readEnds.size(), 3u);
                    EXPECT_TRUE(standIns.manager.released(2));
                }
            }
        }
        QDBusConnection::disconnectFromBus(name);
    }
}

#include "sleep_inhibitor_test.moc"
