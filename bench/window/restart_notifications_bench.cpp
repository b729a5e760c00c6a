// A restart over 1,000 seeding transfers, each downloaded in an earlier run: the real application
// (the window on Qt's offscreen platform, its store, the desktop notifications) on a private session
// bus, where a stand-in notification service counts what it is sent. Measured from the start until
// the library is restored and every transfer seeds, and a few polls more: a restart announces
// nothing, however the restore is chunked.

#include "bench/common/library_health.h"
#include "bench/common/seeding_library.h"
#include "bench/common/temporary_home.h"
#include "model/store/torrent_store.h"
#include "platform/desktop_notifications.h"
#include "tests/platform/private_session_bus.h"
#include "tests/support/temporary_directory.h"
#include "app/kelvor_app.h"
#include "ui/renderer_choice.h"
#include "ui/style_choice.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QSettings>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

using namespace kelvor::bench;

namespace {

// org.freedesktop.Notifications as far as the application uses it, counting the notifications.
class CountingNotifications : public QDBusVirtualObject {
public:
    int shown = 0;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        QDBusMessage reply = message.createReply();
        if (member == QLatin1String("Notify"))
            reply << uint(++shown);
        else if (member == QLatin1String("GetCapabilities"))
            reply << QStringList{QStringLiteral("actions"), QStringLiteral("body")};
        else if (member == QLatin1String("GetServerInformation"))
            reply << QStringLiteral("stand-in") << QStringLiteral("Kelvor benchmarks") << QStringLiteral("1")
                  << QStringLiteral("1.2");
        else if (member != QLatin1String("CloseNotification"))
            return false;
        connection.send(reply);
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    constexpr int kTransfers = 1000;
    kelvor::test::TemporaryDirectory payload;
    kelvor::test::TemporaryDirectory state;
    writeSeedingLibrary(state.path(), payload.path(), {.transfers = kTransfers, .filesEach = 4});
    std::string why;
    if (!libraryIsHealthy(state.path(), kTransfers, "seeding", why)) {
        std::fprintf(stderr, "not measured: the library is not all seeding (%s)\n", why.c_str());
        return 1;
    }
    const TemporaryHome home(state.path());
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kelvor::test::PrivateSessionBus bus;
    if (bus.address().isEmpty()) {
        std::fprintf(stderr, "not measured: %s\n", qPrintable(bus.failure()));
        return 1;
    }
    QDBusConnection service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("stand-in"));
    CountingNotifications notifications;
    if (!service.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications) ||
        !service.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "not measured: the stand-in could not take its name\n");
        return 1;
    }

    chooseQuickControlsStyle();
    chooseSceneGraphRenderer();
    QSettings settings(QString::fromStdString(home.path() + "/preferences.ini"), QSettings::IniFormat);
    KelvorApp app(settings, nullptr);
    DesktopNotifications desktop(QDBusConnection::connectToBus(bus.address(), QStringLiteral("kelvor")));
    desktop.serve(app.store(), [] {});
    app.showMainWindow();
    const auto allSeeding = [&] {
        const QList<TorrentSnapshot>& torrents = app.store().torrents();
        return !app.store().restoring() && torrents.size() == kTransfers &&
               std::all_of(torrents.begin(), torrents.end(),
                           [](const TorrentSnapshot& t) { return t.state == TorrentState::seeding; });
    };
    if (!QTest::qWaitFor(allSeeding, 300'000)) {
        std::fprintf(stderr, "not measured: %lld transfers listed, not all seeding\n",
                     static_cast<long long>(app.store().torrents().size()));
        return 1;
    }
    // A few polls more, and the answers of the bus.
    QTest::qWait(5000);
    std::printf("restart over %d seeding transfers downloaded earlier: %d desktop notifications\n", kTransfers,
                notifications.shown);
    std::printf("BAR restart_notifications_1000 %d <= 0\n", notifications.shown);
    std::fflush(stdout);
    return 0;
}
