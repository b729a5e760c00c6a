// Remote apps' own client code against a serving console: Python's transmissionrpc, and
// transmission-remote over TLS.

#include "tests/server/served_console.h"
#include "tests/support/child_process.h"
#include "tests/support/torrent_maker.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace kelvor::test;

// The script runs in a process of its own and knows the console only by the port, login, torrent
// path and folder in its arguments, so what passes here is what a separate client would get.
TEST(ServeClientsTest, pythonTransmissionrpcDoesARound)
{
    // Used only for its program() helper: start() is not called on it, so a missing Python module
    // skips the test before any serving begins.
    ServedConsole probe;
    if (probe.program("/usr/bin/python3", {"-c", "import transmissionrpc"}).exitCode != 0)
        GTEST_SKIP() << "python3-transmissionrpc is not installed (scripts/bootstrap installs it)";
    // The same login is repeated in the script's arguments below, and the two must stay equal.
    ServedConsole console(ServeConfig{"py", "snake oil", {}, false});
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const MadeTorrent made =
        makeTorrent(console.root().toStdString() + "/made", {TorrentVersion::V1, "duo", {30'000, 30'000}});
    const QString folder = console.root() + "/python";
    QDir().mkpath(folder);
    const ServedConsole::Run run = console.program(
        "/usr/bin/python3",
        {QStringLiteral(KELVOR_SERVER_TEST_SCRIPTS "/transmissionrpc_round.py"), QString::number(console.port()), "py",
         "snake oil", QString::fromStdString(made.torrentPath), folder});
    EXPECT_EQ(run.exitCode, 0) << run.output << console.output();
    // Checked besides the exit code, so a script that ends early without an error still fails.
    EXPECT_NE(run.output.find("round complete"), std::string::npos) << run.output;
}

TEST(ServeClientsTest, servesOverTlsWithTheUsersCertificate)
{
    if (!programAvailable("openssl") || !programAvailable("transmission-remote"))
        GTEST_SKIP() << "openssl or transmission-remote is not installed (scripts/bootstrap installs them)";
    // The last field turns on TLS here; the console in the test above has it off and is reached
    // over plain HTTP.
    ServedConsole console(ServeConfig{"tls", "over the wire", {}, true});
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    // The text stops at the colon because the port is known only through port(). Looking right
    // after start() relies on this line being printed by the time start() returns.
    EXPECT_NE(console.output().find("Serving remote apps at https://127.0.0.1:"), std::string::npos);

    // transmission-remote takes an https address (the folder its "rpc" goes into) and trusts the certificate named by curl's variable.
    const QString url = QStringLiteral("https://127.0.0.1:%1/transmission").arg(console.port());
    // A shell is needed to set the variable for this one command. The single quotes keep the login
    // one argument despite the spaces in its password.
    ServedConsole::Run run =
        console.program("sh",
                        {"-c",
                         QStringLiteral("CURL_CA_BUNDLE='%1' transmission-remote '%2' -n 'tls:over the wire' -si")
                             .arg(console.certificateFile(), url)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Pins the RPC version the console reports, so raising that version means changing this line
    // too.
    EXPECT_NE(run.output.find("RPC version: 18"), std::string::npos) << run.output;

    // Plain HTTP to the TLS port gets nothing but a closed connection; the password never travels.
    ServedConsole::Run plain =
        console.program("transmission-remote",
                        {QStringLiteral("127.0.0.1:%1").arg(console.port()), "-n", "tls:over the wire", "-si"}, 30000);
    EXPECT_NE(plain.exitCode, 0) << plain.output;
    // A client that talks the wrong protocol may fail itself, but must not take the console down
    // with it.
    EXPECT_TRUE(console.running());
}

// The torrent goes in through the RPC, the script pauses it in the page, and the RPC is asked
// again for the result, so the page's own display is not the only proof.
TEST(ServeClientsTest, transmissionsWebClientListsAndPausesInChromium)
{
    const QString webFolder = QStringLiteral("/usr/share/transmission/web");
    // Built ahead of the skip check because its program() runs the selenium probe; it starts
    // serving only once everything is found.
    ServedConsole console;
    if (!QFileInfo::exists(webFolder + "/index.html") || !programAvailable("chromium")
        || !programAvailable("chromedriver")
        || console.program("/usr/bin/python3", {"-c", "import selenium"}).exitCode != 0)
        GTEST_SKIP() << "transmission-common, chromium, chromium-driver or python3-selenium is not installed "
                        "(scripts/bootstrap installs them)";
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const MadeTorrent made =
        makeTorrent(console.root().toStdString() + "/made", {TorrentVersion::V1, "shown-in-the-page", {30'000}});
    // Added running on purpose: a torrent added paused would already have the status expected at
    // the end.
    const QJsonObject added =
        console.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", false}});
    ASSERT_EQ(added.value("result").toString(), "success");
    const QString work = console.root() + "/browser";
    QDir().mkpath(work);
    const ServedConsole::Run run =
        console.program("/usr/bin/python3",
                        {QStringLiteral(KELVOR_SERVER_TEST_SCRIPTS "/web_client_check.py"),
                         QString::number(console.port()), webFolder, work, "shown-in-the-page"},
                        120000);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("web client ok"), std::string::npos) << run.output;
    const QJsonArray torrents = console.rpc("torrent-get", {{"fields", QJsonArray{"status"}}})
                                    .value("arguments")
                                    .toObject()
                                    .value("torrents")
                                    .toArray();
    // Fatal, since first() below must not be called on an empty array.
    ASSERT_EQ(torrents.size(), 1);
    // 0 is the number Transmission's RPC uses for a stopped torrent.
    EXPECT_EQ(torrents.first().toObject().value("status").toInt(), 0);
}
