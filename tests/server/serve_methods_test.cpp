// The protocol's methods beyond what the remote clients' tests use: the table form, recently-active
// with its removed list, ids that stay, trackers, queue moves, free space, and refusals of what the
// engine cannot do.

#include "tests/server/served_console.h"
#include "tests/support/loopback_tracker.h"
#include "tests/support/torrent_maker.h"

#include <QJsonArray>
#include <QDateTime>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Gives each test a freshly started console and short ways to add a paused torrent and to read
// chosen fields back through torrent-get. The tests change something with one request and check it
// with another, so they see what the console then reports and not just that it said success. Two
// tests also stop the console and start it again on the same state, to show that torrent details
// and session settings outlast the process. The console belongs to the fixture and is new for
// every test, so ids and settings do not carry over.
class ServeMethodsTest : public testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test talks to a console
    // that did not start.
    void SetUp() override
    {
        std::string failure;
        ASSERT_TRUE(console.start(&failure)) << failure;
    }

    // Returns the hash the console reports, or an empty string if the add was refused. Names must
    // differ within a test, since the name is also the directory the torrent is made in.
    QString add(const std::string& name, const std::string& tracker = {})
    {
        TorrentOptions options{TorrentVersion::V1, name, {20'000}};
        MadeTorrent made = makeTorrent(console.root().toStdString() + "/" + name, options);
        if (!tracker.empty()) {
            const QJsonObject added =
                console.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", true}});
            const QString hash =
                added.value("arguments").toObject().value("torrent-added").toObject().value("hashString").toString();
            // The tracker is put on by a second request after the add, not written into the
            // torrent file. The answer is not checked here, so a caller that needs the tracker has
            // to read it back, as the tracker test does.
            console.rpc("torrent-set",
                        {{"ids", QJsonArray{hash}}, {"trackerAdd", QJsonArray{QString::fromStdString(tracker)}}});
            return hash;
        }
        return console.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", true}})
            .value("arguments")
            .toObject()
            .value("torrent-added")
            .toObject()
            .value("hashString")
            .toString();
    }

    QJsonObject get(const QJsonValue& ids, const QJsonArray& fields, const QString& format = "objects")
    {
        QJsonObject arguments{{"fields", fields}, {"format", format}};
        // Undefined leaves ids out altogether. A Null value is still sent, as "ids":null.
        if (!ids.isUndefined())
            arguments.insert("ids", ids);
        return console.rpc("torrent-get", arguments).value("arguments").toObject();
    }

    std::string text(const QJsonObject& object)
    {
        return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
    }

    ServedConsole console;
};

} // namespace

TEST_F(ServeMethodsTest, answersInBothFormsAndKeepsIdsForTheProcess)
{
    const QString first = add("first");
    const QString second = add("second");
    // QJsonValue() is Null, so this request carries "ids":null, and it has to be answered with
    // every torrent.
    const QJsonObject table = get(QJsonValue(), QJsonArray{"id", "hashString", "name"}, "table");
    const QJsonArray rows = table.value("torrents").toArray();
    // One row of field names and one for each of the two torrents.
    ASSERT_EQ(rows.size(), 3) << text(table);
    EXPECT_EQ(rows.at(0).toArray(), (QJsonArray{"id", "hashString", "name"}));

    const int firstID =
        get(QJsonArray{first}, QJsonArray{"id"}).value("torrents").toArray().at(0).toObject().value("id").toInt();
    const int secondID =
        get(QJsonArray{second}, QJsonArray{"id"}).value("torrents").toArray().at(0).toObject().value("id").toInt();
    // The two ids must differ, or the mixed list below could not tell the torrents apart.
    EXPECT_NE(firstID, secondID);
    // By number, by hash, or both in one list.
    EXPECT_EQ(get(QJsonArray{firstID, second}, QJsonArray{"id"}).value("torrents").toArray().size(), 2);
    // A bare number instead of a list must work as well, and must lead back to the same torrent.
    EXPECT_EQ(get(firstID, QJsonArray{"hashString"})
                  .value("torrents")
                  .toArray()
                  .at(0)
                  .toObject()
                  .value("hashString")
                  .toString(),
              first);

    // Removed: the id is not given again, and recently-active lists it as removed.
    EXPECT_EQ(console.rpc("torrent-remove", {{"ids", QJsonArray{firstID}}}).value("result").toString(), "success");
    const QJsonObject recent = get("recently-active", QJsonArray{"id", "name"});
    // The removed torrent is listed by its number, which is how a client that polls knows it.
    EXPECT_TRUE(recent.value("removed").toArray().contains(firstID)) << text(recent);
    const QString third = add("third");
    const int thirdID =
        get(QJsonArray{third}, QJsonArray{"id"}).value("torrents").toArray().at(0).toObject().value("id").toInt();
    // Larger than the second id, not just different from the first: numbers go up and the freed
    // one is not filled in again.
    EXPECT_GT(thirdID, secondID);
    // Only what changed within the minute: the new one, not a transfer nobody touched.
    bool listed = false;
    // Looks for the new torrent among the rest without counting them, since the others may also
    // have changed within the minute.
    for (const QJsonValue& t : get("recently-active", QJsonArray{"id"}).value("torrents").toArray())
        listed = listed || t.toObject().value("id").toInt() == thirdID;
    EXPECT_TRUE(listed);
}

