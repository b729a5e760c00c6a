// The console program as a user runs it, a real process over a real engine in offline mode: how it
// ends when it cannot start, which running instance a launch hands its links to, and what reaches
// the terminal.
#include "engine/torrent_engine.h"
#include "platform/single_instance.h"
#include "tests/store/store_fixture.h"

#include <QDir>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QMap>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <pwd.h>
#include <unistd.h>

using namespace kelvor::test;

namespace {

std::string outputOf(QProcess& process)
{
    return "stdout: " + process.readAllStandardOutput().toStdString() + " stderr: "
        + process.readAllStandardError().toStdString();
}

} // namespace

class ConsoleProgramTest : public StoreTest {
protected:
    // Starts the console program with the test's environment plus `state` as its state directory.
    void launch(QProcess& process, const QString& state, const QStringList& arguments = {},
                const QMap<QString, QString>& changes = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KELVOR_STATE_DIRECTORY", state);
        for (auto change = changes.begin(); change != changes.end(); ++change) {
            if (change.value().isNull())
                environment.remove(change.key());
            else
                environment.insert(change.key(), change.value());
        }
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home());
        process.start(KELVOR_CONSOLE_PROGRAM, arguments);
    }

    testing::AssertionResult ends(QProcess& process, int timeoutMs = 20000)
    {
        return eventually([&] { return process.state() == QProcess::NotRunning; },
                          [&] { return "still running; " + outputOf(process); }, timeoutMs);
    }
};

// Without a retry button, a console that cannot start has nothing left to do: it says why and
// exits with a failure instead of running on.
TEST_F(ConsoleProgramTest, exitsWithAFailureWhenItCannotStart)
{
    struct Case {
        const char* name;
        std::function<QString()> prepare;
    };
    std::unique_ptr<KLVTorrentEngine> holder;
    const QList<Case> cases = {
        {"another engine holds the state directory",
         [&] {
             const QString state = QString::fromStdString(root() + "/held");
             QDir().mkpath(state);
             holder = KLVTorrentEngine::create(state.toStdString());
             return state;
         }},
        {"the state directory is a file",
         [&] {
             const QString state = QString::fromStdString(root() + "/a-file");
             writeFile(state.toStdString(), "not a folder");
             return state;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString state = c.prepare();
        QProcess console;
        launch(console, state);
        ASSERT_TRUE(ends(console));
        EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.exitCode(), 1) << outputOf(console);
        const QString printed = QString::fromLocal8Bit(console.readAllStandardOutput());
        EXPECT_TRUE(printed.contains("Starting Kelvor…")) << printed.toStdString();
    }
    ASSERT_TRUE(holder);
    holder->shutdown();
}

// One instance per state directory: a launch for another library runs on its own instead of
// adding its link to the running one's.
TEST_F(ConsoleProgramTest, aLaunchForAnotherStateDirectoryIsAnInstanceOfItsOwn)
{
    const QString mine = stateDirectory();
    const QString other = QString::fromStdString(root() + "/other-state");
    QDir().mkpath(other);
    SingleInstance running(SingleInstance::defaultSocketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::received);

    // The same folder however it is spelled is the same instance; another folder is not.
    const QString socket = SingleInstance::defaultSocketPath();
    qputenv("KELVOR_STATE_DIRECTORY", (mine + "/../state/").toUtf8());
    EXPECT_EQ(SingleInstance::defaultSocketPath(), socket);
    qputenv("KELVOR_STATE_DIRECTORY", other.toUtf8());
    EXPECT_NE(SingleInstance::defaultSocketPath(), socket);
    qputenv("KELVOR_STATE_DIRECTORY", mine.toUtf8());

    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'e') + "&dn=elsewhere";
    QProcess console;
    launch(console, other, {magnet});
    ASSERT_TRUE(eventually([&] { return console.readAllStandardOutput().contains("Added elsewhere"); },
                           [&] { return outputOf(console); }));
    EXPECT_EQ(received.count(), 0);
    console.terminate();
    ASSERT_TRUE(ends(console));
    EXPECT_EQ(console.exitCode(), 0) << outputOf(console);
    EXPECT_EQ(received.count(), 0);
}

// A magnet's display name is whatever the link says: escapes, carriage returns and line breaks in
// it must not reach the terminal, where they could recolour it or forge lines of output.
TEST_F(ConsoleProgramTest, printsNoControlCharacterOfAName)
{
    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'f')
        + "&dn=%1B%5B2J%1B%5D0%3Btitle%07name%0D%0AForged%20line%7F%C2%9B";
    QProcess console;
    launch(console, stateDirectory(), {magnet});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.count("\n  ") >= 2;   // two lists of transfers
        },
        [&] { return printed.toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
    printed += console.readAllStandardOutput() + console.readAllStandardError();
    for (const char control : {'\x1b', '\r', '\x07', '\x7f'})
        EXPECT_FALSE(printed.contains(control)) << int(control) << " in " << printed.toStdString();
    EXPECT_FALSE(printed.contains("\xc2\x9b"));
    EXPECT_FALSE(printed.contains("\nForged line")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Forged line")) << printed.toStdString();
}

// Arguments given on a new account, whose home has no Downloads folder yet, are added there.
TEST_F(ConsoleProgramTest, addsItsArgumentsOnAFreshAccount)
{
    ASSERT_TRUE(QDir(downloads()).removeRecursively());
    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'a') + "&dn=first";
    QProcess console;
    launch(console, stateDirectory(), {magnet});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.contains("Added first");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
    EXPECT_EQ(console.exitCode(), 0) << outputOf(console);
    EXPECT_TRUE(QFileInfo(downloads()).isDir());
}

