// The secret store over a real Secret Service: GNOME Keyring on a private session bus, its
// keyring in a temporary folder (skipped with the reason where it cannot run), and the answer
// where no secret service runs at all. The proxy password goes there and comes back in the next
// run, never into the preferences file.
#include "model/store/network_preferences.h"
#include "platform/keychain_secret_store.h"
#include "platform/preference_writer.h"
#include "tests/platform/private_session_bus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace kelvor::test;

namespace {

// The store's answer, waited for (bounded) in the event loop.
std::optional<SecretStore::Answer> awaited(const std::function<void(SecretStore::Reply)>& ask)
{
    std::optional<SecretStore::Answer> answer;
    ask([&answer](const SecretStore::Answer& given) { answer = given; });
    QTest::qWaitFor([&] { return answer.has_value(); }, 20'000);
    return answer;
}

// GNOME Keyring's Secret Service on the private bus, with a login keyring it makes and unlocks
// in `home`'s data folder.
class PrivateKeyring {
public:
    explicit PrivateKeyring(const QString& home)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (program.isEmpty()) {
            m_failure = QStringLiteral("gnome-keyring-daemon is not installed (scripts/bootstrap installs it)");
            return;
        }
        QDir(home).mkpath(QStringLiteral("data"));
        QDir(home).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        m_daemon.setProcessEnvironment(environment);
        m_daemon.start(program, {"--foreground", "--unlock", "--components=secrets"});
        if (!m_daemon.waitForStarted(10'000)) {
            m_failure = QStringLiteral("gnome-keyring-daemon did not start: ") + m_daemon.errorString();
            return;
        }
        // The login keyring's password, read from its standard input.
        m_daemon.write("kelvor-test");
        m_daemon.closeWriteChannel();
        const bool named = QTest::qWaitFor(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    QStringLiteral("org.freedesktop.secrets"));
            },
            15'000);
        if (!named)
            m_failure = QStringLiteral("gnome-keyring-daemon did not take its name on the bus: ")
                + QString::fromUtf8(m_daemon.readAllStandardError());
    }
    ~PrivateKeyring()
    {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(5'000))
            m_daemon.kill();
        m_daemon.waitForFinished(5'000);
    }
    const QString& failure() const { return m_failure; }

private:
    QProcess m_daemon;
    QString m_failure;
};

struct PreferencesRun {
    explicit PreferencesRun(const QString& file, SecretStore* secrets)
        : settings(file, QSettings::IniFormat)
        , writer(settings)
        , network(settings, writer, [this](NetworkPreferences::Body) { return ++sent, true; }, secrets)
    {
    }
    QSettings settings;
    PreferenceWriter writer;
    int sent = 0;
    NetworkPreferences network;
};

} // namespace

TEST(SecretStoreTest, theProxyPasswordIsKeptInTheSecretServiceAndNeverInThePreferences)
{
    QTemporaryDir home;
    PrivateSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << bus.failure().toStdString();
    PrivateKeyring keyring(home.path());
    if (!keyring.failure().isEmpty())
        GTEST_SKIP() << "no Secret Service to test against: " << keyring.failure().toStdString();

    KeychainSecretStore secrets;
    const QString preferences = home.filePath(QStringLiteral("kelvor.conf"));
    {
        PreferencesRun first(preferences, &secrets);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !first.network.passwordNote().startsWith("Asking"); }, 20'000));
        first.network.setProxyPassword(QStringLiteral("s3cret p@ss"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return first.network.passwordNote() == "The proxy password is kept in the secret store."; },
            20'000))
            << first.network.passwordNote().toStdString();
        first.writer.flush();
    }
    QFile file(preferences);
    if (file.open(QIODevice::ReadOnly))
        EXPECT_FALSE(file.readAll().contains("s3cret"));

    // The next run has it from the secret store, and hands it to the engine.
    {
        PreferencesRun second(preferences, &secrets);
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.network.hasProxyPassword(); }, 20'000))
            << second.network.passwordNote().toStdString();
        EXPECT_EQ(second.network.settings().proxy.password, "s3cret p@ss");
        EXPECT_GT(second.sent, 0);
        // Cleared: gone from the secret store too.
        second.network.setProxyPassword(QString());
        const auto removed = awaited([&](SecretStore::Reply reply) {
            secrets.read(NetworkPreferences::secretService(), NetworkPreferences::proxyPasswordKey(), reply);
        });
        ASSERT_TRUE(removed);
        EXPECT_EQ(int(removed->outcome), int(SecretStore::Outcome::notFound)) << removed->problem.toStdString();
    }
}

TEST(SecretStoreTest, withoutASecretServiceThePasswordIsKeptForThisRunAndSaysWhy)
{
    QTemporaryDir home;
    // A session bus address where nothing listens: no secret service can answer.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath(QStringLiteral("no-bus")).toUtf8());
    KeychainSecretStore secrets;
    PreferencesRun run(home.filePath(QStringLiteral("kelvor.conf")), &secrets);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.network.passwordNote().startsWith("Asking"); }, 20'000));
    run.network.setProxyPassword(QStringLiteral("for now"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.network.passwordNote().startsWith("No secret store"); }, 20'000))
        << run.network.passwordNote().toStdString();
    EXPECT_NE(run.network.passwordNote().indexOf("The secret store said:"), -1) << run.network.passwordNote().toStdString();
    // In force for this run all the same.
    EXPECT_EQ(run.network.settings().proxy.password, "for now");
    run.writer.flush();
    QFile file(home.filePath(QStringLiteral("kelvor.conf")));
    if (file.open(QIODevice::ReadOnly))
        EXPECT_FALSE(file.readAll().contains("for now"));
}