TEST_F(ServeMethodsTest, changesTrackersAndTheQueue)
{
    // Two trackers with different addresses, so that a replaced list can be told from an unchanged
    // one.
    LoopbackTracker one;
    LoopbackTracker two;
    const QString hash = add("tracked", one.url());
    // Asks the console again on each call, so every check below sees the state after the latest
    // change.
    const auto trackers = [&] {
        QStringList urls;
        for (const QJsonValue& t : get(QJsonArray{hash}, QJsonArray{"trackers"})
                                       .value("torrents")
                                       .toArray()
                                       .at(0)
                                       .toObject()
                                       .value("trackers")
                                       .toArray())
            urls << t.toObject().value("announce").toString();
        return urls;
    };
    EXPECT_EQ(trackers(), QStringList{QString::fromStdString(one.url())});
    EXPECT_EQ(
        console.rpc("torrent-set", {{"ids", QJsonArray{hash}}, {"trackerList", QString::fromStdString(two.url())}})
            .value("result")
            .toString(),
        "success");
    // trackerList replaces the whole list: the first tracker is gone, not joined by the second.
    EXPECT_EQ(trackers(), QStringList{QString::fromStdString(two.url())});
    // Only one tracker is left at this point, and 0 refers to it.
    EXPECT_EQ(console.rpc("torrent-set", {{"ids", QJsonArray{hash}}, {"trackerRemove", QJsonArray{0}}})
                  .value("result")
                  .toString(),
              "success");
    EXPECT_TRUE(trackers().isEmpty());

    // A second torrent, so the one being moved is not alone in the queue. Only the acceptance of
    // the four moves is checked, not the resulting order.
    const QString later = add("later");
    for (const char* method : {"queue-move-top", "queue-move-bottom", "queue-move-up", "queue-move-down"})
        EXPECT_EQ(console.rpc(method, {{"ids", QJsonArray{later}}}).value("result").toString(), "success") << method;
}

