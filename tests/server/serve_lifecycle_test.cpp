// The serving console as a service: it refuses settings that would expose it, stores a password
// only as its hash, and both SIGTERM and session-close save the library and exit 0.

#include "tests/server/served_console.h"
#include "tests/support/torrent_maker.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>

#include <gtest/gtest.h>

using namespace kelvor::test;

// Runs the real programs as processes and checks how they start, refuse to start, and end. Each
// ServedConsole keeps its state directory and configuration file between runs, so a test can write
// a password before the first start, or stop the console and start it again to see what was saved.
// Requests go through its rpc() helper, and once through the transmission-remote client. The last
// test does the same with the window in place of the console.
TEST(ServeLifecycleTest, refusesToServeWhatWouldBeExposedOrBroken)
{
    // The lines go into the configuration as they stand, and "says" is a piece of the message that
    // must appear in the program's output.
    struct Case {
        const char* name;
        QStringList lines;
        const char* says;
    };
    const QList<Case> cases = {
        {"every address without a login", {"address=0.0.0.0"}, "needs a user name and password"},
        {"a LAN address without a login", {"address=192.168.77.1"}, "needs a user name and password"},
        {"a name for an address", {"address=example.org"}, "is not an IP address"},
        {"a path without its slash", {"path=rpc"}, "must start with"},
        {"a bad allow list", {"allowedAddresses=10.0.0.0/8, nonsense"}, "nonsense"},
        {"TLS without a key", {"certificate=/nonexistent.pem"}, "both a certificate file and a key file"},
        {"a damaged hash", {"username=a", "passwordHash=plain-text"}, "damaged"},
    };
    for (const Case& c : cases) {
        // A new console for each case, so no setting or output of one case reaches the next.
        ServedConsole console(ServeConfig{{}, {}, c.lines, false});
        std::string failure;
        EXPECT_FALSE(console.start(&failure)) << c.name;
        // Failing to start is not enough: the process has to end by itself with code 1, so that
        // whatever launched it sees the failure.
        EXPECT_EQ(console.waitForExit(), 1) << c.name;
        EXPECT_NE(console.output().find(c.says), std::string::npos) << c.name << ": " << console.output();
    }
}

