// The finished notification over a private session bus, with a stand-in notification service
// written with QtDBus, and a real download from a loopback seed.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "platform/desktop_notifications.h"
#include "tests/platform/private_session_bus.h"
#include "tests/store/store_fixture.h"
#include "tests/support/seed_peer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

class NotificationsStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
    };
    // Markup is left out at first; a test that wants it adds "body-markup" before the client is
    // created, since the client asks at the start.
    QStringList capabilities{"actions", "body"};
    QList<Shown> shown;
    int capabilityQuestions = 0;

public slots:
    // QtDBus exports slots under their C++ names, so the capital letter is needed for the call to
    // find this one.
    QStringList GetCapabilities()
    {
        ++capabilityQuestions;
        return capabilities;
    }
    // The types and their order make up the method's D-Bus signature. They have to stay as they
    // are even for the arguments not looked at, or the client's call would find no matching slot.
    uint Notify(const QString& appName, uint replacesID, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        Q_UNUSED(replacesID);
        Q_UNUSED(icon);
        Q_UNUSED(hints);
        Q_UNUSED(timeout);
        shown.append({appName, summary, body, actions});
        // Counted after the append: the first notification gets 1 + 40 = 41, the second 42.
        return uint(shown.size()) + 40; // any ids; not the list's indices
    }
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }
    // QtDBus sends the return value first and then the reference parameters, in this order, as
    // further values of the reply.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion)
    {
        vendor = "Kelvor tests";
        version = "1";
        specVersion = "1.2";
        return "stand-in";
    }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);
};

// The stand-in on a connection of its own, owning the service's name.
class StandInService {
public:
    explicit StandInService(const QString& address)
        : m_connection(QDBusConnection::connectToBus(address, "notifications-stand-in"))
    {
        // The object is in place before the name is claimed, so whoever sees the name can already
        // call it. Exporting the signals is what carries an emit in a test out to the bus.
        m_connection.registerObject("/org/freedesktop/Notifications", &service,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
        // False when the bus cannot be reached or the name cannot be had, which the tests check
        // before going on.
        m_registered = m_connection.registerService("org.freedesktop.Notifications");
    }
    // Goes back in the opposite order: the name disappears first, so no client finds the service
    // without its object.
    ~StandInService()
    {
        m_connection.unregisterService("org.freedesktop.Notifications");
        m_connection.unregisterObject("/org/freedesktop/Notifications");
        QDBusConnection::disconnectFromBus("notifications-stand-in");
    }
    bool registered() const { return m_registered; }

    NotificationsStandIn service;

private:
    QDBusConnection m_connection;
    bool m_registered = false;
};

// Text for a wait that runs out, for example "1 shown; Download Finished: finishing".
std::string describeShown(const NotificationsStandIn& service)
{
    std::string text = std::to_string(service.shown.size()) + " shown";
    for (const auto& shown : service.shown)
        text += "; " + shown.summary.toStdString() + ": " + shown.body.toStdString();
    return text;
}

} // namespace