TEST_F(ServeMethodsTest, refusesWhatTheEngineCannotDoWithAReason)
{
    const QString hash = add("plain");
    struct Case {
        const char* method;
        QJsonObject arguments;
    };
    // Some cases ask for something the engine does not offer, others give a value out of range.
    // 70000 is above 65535, the highest port. 1440 is one past 1439, the last minute of a day
    // counted from midnight. The free-space path is not absolute.
    const QList<Case> cases = {
        {"torrent-set-location", {{"ids", QJsonArray{hash}}, {"location", "/tmp"}, {"move", false}}},
        {"torrent-set", {{"ids", QJsonArray{hash}}, {"priority-high", QJsonArray{0}}}},
        {"session-set", {{"blocklist-enabled", true}}},
        {"session-set", {{"peer-port", 70000}}},
        {"session-set", {{"encryption", "sometimes"}}},
        {"session-set", {{"alt-speed-time-begin", 1440}}},
        {"torrent-rename-path", {{"ids", QJsonArray{hash}}, {"path", "plain"}, {"name", "other"}}},
        {"free-space", {{"path", "relative"}}},
    };
    for (const Case& c : cases) {
        const QJsonObject answer = console.rpc(c.method, c.arguments);
        // The result string carries the reason. An empty one would also differ from "success", and
        // that is what the next check rules out.
        EXPECT_NE(answer.value("result").toString(), "success") << c.method << " " << text(c.arguments);
        EXPECT_FALSE(answer.value("result").toString().isEmpty()) << c.method;
    }
    // What is already so is no change: a settings page may send it back.
    const QJsonObject session = console.rpc("session-get").value("arguments").toObject();
    // The values sent are the ones just read from this console, so the test does not depend on
    // which port or encryption it started with.
    EXPECT_EQ(console
                  .rpc("session-set",
                       {{"peer-port", session.value("peer-port")}, {"encryption", session.value("encryption")}})
                  .value("result")
                  .toString(),
              "success");
    const QJsonObject space = console.rpc("free-space", {{"path", console.root()}});
    // Read as a double because the size of a disk does not fit in an int.
    EXPECT_GT(space.value("arguments").toObject().value("size-bytes").toDouble(), 0) << text(space);
}

TEST_F(ServeMethodsTest, answersWhatTheTorrentSaysOfItself)
{
    // Taken before the torrent is made, so its creation date has to lie between this moment and
    // the time of the check.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    TorrentOptions options{TorrentVersion::V1, "described", {50'000}};
    // Differs from the 16 KiB that the plain torrent is expected to report below, so a fixed
    // answer could not satisfy both.
    options.pieceSize = 32 * 1024;
    // The line break and the quotes have to survive the torrent file, the engine's records and the
    // JSON unchanged.
    options.comment = "Line one\nand \"two\"";
    options.creator = "maker 1.0";
    options.isPrivate = true;
    const MadeTorrent made = makeTorrent(console.root().toStdString() + "/described", options);
    const QString hash =
        console.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", true}})
            .value("arguments")
            .toObject()
            .value("torrent-added")
            .toObject()
            .value("hashString")
            .toString();
    ASSERT_EQ(hash.toStdString(), made.id);
    // Made without any of these options, for comparison: it shows what is answered when the
    // torrent says nothing.
    const QString plain = add("plain");

    const auto about = [&](const QString& which) {
        return get(QJsonArray{which}, QJsonArray{"comment", "creator", "dateCreated", "isPrivate", "pieceSize"})
            .value("torrents")
            .toArray()
            .at(0)
            .toObject();
    };
    // Run three times, after the add, after a start and stop, and after a restart. The label tells
    // which of them failed.
    const auto expectDescribed = [&](const char* when) {
        const QJsonObject described = about(hash);
        EXPECT_EQ(described.value("comment").toString(), "Line one\nand \"two\"") << when << " " << text(described);
        EXPECT_EQ(described.value("creator").toString(), "maker 1.0") << when;
        EXPECT_TRUE(described.value("isPrivate").toBool()) << when;
        EXPECT_EQ(described.value("pieceSize").toInt(), 32 * 1024) << when;
        // One second of slack below, since both times are in whole seconds.
        EXPECT_GE(described.value("dateCreated").toInteger(), before - 1) << when;
        EXPECT_LE(described.value("dateCreated").toInteger(), QDateTime::currentSecsSinceEpoch()) << when;
    };
    expectDescribed("added");
    const QJsonObject other = about(plain);
    // The defaults here and on the comment are deliberately wrong values, so a field missing from
    // the answer fails instead of looking like false or empty.
    EXPECT_FALSE(other.value("isPrivate").toBool(true)) << text(other);
    EXPECT_EQ(other.value("comment").toString("x"), "") << text(other);
    EXPECT_EQ(other.value("pieceSize").toInt(), 16 * 1024) << text(other);

    // Later changes of the transfer do not send its files again; what the torrent says stays.
    ASSERT_EQ(console.rpc("torrent-start", {{"ids", QJsonArray{hash}}}).value("result").toString(), "success");
    ASSERT_EQ(console.rpc("torrent-stop", {{"ids", QJsonArray{hash}}}).value("result").toString(), "success");
    expectDescribed("started and stopped");
    ASSERT_EQ(console.terminate(), 0);
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    // The torrent may come back a little after the console starts answering, so this waits for one
    // field before all of them are compared.
    EXPECT_TRUE(waitUntil([&] { return about(hash).value("creator").toString() == "maker 1.0"; }));
    expectDescribed("restarted");
}