TEST(ServeLifecycleTest, setPasswordStoresOnlyASaltedHashThatLogsIn)
{
    // Not started yet. Until then it only supplies the state directory and the configuration file
    // that the password setter works on.
    ServedConsole console;
    QProcess setter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVOR_STATE_DIRECTORY", console.stateDirectory());
    setter.setProcessEnvironment(environment);
    setter.start(QStringLiteral(KELVOR_CONSOLE_PROGRAM),
                 {"--set-password", "--user", "owner", "--config", console.configFile()});
    // The password goes in through standard input, so it does not appear among the program's
    // arguments. Closing the channel then tells the program that no more input will come.
    setter.write("correct horse battery\n");
    setter.closeWriteChannel();
    ASSERT_TRUE(setter.waitForFinished(30000));
    EXPECT_EQ(setter.exitCode(), 0) << setter.readAll().toStdString();

    QFile file(console.configFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // The value may stand in the file with or without quotes round it, and both spellings are
    // accepted.
    EXPECT_TRUE(written.contains("passwordHash=\"pbkdf2-sha256$") || written.contains("passwordHash=pbkdf2-sha256$"))
        << written.toStdString();
    // One word of the password is enough to look for, and it would be found even if the spaces
    // were written differently.
    EXPECT_FALSE(written.contains("horse")) << written.toStdString();

    // The console now asks for that login.
    std::string failure;
    // Started only after the setter has finished, so this run reads the file with the new login in
    // it.
    ASSERT_TRUE(console.start(&failure)) << failure;
    // This helper was given no login, so its plain request must now be turned away. The client
    // below sends the user name and password and gets in.
    EXPECT_NE(console.rpc("session-get").value("result").toString(), "success");
    ServedConsole::Run run = console.program(
        "transmission-remote",
        {QStringLiteral("127.0.0.1:%1").arg(console.port()), "-n", "owner:correct horse battery", "-si"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("RPC version: 18"), std::string::npos) << run.output;
    // The password must not turn up in the console's own output either, after a login that used
    // it.
    EXPECT_EQ(console.output().find("horse"), std::string::npos);
}

TEST(ServeLifecycleTest, sigtermAndSessionCloseSaveAndExitZero)
{
    // Both ways of ending go through the same steps, each with its own console and so its own
    // library.
    for (const bool bySessionClose : {false, true}) {
        ServedConsole console;
        std::string failure;
        ASSERT_TRUE(console.start(&failure)) << failure;
        const MadeTorrent made =
            makeTorrent(console.root().toStdString() + "/made", {TorrentVersion::V1, "kept", {20'000}});
        const QJsonObject added = console.rpc(
            "torrent-add",
            {{"metainfo", QString::fromLatin1(QByteArray(made.bytes.data(), qsizetype(made.bytes.size())).toBase64())},
             {"paused", true}});
        ASSERT_EQ(added.value("result").toString(), "success") << console.output();
        EXPECT_EQ(added.value("arguments")
                      .toObject()
                      .value("torrent-added")
                      .toObject()
                      .value("hashString")
                      .toString()
                      .toStdString(),
                  made.id);
        EXPECT_EQ(added.value("tag").toInt(), 7);

        if (bySessionClose)
            EXPECT_EQ(console.rpc("session-close").value("result").toString(), "success");
        // After session-close the process must end without a signal, so the test only waits. In
        // the other pass terminate() ends it and returns the exit code.
        const int exitCode = bySessionClose ? console.waitForExit() : console.terminate();
        EXPECT_EQ(exitCode, 0) << console.output();

        // The next run has it, paused as it was left.
        ASSERT_TRUE(console.start(&failure)) << failure;
        QJsonArray torrents;
        // The library may not be loaded yet when the console first answers, so this polls for up
        // to ten seconds. The result is not checked here: the last list read stays in torrents,
        // and the size check below reports a timeout.
        waitUntil(
            [&] {
                const QJsonObject got = console.rpc("torrent-get", {{"fields", QJsonArray{"hashString", "status"}}});
                torrents = got.value("arguments").toObject().value("torrents").toArray();
                return !torrents.isEmpty();
            },
            10000);
        ASSERT_EQ(torrents.size(), 1) << bySessionClose << console.output();
        EXPECT_EQ(torrents.first().toObject().value("hashString").toString().toStdString(), made.id);
        EXPECT_EQ(torrents.first().toObject().value("status").toInt(), 0);
        EXPECT_EQ(console.terminate(), 0);
    }
}

TEST(ServeLifecycleTest, theWindowServesItsOwnLibraryWhenThePreferencesSaySo)
{
    ServedConsole window;
    std::string failure;
    ASSERT_TRUE(window.startWindow(&failure)) << failure;
    const MadeTorrent made =
        makeTorrent(window.root().toStdString() + "/made", {TorrentVersion::V1, "windowed", {20'000}});
    // Added by the path of the torrent file on this machine, where the tests above send its
    // contents as metainfo.
    const QJsonObject added =
        window.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", true}});
    EXPECT_EQ(added.value("result").toString(), "success") << window.output();
    const QJsonArray torrents = window.rpc("torrent-get", {{"fields", QJsonArray{"name"}}})
                                    .value("arguments")
                                    .toObject()
                                    .value("torrents")
                                    .toArray();
    ASSERT_EQ(torrents.size(), 1);
    EXPECT_EQ(torrents.first().toObject().value("name").toString(), "windowed");
    EXPECT_EQ(window.rpc("session-close").value("result").toString(), "success");
    // session-close sent to the window must end the whole window process, again with code 0.
    EXPECT_EQ(window.waitForExit(), 0) << window.output();
}