TEST_F(StoreTest, finishedNotificationCarriesTheNameAndItsActionsReachTheirTransfer)
{
    PrivateSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    struct Case {
        const char* name;
        bool markup;
        QString body;
    };
    // The same file name is expected in two forms. A service that reads markup would take <1> for
    // a tag, so the text is escaped for it; one that does not would show the escapes literally, so
    // it gets the text as it is.
    const std::vector<Case> cases = {
        {"plain body", false, "Tom & Jerry <1>.iso"},
        {"markup body", true, "Tom &amp; Jerry &lt;1&gt;.iso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the list of shown notifications is empty and the ids start
        // at 41 again.
        StandInService standIn(bus.address());
        ASSERT_TRUE(standIn.registered());
        if (c.markup)
            standIn.service.capabilities.append("body-markup");
        const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QString("kelvor-") + c.name);
        {
            DesktopNotifications notifications(connection);
            // The question is waited for before its answer, because in the plain case bodyMarkup()
            // may be false already and would say nothing about whether the service was asked.
            ASSERT_TRUE(eventually([&] { return standIn.service.capabilityQuestions == 1; },
                                   [] { return std::string("capabilities never asked for"); }, 10'000));
            ASSERT_TRUE(eventually([&] { return notifications.bodyMarkup() == c.markup; },
                                   [] { return std::string("capabilities never answered"); }, 10'000));
            QSignalSpy reveals(&notifications, &DesktopNotifications::revealRequested);
            QSignalSpy opens(&notifications, &DesktopNotifications::openRequested);

            notifications.showFinished("t1", "Tom & Jerry <1>.iso");
            notifications.showFinished("t2", "Second");
            ASSERT_TRUE(eventually([&] { return standIn.service.shown.size() == 2; },
                                   [&] { return describeShown(standIn.service); }, 10'000));
            const auto& first = standIn.service.shown[0];
            EXPECT_EQ(first.appName, "Kelvor");
            EXPECT_EQ(first.summary, "Download Finished");
            EXPECT_EQ(first.body, c.body);
            // Keys and labels alternate in this list: "default" goes with "Open Kelvor" and
            // "reveal" with "Show in File Manager".
            EXPECT_EQ(first.actions, (QStringList{"default", "Open Kelvor", "reveal", "Show in File Manager"}))
                << "Open Kelvor once";

            // Ids 41 and 42 are t1 and t2; 99 was never shown by this program.
            emit standIn.service.ActionInvoked(42, "reveal");
            emit standIn.service.ActionInvoked(99, "reveal");
            emit standIn.service.ActionInvoked(41, "open");
            emit standIn.service.ActionInvoked(41, "default");
            // Of the four signals, 42 gives the one reveal, 99 is ignored, and "open" and
            // "default" on 41 each count as a request to open.
            ASSERT_TRUE(eventually([&] { return reveals.count() == 1 && opens.count() == 2; },
                                   [&] { return std::to_string(reveals.count()) + " reveals, "
                                             + std::to_string(opens.count()) + " opens"; }, 10'000));
            EXPECT_EQ(reveals[0][0].toString(), "t2");

            // A closed notification's actions are no longer its transfer's.
            emit standIn.service.NotificationClosed(42, 2);
            emit standIn.service.ActionInvoked(42, "reveal");
            emit standIn.service.ActionInvoked(41, "reveal");
            // Signals from one sender arrive in order, so by the time 41's reveal is counted, the
            // one for the closed 42 has been dealt with. A total of two and not three shows that
            // it was dropped.
            ASSERT_TRUE(eventually([&] { return reveals.count() == 2; },
                                   [&] { return std::to_string(reveals.count()) + " reveals"; }, 10'000));
            EXPECT_EQ(reveals[1][0].toString(), "t1");

            // A problem in the background: its words, and only the window to open.
            notifications.showNotice("Watched Folder", "“x.torrent” could not be added <here>.");
            ASSERT_TRUE(eventually([&] { return standIn.service.shown.size() == 3; },
                                   [&] { return describeShown(standIn.service); }, 10'000));
            EXPECT_EQ(standIn.service.shown[2].summary, "Watched Folder");
            // Notices follow the same rule as file names: the angle brackets are escaped only for
            // a service that reads markup, and the curly quotes stay in both forms.
            EXPECT_EQ(standIn.service.shown[2].body, c.markup ? "“x.torrent” could not be added &lt;here&gt;."
                                                              : "“x.torrent” could not be added <here>.");
            EXPECT_EQ(standIn.service.shown[2].actions, (QStringList{"default", "Open Kelvor"}));
        }
        QDBusConnection::disconnectFromBus(QString("kelvor-") + c.name);
    }
}

// The first half has a bus on which nobody owns the notification service's name, the second a
// connection that does not exist. Beyond the missing signal there is nothing to compare: the calls
// just have to return and the objects be destroyed without trouble.
TEST_F(StoreTest, withoutANotificationServiceNothingFails)
{
    PrivateSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "kelvor-alone");
    {
        DesktopNotifications notifications(connection);
        QSignalSpy reveals(&notifications, &DesktopNotifications::revealRequested);
        notifications.showFinished("t1", "Lonely");
        // The failed call's answer comes back; nothing is remembered or signalled for it.
        QTest::qWait(200);
        EXPECT_EQ(reveals.count(), 0);
    }
    QDBusConnection::disconnectFromBus("kelvor-alone");
    // And no bus at all.
    DesktopNotifications unconnected(QDBusConnection("no such connection"));
    unconnected.showFinished("t1", "Lonely");
}

TEST_F(StoreTest, aDownloadThatFinishesIsAnnouncedOnceAndNotAgainAfterARestart)
{
    PrivateSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    StandInService standIn(bus.address());
    ASSERT_TRUE(standIn.registered());
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), "kelvor-store");

    const MadeTorrent torrent = makeTorrentFile("finishing", {.fileSizes = {400'000}});
    const MadeTorrent second = makeTorrentFile("second", {.fileSizes = {300'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);
    seed.seed(second.info, second.savePath);
    const QString id = QString::fromStdString(torrent.id);
    const QString secondID = QString::fromStdString(second.id);
    // The port is read here, on the test's side, and copied into the work, so the engine's worker
    // never touches the seed object.
    const auto connectToSeed = [&seed](TorrentStore& store, const std::string& torrentID) {
        const int port = seed.port();
        return finish(store.workerForTesting().perform<std::monostate>([port, torrentID](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.connectPeerHost("127.0.0.1", port, torrentID, &error)
                ? workDone()
                : WorkDone::failure(QString::fromStdString(error.description));
        }));
    };
    // A transfer the store does not know counts as not seeding, which lets this be polled while a
    // restore is still under way.
    const auto seeding = [](TorrentStore& store, const QString& transfer) {
        const auto current = store.torrent(transfer);
        return current && current->state == TorrentState::seeding;
    };
    {
        auto store = makeStore();
        DesktopNotifications notifications(connection);
        int opened = 0;
        // Joined to the store before it starts, so no change of a transfer goes by unseen. The
        // callback stands for opening the window, and here it only counts.
        notifications.serve(*store, [&opened] { ++opened; });
        ASSERT_TRUE(startStore(*store));
        // Comparing with true fails both for an add that was refused and for a result that never
        // came.
        ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
            << describe(*store);
        const std::optional<WorkDone> connected = connectToSeed(*store, torrent.id);
        ASSERT_TRUE(connected && connected->ok());
        ASSERT_TRUE(eventually([&] { return standIn.service.shown.size() == 1; },
                               [&] { return describe(*store) + "; " + describeShown(standIn.service); }, 30'000));
        EXPECT_EQ(standIn.service.shown[0].body, "finishing");

        emit standIn.service.ActionInvoked(41, "reveal");
        emit standIn.service.ActionInvoked(41, "open");
        ASSERT_TRUE(eventually([&] { return opened == 1 && !services.calls().isEmpty(); },
                               [&] { return std::to_string(services.calls().size()) + " service calls"; }, 10'000));
        // The notification knows only its transfer; the path shown to the file manager is the
        // download folder joined with the torrent's name.
        EXPECT_EQ(services.calls().constFirst(),
                  (AnsweringServices::Call{"reveal", QDir(downloads()).filePath("finishing")}));

        // A recheck of the finished transfer is not a second finish.
        store->recheck(id);
        ASSERT_TRUE(eventually([&] { return seeding(*store, id); }, [&] { return describe(*store); }, 20'000));

        // A second download, so that the restart below has one to restore after its first chunk.
        ASSERT_EQ(finish(store->add(QString::fromStdString(second.torrentPath), downloads(), true, false)), true)
            << describe(*store);
        const std::optional<WorkDone> secondConnected = connectToSeed(*store, second.id);
        ASSERT_TRUE(secondConnected && secondConnected->ok());
        // The count also covers the recheck above, which would have added an entry of its own if
        // it had been taken for a finish.
        ASSERT_TRUE(eventually([&] { return standIn.service.shown.size() == 2; },
                               [&] { return describe(*store) + "; " + describeShown(standIn.service); }, 30'000));
        // Completed before the next store opens the same state directory.
        ASSERT_TRUE(finish(store->stop()));
    }
    {
        // Restored complete, one transfer in each chunk of the restore: not news.
        auto store = makeStore();
        // Has to be set before the start, because the restore begins there.
        store->workerForTesting().setRestoreBudgetsForTesting(0ms, 0ms);
        DesktopNotifications notifications(connection);
        notifications.serve(*store, [] {});
        qsizetype shownWhenReady = -1;
        // Notes how many transfers are present the first time the store says it is ready; the -1
        // marks that this has not happened yet, so later signals change nothing.
        QObject::connect(store.get(), &TorrentStore::isReadyChanged, store.get(), [&] {
            if (store->isReady() && shownWhenReady < 0)
                shownWhenReady = store->torrents().size();
        });
        ASSERT_TRUE(startStore(*store));
        // One of the two transfers is there and the other arrives, already complete, after the
        // store is ready. That late arrival is the one that could be mistaken for a download
        // finishing now.
        ASSERT_EQ(shownWhenReady, 1) << describe(*store);
        ASSERT_TRUE(eventually([&] { return seeding(*store, id) && seeding(*store, secondID); },
                               [&] { return describe(*store); }, 20'000));
        // Two more rounds of updates give a wrong announcement the chance to be made before the
        // store stops.
        for (int poll = 0; poll < 2; ++poll)
            ASSERT_TRUE(finish(store->refresh()));
        ASSERT_TRUE(finish(store->stop()));
    }
    // A notification sent just before the stop may still be crossing the bus, so it is given time
    // to arrive and be counted.
    QTest::qWait(100);
    EXPECT_EQ(standIn.service.shown.size(), 2) << describeShown(standIn.service);
    QDBusConnection::disconnectFromBus("kelvor-store");
}

#include "finished_notification_test.moc"
