// One running instance per user: a second launch hands its arguments over and the running
// instance opens them.
#include "platform/single_instance.h"
#include "tests/store/store_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <future>
#include <optional>

#include <sys/stat.h>

using namespace kelvor::test;

class SingleInstanceTest : public StoreTest {
protected:
    QString socketPath() const { return QString::fromStdString(root() + "/runtime/kelvor.instance"); }
};

TEST_F(SingleInstanceTest, aSecondLaunchHandsAMagnetLinkToTheRunningInstance)
{
    SingleInstance running(socketPath());
    ASSERT_TRUE(running.listen());
    // Only this user may connect.
    struct stat info {};
    ASSERT_EQ(::stat(socketPath().toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);

    auto store = makeStore();
    QObject::connect(&running, &SingleInstance::received, store.get(),
                     [&store](const QStringList& arguments, const QString&) {
                         for (const QString& argument : arguments)
                             store->openIncomingText(argument);
                     });
    QSignalSpy received(&running, &SingleInstance::received);

    // The second launch, as its main() would do it (blocking, on a thread of its own here, since
    // the running instance needs this thread's event loop to answer).
    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'C') + "&dn=Some%20Name";
    SingleInstance second(socketPath());
    EXPECT_FALSE(second.listen());
    const QStringList arguments = SingleInstance::prepareArguments({magnet}, "/anywhere");
    auto handOver = std::async(std::launch::async, [&] {
        return SingleInstance::handOver(socketPath(), arguments, "token-123", 10000);
    });
    ASSERT_TRUE(eventually([&] { return received.count() == 1; }, [&] { return std::string("nothing received"); }));
    EXPECT_TRUE(handOver.get());
    EXPECT_EQ(received[0][0].toStringList(), QStringList{magnet});
    EXPECT_EQ(received[0][1].toString(), "token-123");
    EXPECT_EQ(store->incomingSource(), magnet);
    EXPECT_TRUE(store->showAddSheet());
}

TEST_F(SingleInstanceTest, aSecondProcessHandsItsArgumentsOverAndExits)
{
    SingleInstance running(SingleInstance::defaultSocketPath());
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::received);

    const QString magnet = "magnet:?xt=urn:btih:" + QString(40, 'd') + "&dn=x%2Fy";
    QProcess launch;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_ACTIVATION_TOKEN", "launch-token");
    launch.setProcessEnvironment(environment);
    launch.setWorkingDirectory(home());
    launch.start(KELVOR_CONSOLE_PROGRAM, {magnet, "Downloads/file.torrent"});
    ASSERT_TRUE(eventually([&] { return launch.state() == QProcess::NotRunning; },
                           [&] { return "launch still running; it printed: " + launch.readAll().toStdString(); }));
    EXPECT_EQ(launch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
    ASSERT_TRUE(eventually([&] { return received.count() == 1; }, [] { return std::string("nothing received"); }));
    EXPECT_EQ(received[0][0].toStringList(), QStringList({magnet, home() + "/Downloads/file.torrent"}));
    EXPECT_EQ(received[0][1].toString(), "launch-token");
}

TEST_F(SingleInstanceTest, aSocketLeftByACrashedInstanceIsTakenOver)
{
    {
        SingleInstance crashed(socketPath());
        ASSERT_TRUE(crashed.listen());
    }
    // A socket file nobody answers on, as a killed process leaves it.
    writeFile(socketPath().toStdString(), "");
    SingleInstance next(socketPath());
    EXPECT_TRUE(next.listen());
    EXPECT_FALSE(SingleInstance::handOver(socketPath() + ".none", {"x"}, QString(), 500));
}

TEST(SingleInstanceArgumentsTest, makesPathsAbsoluteAndKeepsLinksAsTyped)
{
    struct Case {
        QString argument;
        QStringList prepared;
    };
    const std::vector<Case> cases = {
        {"MAGNET:?xt=urn:btih:ABC&dn=a%20b", {"MAGNET:?xt=urn:btih:ABC&dn=a%20b"}},
        {"file:///tmp/a%20b.torrent", {"file:///tmp/a%20b.torrent"}},
        {"a.torrent", {"/work/dir/a.torrent"}},
        {"../up/b.torrent", {"/work/up/b.torrent"}},
        {"/abs/c.torrent", {"/abs/c.torrent"}},
        {"--verbose", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        EXPECT_EQ(SingleInstance::prepareArguments({c.argument}, "/work/dir"), c.prepared);
    }
    EXPECT_EQ(SingleInstance::prepareArguments({"--verbose", "--", "-odd.torrent", "--"}, "/work/dir"),
              (QStringList{"/work/dir/-odd.torrent", "/work/dir/--"}));
}

// After `su` without "-" XDG_RUNTIME_DIR can be missing, a file, relative or another user's.
// Failing to listen there once read as "Kelvor is running"; now such a value is passed over for a
// folder of the user's own in the temporary folder, and a launch that can make no socket at all
// runs alone and says why.
TEST_F(SingleInstanceTest, anUnusableRuntimeFolderGivesWayToAPrivateOne)
{
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    writeFile(root() + "/a-file", "x");
    QDir().mkpath(QString::fromStdString(root() + "/strangers"));
    const bool stranger = ::chown((root() + "/strangers").c_str(), 65534, 65534) == 0;
    const struct {
        const char* name;
        std::optional<std::string> runtime;
    } cases[] = {
        {"unset", std::nullopt},
        {"a file", root() + "/a-file"},
        {"relative", std::string("run/user/1000")},
        {"another user's", root() + "/strangers"},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "another user's" && !stranger)
            continue; // chown needs root
        if (c.runtime)
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(*c.runtime));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        const QString temporary = QString::fromStdString(root() + "/tmp-" + std::to_string(index++));
        QDir().mkpath(temporary);
        qputenv("TMPDIR", temporary.toUtf8());
        const QString path = SingleInstance::defaultSocketPath();
        const QString folder = temporary + "/kelvor-" + QString::number(::getuid());
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder);
        struct stat info {};
        ASSERT_EQ(::stat(folder.toUtf8().constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        SingleInstance first(path);
        EXPECT_EQ(first.claim(), SingleInstance::Claim::listening);
        SingleInstance second(path);
        EXPECT_EQ(second.claim(), SingleInstance::Claim::running);
    }

    // The private folder's name taken by a file: no socket, and the launch is told so.
    qunsetenv("XDG_RUNTIME_DIR");
    const QString temporary = QString::fromStdString(root() + "/tmp-taken");
    QDir().mkpath(temporary);
    qputenv("TMPDIR", temporary.toUtf8());
    writeFile((temporary + "/kelvor-" + QString::number(::getuid())).toStdString(), "squatted");
    EXPECT_TRUE(SingleInstance::defaultSocketPath().isEmpty());
    SingleInstance alone(SingleInstance::defaultSocketPath());
    EXPECT_EQ(alone.claim(), SingleInstance::Claim::unavailable);
    EXPECT_FALSE(alone.failure().isEmpty());

    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    if (tmpBefore.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpBefore);
}
