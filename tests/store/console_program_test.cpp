// The console program as a user runs it, a real process over a real engine in offline mode: how it
// ends when it cannot start, which running instance a launch hands its links to, and what reaches
// the terminal.
#include "engine/torrent_engine.h"
#include "platform/single_instance.h"
#include "tests/store/store_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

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
    void launch(QProcess& process, const QString& state, const QStringList& arguments = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KELVOR_STATE_DIRECTORY", state);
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