// A still library is news every second all the same: the console's line says the console runs.
TEST_F(ConsoleProgramTest, printsItsLineEverySecondOverAStillLibrary)
{
    QProcess console;
    launch(console, stateDirectory());
    QByteArray printed;
    const auto lines = [&printed] { return printed.count(" · 0 transfers · "); };
    const auto linesReach = [&](qsizetype count) {
        return eventually(
            [&] {
                printed += console.readAllStandardOutput();
                return lines() >= count;
            },
            [&] { return printed.toStdString(); }, 10'000);
    };
    // The start's own refreshes print at once; the polls go on printing after them.
    ASSERT_TRUE(linesReach(1));
    QTest::qWait(300);
    printed += console.readAllStandardOutput();
    ASSERT_TRUE(linesReach(lines() + 3));
    console.terminate();
    ASSERT_TRUE(ends(console));
}

// The console removes a transfer named on its command line, and with --delete-files its files go
// to the trash, once the library is back; the run goes on as any other.
TEST_F(ConsoleProgramTest, removesATransferAndItsFilesByName)
{
    const MadeTorrent talk = makeTorrentFile("Talk", {.fileSizes = {20'000, 10'000}});
    const QString source = QString::fromStdString(talk.savePath) + "/Talk";
    QDir().mkpath(downloads() + "/Talk");
    for (const QString& file : QDir(source).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source + "/" + file, downloads() + "/Talk/" + file));
    const auto runUntil = [&](const QStringList& arguments, const QByteArray& line) {
        QProcess console;
        launch(console, stateDirectory(), arguments);
        QByteArray printed;
        const testing::AssertionResult seen = eventually(
            [&] {
                printed += console.readAllStandardOutput();
                return printed.contains(line);
            },
            [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); });
        console.terminate();
        EXPECT_TRUE(ends(console));
        return seen;
    };
    ASSERT_TRUE(runUntil({QString::fromStdString(talk.torrentPath)}, "Added Talk"));
    ASSERT_TRUE(runUntil({"--remove", "Talk", "--delete-files"}, "Removed Talk and moved its files to the trash"));

    EXPECT_FALSE(QFileInfo::exists(downloads() + "/Talk"));
    EXPECT_EQ(QDir(dataHome() + "/Trash/files/Talk").entryList(QDir::Files).size(), 2);
    QFile manifest(stateDirectory() + "/transfers.json");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    EXPECT_FALSE(manifest.readAll().contains(QByteArray::fromStdString(talk.id)));
}

// A web server on 127.0.0.1 that answers each request by its path: a torrent file, a body larger
// than any torrent file, or 404.
class TorrentWebServer : public QObject {
public:
    explicit TorrentWebServer(QByteArray torrent)
        : m_torrent(std::move(torrent))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(path);
    }

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray path = request.split(' ').value(1);
        if (path == "/film.torrent")
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-bittorrent\r\nContent-Length: "
                          + QByteArray::number(m_torrent.size()) + "\r\nConnection: close\r\n\r\n" + m_torrent);
        else if (path == "/huge.torrent")
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 1000000000\r\nConnection: close\r\n\r\n"
                          + QByteArray(64 * 1024, 'x'));
        else
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_torrent;
    QHash<QTcpSocket*, QByteArray> m_requests;
};

// A web link to a torrent file is fetched (bounded) and added as the file would be; a link that
// cannot be fetched ends the console with the reason.
TEST_F(ConsoleProgramTest, fetchesTorrentFilesNamedByWebLinks)
{
    const MadeTorrent made = makeTorrentFile("fetched");
    TorrentWebServer server(QByteArray(made.bytes.data(), qsizetype(made.bytes.size())));
    const struct {
        QString path;
        const char* printed;
    } failures[] = {
        {"missing.torrent", "Kelvor could not download"},
        {"huge.torrent", "is larger than a torrent file can be."},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.path.toStdString());
        QProcess console;
        launch(console, stateDirectory(), {server.url(c.path)});
        ASSERT_TRUE(ends(console));
        EXPECT_EQ(console.exitCode(), 1);
        const QString printed = QString::fromLocal8Bit(console.readAllStandardError());
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.printed))) << printed.toStdString();
    }

    QProcess console;
    launch(console, stateDirectory(), {server.url("film.torrent")});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.contains("Added fetched");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
    EXPECT_EQ(console.exitCode(), 0) << outputOf(console);
}

