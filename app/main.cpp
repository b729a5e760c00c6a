// Kelvor's desktop application: one running instance per user and state directory, the main
// window, and a quit that waits until every transfer is saved.

#include "app/information_options.h"
#include "model/printable_text.h"
#include "model/store/console_arguments.h"
#include "model/store/torrent_store.h"
#include "model/store/watch_folder.h"
#include "model/translations.h"
#include "platform/desktop_notifications.h"
#include "platform/desktop_services.h"
#include "platform/identifiers.h"
#include "platform/platform_paths.h"
#include "platform/preferences.h"
#include "platform/single_instance.h"
#include "platform/sleep_inhibitor.h"
#include "platform/termination_signals.h"
#include "platform/window_activation.h"
#include "server/rpc_server.h"
#include "server/rpc_service.h"
#include "server/serve_settings.h"
#include "ui/app_icon_provider.h"
#include "app/kelvor_app.h"
#include "ui/qml_warning_trap.h"
#include "ui/renderer_choice.h"
#include "ui/style_choice.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#ifdef KELVOR_TEST_HOOKS
#include <QQmlComponent>
#endif
#include <QSessionManager>
#include <QSettings>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

int main(int argc, char** argv)
{
    const QString usage = QCoreApplication::translate(
        "kelvor", "Usage: kelvor [--] [MAGNET-LINK | TORRENT-FILE]…\n"
                  "Opens Kelvor's window and adds the magnet links and torrent files given; a Kelvor that\n"
                  "runs already takes them over.\n"
                  "  --         end of the options: what follows is a link or a file, even when it starts with -\n"
                  "  --help     show this help\n"
                  "  --version  show the version, the libraries' versions and the licence\n");
    if (answerInformationOption(argc, argv, QStringLiteral("kelvor"), usage))
        return 0;
    // QML warnings that Qt Quick prints past the engine reach the application's trap as well.
    QmlWarningTrap::installMessageHandler();
    // Before anything asks for a standard folder: without HOME, Qt's home is "/".
    const bool homeKnown = PlatformPaths::settleHome(nullptr);
    QApplication app(argc, argv);
    installKelvorTranslations(app);
    if (QString homeError; !homeKnown && !PlatformPaths::settleHome(&homeError)) {
        std::fprintf(stderr, "Kelvor: %s\n", qPrintable(homeError));
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Kelvor"));
    QApplication::setDesktopFileName(QString::fromLatin1(Identifiers::application));
    QApplication::setWindowIcon(QIcon(AppIconProvider::iconFile()));
    QApplication::setQuitOnLastWindowClosed(false);
    chooseQuickControlsStyle();
    chooseSceneGraphRenderer();

    // Qt has taken its own options out by now; any other is a mistake to say, not to drop.
    if (const auto option = firstOption(app.arguments().mid(1))) {
        std::fprintf(stderr, "%s\n%s",
                     qPrintable(QCoreApplication::translate("Kelvor", "Unknown option “%1”.").arg(*option)),
                     qPrintable(usage));
        return 2;
    }
    const QStringList arguments = SingleInstance::prepareArguments(app.arguments().mid(1), QDir::currentPath());
    SingleInstance instance;
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::unavailable) {
        // The state directory's lock still keeps a second Kelvor off this library.
        std::fprintf(stderr, "Kelvor: %s\n",
                     qPrintable(QCoreApplication::translate("Kelvor", "Kelvor runs without its single-instance socket "
                                                                      "(%1): a later launch cannot hand it links.")
                                    .arg(instance.failure())));
    }
    if (claim == SingleInstance::Claim::running) {
        return SingleInstance::handOverToRunning(
            arguments, QCoreApplication::translate("Kelvor", "Kelvor is already running but did not answer."));
    }

    std::unique_ptr<QSettings> defaults = Preferences::openStandard();
    DesktopServices services;
    KelvorApp kelvor(*defaults, &services);
    // Even a failure saves every transfer on the way out.
    QObject::connect(&kelvor, &KelvorApp::failed, &app, [&kelvor](const QString& message) {
        std::fprintf(stderr, "Kelvor: %s\n", printableText(message).toLocal8Bit().constData());
        kelvor.quitAfterFailure();
    });
    QObject::connect(&instance, &SingleInstance::received, &kelvor,
                     [&kelvor](const QStringList& handed, const QString& token) {
                         WindowActivation::adoptToken(token);
                         kelvor.showMainWindow();
                         kelvor.openArguments(handed);
                     });
    DesktopNotifications notifications;
    notifications.serve(kelvor.store(), [&kelvor] { kelvor.showMainWindow(); });
    // A file of the watched folder that cannot be added is said where the user may be looking, the
    // desktop's notifications, as well as in the status bar; no dialog stops them.
    QObject::connect(&kelvor.watchFolder(), &WatchFolder::rejected, &notifications,
                     [&notifications](const QString&, const QString& reason) {
                         notifications.showNotice(QCoreApplication::translate("Kelvor", "Watched Folder"), reason);
                     });
    QObject::connect(&kelvor, &KelvorApp::keptRunning, &notifications, [&notifications](const QString& text) {
        notifications.showNotice(QStringLiteral("Kelvor"), text);
    });
    // While anything downloads the computer does not sleep (unless the preference says otherwise).
    SleepInhibitor inhibitor;
    QObject::connect(kelvor.store().stayAwake(), &StayAwake::holdingChanged, &inhibitor, &SleepInhibitor::setHeld);
    TerminationSignals signalWatcher;
    QObject::connect(&signalWatcher, &TerminationSignals::received, &kelvor, &KelvorApp::requestQuit);
    // The end of the desktop session is one more quit request: it goes through the same stop, so
    // the transfers are saved while the session manager waits for us to exit.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &kelvor,
                     [&kelvor](QSessionManager&) { kelvor.requestQuit(); });

    // Remote apps may drive the window's own library too, when the preferences say so ([serve]
    // enabled=true; off by default), with the console's settings and checks.
    std::unique_ptr<RpcService> remoteService;
    std::unique_ptr<RpcServer> remoteServer;
    if (defaults->value(QStringLiteral("serve/enabled"), false).toBool()) {
        remoteService = std::make_unique<RpcService>(kelvor.store());
        remoteServer = std::make_unique<RpcServer>(readServeSettings(*defaults), *remoteService);
        QString failure;
        if (remoteServer->listen(&failure))
            std::fprintf(stdout, "Kelvor: serving remote apps at %s\n",
                         remoteServer->endpointText().toLocal8Bit().constData());
        else
            std::fprintf(stderr, "Kelvor: %s\n", printableText(failure).toLocal8Bit().constData());
        std::fflush(stdout);
        QObject::connect(remoteService.get(), &RpcService::closeRequested, &kelvor, &KelvorApp::requestQuit);
    }

    kelvor.showMainWindow();
    kelvor.openArguments(arguments);
#ifdef KELVOR_TEST_HOOKS
    // Only in the tests' build of the program (kelvor-with-test-hooks), for end-to-end checks: a
    // script error in a view after the given number of milliseconds, which the program must survive.
    if (qEnvironmentVariableIsSet("KELVOR_TEST_QML_WARNING_AFTER_MS")) {
        QTimer::singleShot(qEnvironmentVariableIntValue("KELVOR_TEST_QML_WARNING_AFTER_MS"), &kelvor, [&kelvor] {
            QQmlComponent component(&kelvor.engine());
            component.setData("import QtQuick\nItem { Component.onCompleted: provokedFault.run() }",
                              QUrl(QStringLiteral("qrc:/provoked.qml")));
            delete component.create();
        });
    }
#endif
    return app.exec();
}
