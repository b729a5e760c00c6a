// Revealing an item goes to the desktop's file manager over D-Bus: here a private session bus
// (a real dbus-daemon) and an object that owns the file manager's name on it.
#include "platform/file_manager.h"
#include "tests/store/store_fixture.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

using namespace kelvor::test;

class FileManagerStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        shown.append(uris);
    }
};

TEST_F(StoreTest, revealAsksTheFileManagerWithEncodedFileURIs)
{
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QProcess bus;
    bus.start(daemon, {"--session", "--fork", "--print-address=1", "--print-pid=1"});
    ASSERT_TRUE(bus.waitForFinished(10'000));
    const QStringList lines = QString::fromUtf8(bus.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << bus.readAllStandardError().toStdString();
    const QString address = lines[0].trimmed();
    const pid_t daemonPid = lines[1].trimmed().toInt();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

    {
        QDBusConnection standIn = QDBusConnection::connectToBus(address, "file-manager-stand-in");
        ASSERT_TRUE(standIn.isConnected());
        FileManagerStandIn manager;
        ASSERT_TRUE(standIn.registerObject("/org/freedesktop/FileManager1", &manager, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(standIn.registerService("org.freedesktop.FileManager1"));

        FileManager::revealItem("/tmp/a folder/c#d é.txt");
        ASSERT_TRUE(eventually([&] { return manager.shown.size() == 1; },
                               [] { return std::string("no ShowItems call"); }, 10'000));
        EXPECT_EQ(manager.shown[0], QStringList{"file:///tmp/a%20folder/c%23d%20%C3%A9.txt"});
        standIn.unregisterService("org.freedesktop.FileManager1");
    }
    QDBusConnection::disconnectFromBus("file-manager-stand-in");
    ::kill(daemonPid, SIGTERM);
}

#include "file_manager_test.moc"