// What the console cannot use ends it with the reason (and, for a malformed command line, the
// usage) instead of being dropped; after "--" a file whose name starts with "-" is added.
TEST_F(ConsoleProgramTest, refusesWhatItCannotUseAndTakesFilesAfterDoubleDash)
{
    const struct {
        QStringList arguments;
        const char* printed;
    } refusals[] = {
        {{"--bogus-option"}, "Usage: kelvor-console"},
        {{"ftp://127.0.0.1/a.torrent"}, "is neither a magnet link nor a torrent file"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess console;
        launch(console, stateDirectory(), c.arguments);
        ASSERT_TRUE(ends(console));
        EXPECT_EQ(console.exitCode(), 2);
        const QString printed = QString::fromLocal8Bit(console.readAllStandardError());
        EXPECT_TRUE(printed.contains(QString::fromUtf8(c.printed))) << printed.toStdString();
        EXPECT_FALSE(QFileInfo::exists(stateDirectory() + "/transfers.json"));
    }

    const MadeTorrent made = makeTorrentFile("dashed");
    const QString dashed = home() + "/-dashed.torrent";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(made.torrentPath), dashed));
    QProcess console;
    launch(console, stateDirectory(), {"--", "-dashed.torrent"});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.contains("Added dashed");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
    EXPECT_EQ(console.exitCode(), 0) << outputOf(console);
}

// A runtime folder that cannot hold the socket (here a file, as after `su` without "-") once
// ended the console with "Kelvor is running but did not take the arguments."; it runs and adds.
TEST_F(ConsoleProgramTest, runsWhenTheRuntimeFolderIsUnusable)
{
    writeFile(root() + "/not-a-folder", "x");
    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'b') + "&dn=runtime";
    QProcess console;
    launch(console, stateDirectory(), {magnet},
           {{"XDG_RUNTIME_DIR", QString::fromStdString(root() + "/not-a-folder")},
            {"TMPDIR", QString::fromStdString(root())}});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.contains("Added runtime");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
    EXPECT_EQ(console.exitCode(), 0) << outputOf(console);
    EXPECT_TRUE(QFileInfo(QString::fromStdString(root()) + "/kelvor-" + QString::number(::getuid())).isDir());
}

// Without HOME the console once made /Downloads (and more) at the root of the file system; it now
// takes the home folder from the user database. Runs in a private mount namespace over a fresh
// /root-like home, so the machine's own home folder is left alone (root only).
TEST_F(ConsoleProgramTest, takesTheHomeFromTheUserDatabaseWithoutHome)
{
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    const QString databaseHome = QString::fromLocal8Bit(entry->pw_dir);
    if (::getuid() != 0 || QProcess::execute("unshare", {"--mount", "true"}) != 0)
        GTEST_SKIP() << "needs root and unshare for a private mount namespace";
    ASSERT_FALSE(QFileInfo::exists("/Downloads")) << "left by something else";
    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'd') + "&dn=homeless";
    QProcess console;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVOR_STATE_DIRECTORY", stateDirectory());
    environment.remove("HOME");
    console.setProcessEnvironment(environment);
    console.setWorkingDirectory(QString::fromStdString(root()));
    // The home folder becomes an empty tmpfs inside the namespace only.
    console.start("unshare", {"--mount", "--propagation", "private", "sh", "-c",
                              "mount -t tmpfs none \"$1\" && exec \"$2\" \"$3\"", "sh", databaseHome,
                              KELVOR_CONSOLE_PROGRAM, magnet});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.contains("Added homeless");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
    EXPECT_EQ(console.exitCode(), 0) << outputOf(console);
    EXPECT_FALSE(QFileInfo::exists("/Downloads"));
    const std::string manifest = readFile(stateDirectory().toStdString() + "/transfers.json");
    EXPECT_NE(manifest.find("\"savePath\": \"" + databaseHome.toStdString() + "/Downloads\""), std::string::npos)
        << manifest;
}

// "Needs attention" comes with the reason, here a download folder that is gone.
TEST_F(ConsoleProgramTest, printsWhyATransferNeedsAttention)
{
    const QString folder = QString::fromStdString(root() + "/drive");
    QDir().mkpath(folder);
    settings().setValue("downloadDirectory", folder);
    settings().sync();
    const MadeTorrent made = makeTorrentFile("attention");
    {
        QProcess console;
        launch(console, stateDirectory(), {QString::fromStdString(made.torrentPath)});
        QByteArray printed;
        ASSERT_TRUE(eventually(
            [&] {
                printed += console.readAllStandardOutput();
                return printed.contains("Added attention");
            },
            [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
        console.terminate();
        ASSERT_TRUE(ends(console));
    }
    ASSERT_TRUE(QDir(folder).removeRecursively());
    QProcess console;
    launch(console, stateDirectory());
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            printed += console.readAllStandardOutput();
            return printed.contains("attention · Needs attention: The download folder is missing.");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(ends(console));
}
