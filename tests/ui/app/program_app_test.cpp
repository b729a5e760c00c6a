// The desktop program itself, run as a process of its own (its build with test hooks), offline and
// offscreen in folders of its own: a script error in a view is reported and the program goes on
// until asked to quit, unless strict warnings make the error a failure that quits it.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QProcessEnvironment isolatedEnvironment(const QTemporaryDir& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const auto folder = [&root](const char* name) {
        const QString path = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    };
    environment.insert("HOME", folder("home"));
    environment.insert("XDG_CONFIG_HOME", folder("config"));
    environment.insert("XDG_DATA_HOME", folder("data"));
    environment.insert("XDG_CACHE_HOME", folder("cache"));
    environment.insert("XDG_RUNTIME_DIR", folder("runtime"));
    environment.insert("KELVOR_STATE_DIRECTORY", folder("state"));
    environment.insert("KELVOR_ENGINE_OFFLINE", "1");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    return environment;
}

} // namespace

TEST(ProgramAppTest, aScriptErrorInAViewIsReportedAndQuitsTheProgramOnlyUnderStrictWarnings)
{
    struct Case {
        const char* what;
        const char* strict;
        int exitCode;
    };
    const Case cases[] = {
        {"by default the program goes on until asked to quit", "0", 0},
        {"under strict warnings the error is a failure that quits it", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        QProcessEnvironment environment = isolatedEnvironment(root);
        environment.insert("KELVOR_TEST_QML_WARNING_AFTER_MS", "300");
        environment.insert("KELVOR_STRICT_QML", c.strict);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KELVOR_APP_WITH_TEST_HOOKS), {});
        ASSERT_TRUE(program.waitForStarted(10'000));

        QByteArray printed;
        QElapsedTimer waited;
        waited.start();
        while (!printed.contains("provokedFault") && program.state() == QProcess::Running && waited.elapsed() < 60'000) {
            program.waitForReadyRead(200);
            printed += program.readAllStandardError();
        }
        EXPECT_TRUE(printed.contains("provokedFault")) << printed.toStdString();

        // SIGTERM, as a desktop session's end sends, unless the program has quit by itself.
        if (program.state() != QProcess::NotRunning) {
            program.terminate();
            ASSERT_TRUE(program.waitForFinished(60'000)) << "still running";
        }
        printed += program.readAllStandardError();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << printed.toStdString();
        EXPECT_EQ(program.exitCode(), c.exitCode) << printed.toStdString();
    }
}
