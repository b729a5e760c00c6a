// kelvor-console --remote URL --list against a real serving console: the list printed as the
// console prints its own, and each way it can fail, with its text and exit status.

#include "tests/server/served_console.h"
#include "tests/support/loopback_http.h"

#include <gtest/gtest.h>

#include <QProcess>

using namespace kelvor::test;

namespace {

struct ConsoleRun {
    int exitCode = -1;
    std::string output;
};

// The console program with a home of its own under `root`, its standard input at its end.
ConsoleRun runConsole(const QString& root, const QStringList& arguments, const char* password)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", root + "/client");
    environment.insert("XDG_CONFIG_HOME", root + "/client/config");
    environment.insert("XDG_DATA_HOME", root + "/client/data");
    environment.insert("KELVOR_ENGINE_OFFLINE", "1");
    environment.insert("LANGUAGE", "en");
    environment.insert("LC_ALL", "C.UTF-8");
    environment.remove("KELVOR_REMOTE_PASSWORD");
    if (password)
        environment.insert("KELVOR_REMOTE_PASSWORD", password);
    for (const char* proxy : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        environment.remove(proxy);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(KELVOR_CONSOLE_PROGRAM), arguments);
    if (!process.waitForStarted(10000))
        return {};
    process.closeWriteChannel();
    if (!waitUntil([&] { return process.state() == QProcess::NotRunning; }, 60000)) {
        process.kill();
        process.waitForFinished(5000);
        return {-1, "timed out: " + process.readAll().toStdString()};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAll().toStdString()};
}

} // namespace

TEST(RemoteConsole, listsAServersLibraryOrSaysWhyNot)
{
    ServedConsole console{ServeConfig{"remote", "a long pass phrase", {}, false}};
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const QString hash = QString(40, QLatin1Char('c'));
    ASSERT_EQ(
        console.rpc("torrent-add", {{"filename", "magnet:?xt=urn:btih:" + hash + "&dn=holiday"}, {"paused", true}})
            .value("result"),
        "success");
    const QString url = QStringLiteral("http://127.0.0.1:%1/transmission/rpc").arg(console.port());
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(freeLoopbackPort());

    struct Case {
        QStringList arguments;
        const char* password; // in KELVOR_REMOTE_PASSWORD; null: none (standard input is empty)
        int exitCode;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {{"--remote", url, "--user", "remote", "--list"},
         "a long pass phrase",
         0,
         {"Connected to 127.0.0.1:", "· 1 transfer ·", "  holiday · Paused"}},
        {{"--remote", url, "--user", "remote", "--list"}, "wrong", 1, {"refused the user name or password of remote"}},
        {{"--remote", url, "--user", "remote", "--list"}, nullptr, 1, {"No password given."}},
        {{"--remote", url, "--list"}, nullptr, 1, {"asks for a user name and password"}},
        {{"--remote", "http://remote:secret@127.0.0.1/", "--list"}, nullptr, 2, {"--user"}},
        {{"--remote", url}, nullptr, 2, {"--remote goes with --list."}},
        {{"--remote", closed, "--list"}, nullptr, 1, {"Couldn’t reach " + closed.toStdString()}},
    };
    for (const Case& c : cases) {
        const ConsoleRun run = runConsole(console.root(), c.arguments, c.password);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.output;
        for (const std::string& part : c.printed)
            EXPECT_NE(run.output.find(part), std::string::npos) << what << ": " << run.output;
    }
}