TEST_F(ServeMethodsTest, changesNetworkAndAlternativeSpeedsAsPreferencesDo)
{
    // A port nobody listens on now, for the engine to take.
    int port = 0;
    {
        // Listening without naming a port lets the system choose a free one. The probe closes at
        // the end of this block, before the engine is told to take the port.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = probe.serverPort();
    }
    // Serves both as the request and as the expected answer, so a key added here is sent and
    // checked in every round. The schedule's times are minutes after midnight: 60 to 120 is one to
    // two o'clock.
    const QJsonObject wanted{
        {"peer-port", port},
        {"peer-port-random-on-start", false},
        {"encryption", "required"},
        {"dht-enabled", false},
        {"pex-enabled", false},
        {"lpd-enabled", false},
        {"port-forwarding-enabled", false},
        {"peer-limit-global", 300},
        {"peer-limit-per-torrent", 40},
        {"alt-speed-down", 123},
        {"alt-speed-up", 45},
        {"alt-speed-time-begin", 60},
        {"alt-speed-time-end", 120},
        {"alt-speed-time-day", 62}, // Monday to Friday
        {"alt-speed-time-enabled", true},
        {"alt-speed-enabled", true},
    };
    const QJsonObject answer = console.rpc("session-set", wanted);
    ASSERT_EQ(answer.value("result").toString(), "success") << text(answer);
    // Goes through the wanted keys only, so other settings in the answer do not matter. Types
    // count as well: a number returned as a string would not be equal.
    const auto expectAsWanted = [&](const char* when) {
        const QJsonObject session = console.rpc("session-get").value("arguments").toObject();
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            EXPECT_EQ(session.value(it.key()), it.value()) << when << " " << it.key().toStdString();
    };
    expectAsWanted("set");

    // Applied: the engine listens on the port asked for.
    EXPECT_TRUE(waitUntil([&] {
        // A new socket for each attempt, so a refused connection leaves nothing behind for the
        // next one. Polled because the engine may open the port after session-set has been
        // answered.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        return socket.waitForConnected(500);
    })) << "nothing listens on " << port;

    // Kept as the window's Preferences keep them, in the same preferences file.
    ASSERT_EQ(console.terminate(), 0);
    {
        // Read only once the console has exited, so the file holds what it left behind.
        QSettings preferences(console.root() + "/config/org.kelvor.Kelvor.conf", QSettings::IniFormat);
        EXPECT_EQ(preferences.value("network/port").toInt(), port);
        // The stored word differs from the protocol's: "required" in the request is kept as
        // "require".
        EXPECT_EQ(preferences.value("network/encryption").toString(), "require");
        // Read with a default of true, here and in the next two checks, so a key that was not
        // written fails instead of passing as off.
        EXPECT_FALSE(preferences.value("network/dht", true).toBool());
        // The single port-forwarding-enabled has to switch off both UPnP and NAT-PMP.
        EXPECT_FALSE(preferences.value("network/upnp", true).toBool());
        EXPECT_FALSE(preferences.value("network/natpmp", true).toBool());
        EXPECT_EQ(preferences.value("network/peersPerTransfer").toInt(), 40);
        EXPECT_EQ(preferences.value("altSpeed/download").toInt(), 123);
        // The protocol's days have Sunday as the lowest bit, the preferences have Monday there.
        // Monday to Friday is 62 (2+4+8+16+32) in the first and 31 (1+2+4+8+16) in the second, the
        // same bits moved down by one.
        EXPECT_EQ(preferences.value("altSpeed/days").toInt(), 0x1f); // the schedule's Monday to Friday
        EXPECT_TRUE(preferences.value("altSpeed/enabled").toBool());
    }
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    // The new process has only the stored settings to go by, so this also checks that they are
    // translated back into the protocol's words and days.
    expectAsWanted("restarted");
}
