// Kelvor's console program: the store, its worker and the engine without a window. It prints the
// status line and the transfers after every poll, adds the magnet links and torrent files given as
// arguments (or handed over by a later launch), and on Ctrl+C, SIGTERM or SIGHUP saves every
// transfer in order before it exits.

#include "app/console_create.h"
#include "app/console_output.h"
#include "app/console_remote.h"
#include "app/console_removal.h"
#include "app/console_runner.h"
#include "app/console_serve.h"
#include "app/console_web_links.h"
#include "app/information_options.h"
#include "model/store/console_arguments.h"
#include "model/store/create_arguments.h"
#include "model/store/client_import.h"
#include "model/store/feed_manager.h"
#include "model/store/torrent_store.h"
#include "model/translations.h"
#include "model/store/watch_folder.h"
#include "platform/platform_paths.h"
#include "platform/preferences.h"
#include "platform/single_instance.h"
#include "platform/termination_signals.h"
#include "server/rpc_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    const QString usage =
        QCoreApplication::translate(
            "kelvor-console",
            "Usage: kelvor-console [--] [MAGNET-LINK | TORRENT-FILE]…\n"
            "       kelvor-console --import qbittorrent|transmission|FOLDER\n"

            "Runs Kelvor without a window: adds the magnet links and torrent files given, follows the\n"
            "watched folder and the feeds of feeds.json in the state directory, and prints the\n"
            "transfers every second; Ctrl+C saves them and quits.\n"
            "  --         end of the options: what follows is a link or a file, even when it starts with -\n"
            "  --help     show this help\n"
            "  --version  show the version, the libraries' versions and the licence\n\n")
        + createUsage() + QLatin1Char('\n') + serveUsage() + QLatin1Char('\n') + remoteUsage() + QLatin1Char('\n')
        + removalUsage();
    if (answerInformationOption(argc, argv, QStringLiteral("kelvor-console"), usage))
        return 0;
    // Before anything asks for a standard folder: without HOME, Qt's home is "/".
    const bool homeKnown = PlatformPaths::settleHome(nullptr);
    QCoreApplication app(argc, argv);
    // Ctrl+C, SIGTERM and SIGHUP from here on: the creation below is cancelled, the store stops in
    // order.
    TerminationSignals signalWatcher;
    installKelvorTranslations(app);
    if (QString homeError; !homeKnown && !PlatformPaths::settleHome(&homeError)) {
        printConsoleLine(homeError, stderr);
        return 1;
    }
    // --remove and --delete-files first: the rest of the command line is read as before.
    QStringList given = app.arguments().mid(1);
    // --remote lists a library elsewhere and ends; nothing here opens the local one.
    QString remoteError;
    const std::optional<RemoteOptions> remote = takeRemoteOptions(given, &remoteError);
    if (!remote) {
        printConsoleLine(remoteError, stderr);
        return 2;
    }
    if (!remote->address.isEmpty())
        return listRemote(*remote);
    QString removalError;
    ConsoleRemovalRequest removals = takeRemovalArguments(given, &removalError);
    if (!removalError.isEmpty()) {
        printConsoleLine(removalError, stderr);
        return 2;
    }
    // Nothing on the command line is dropped: what cannot be used is refused before anything runs.
    // --serve answers remote apps; --set-password stores the hash of their password and ends.
    QString serveError;
    const std::optional<ServeOptions> serveOptions = takeServeOptions(given, &serveError);
    if (!serveOptions) {
        printConsoleLine(serveError, stderr);
        return 2;
    }
    if (serveOptions->setPassword)
        return setServePassword(*serveOptions);
    const ConsoleArguments parsed = parseConsoleArguments(given);
    if (!parsed.error.isEmpty()) {
        printConsoleLine(parsed.showUsage ? parsed.error + QLatin1Char('\n') + usage : parsed.error, stderr);
        return 2;
    }
    // "--import <client|folder>" brings another client's library in once the engine is ready.
    // ClientImport takes a client's name as it is and a folder relative to this one.
    QStringList imports = parsed.imports;
    // --create makes a torrent first; unless told not to, this run then seeds it.
    QString createError;
    const std::optional<CreateRequest> creation =
        createRequestFromArguments(parsed.createArguments, QDir::currentPath(), &createError);
    if (!createError.isEmpty()) {
        printConsoleLine(createError, stderr);
        return 2;
    }
    std::optional<ConsoleCreated> created;
    if (creation) {
        created = createFromConsole(*creation, signalWatcher);
        if (!created)
            return 1;
        if (!creation->add && imports.isEmpty())
            return 0;
    }
    // A web link is fetched here, whoever adds it: this run or a running Kelvor.
    QString fetchError;
    const std::optional<QStringList> sources = withWebLinksFetched(parsed.sources, &fetchError);
    if (!sources) {
        printConsoleLine(fetchError, stderr);
        return 1;
    }
    const QStringList arguments =
        SingleInstance::prepareArguments(QStringList{QStringLiteral("--")} + *sources, QDir::currentPath());

    SingleInstance instance;
    const SingleInstance::Claim claim = instance.claim();
    if (claim == SingleInstance::Claim::unavailable) {
        // Not being reachable is no reason to refuse: the state directory's lock still keeps a
        // second Kelvor off this library.
        printConsoleLine(QCoreApplication::translate("Console", "Kelvor runs without its single-instance socket (%1): a "
                                                                "later launch cannot hand it links.")
                             .arg(instance.failure()),
                         stderr);
    }
    if (claim == SingleInstance::Claim::running) {
        if (creation && creation->add) {
            // The running Kelvor owns the library; handing it the file would check it all again.
            printConsoleLine(QCoreApplication::translate("Console",
                                                         "Kelvor is already running, so the new torrent was saved but "
                                                         "not added. Create it from Kelvor, or pass --no-add."),
                             stderr);
            return 1;
        }
        if (!removals.transfers.isEmpty()) {
            printConsoleLine(
                QCoreApplication::translate("Console", "Quit Kelvor before removing transfers from the console."),
                stderr);
            return 1;
        }
        if (!imports.isEmpty()) {
            printConsoleLine(
                QCoreApplication::translate("Console", "Quit Kelvor before importing another client's transfers."),
                stderr);
            return 1;
        }
        // Kelvor runs already: it takes the arguments, this launch ends.
        return SingleInstance::handOverToRunning(
            arguments, QCoreApplication::translate("Console", "Kelvor is running but did not take the arguments."));
    }

    std::unique_ptr<QSettings> settings = Preferences::openStandard();
    TorrentStore store(*settings, nullptr);
    ConsoleRunner runner(store);
    WatchFolder watchFolder(store, *settings);
    ConsoleRemoval removal(store, std::move(removals));
    QObject::connect(&watchFolder, &WatchFolder::rejected, &runner,
                     [](const QString&, const QString& reason) { printConsoleLine(reason, stderr); });
    QObject::connect(&watchFolder, &WatchFolder::added, &runner, [](const QString& path, const QString&) {
        printConsoleLine(QCoreApplication::translate("Console", "Added %1 from the watched folder").arg(path));
    });
    // The feeds and rules of the state directory's feeds file, as the window follows them.
    QNetworkAccessManager network;
    FeedManager feeds(store, network);
    QObject::connect(&feeds, &FeedManager::added, &runner, [&feeds](const QString& feedId, const QString&, const QString& title) {
        const auto feed = feeds.feed(feedId);
        printConsoleLine(QCoreApplication::translate("Console", "Added “%1” from the feed “%2”")
                             .arg(title, feed ? feed->name : QString()));
    });
    QObject::connect(&feeds, &FeedManager::refreshed, &runner, [&feeds](const QString& feedId) {
        const auto feed = feeds.feed(feedId);
        if (feed && !feeds.state(feedId).failure.isEmpty())
            printConsoleLine(QStringLiteral("%1: %2").arg(feed->name, feeds.statusText(feedId)), stderr);
    });
    QObject::connect(&feeds, &FeedManager::addFailed, &runner, [](const QString&, const QString&, const QString& reason) {
        printConsoleLine(reason, stderr);
    });
    QObject::connect(&instance, &SingleInstance::received, &runner,
                     [&runner](const QStringList& handed, const QString&) { runner.open(handed); });

    QObject::connect(&signalWatcher, &TerminationSignals::received, &runner, &ConsoleRunner::finish);

    std::unique_ptr<QSettings> serveConfiguration;
    std::unique_ptr<ConsoleServe> serve;
    if (serveOptions->serve) {
        if (!serveOptions->configFile.isEmpty())
            serveConfiguration = openServeConfiguration(*serveOptions);
        serve = std::make_unique<ConsoleServe>(store, serveConfiguration ? *serveConfiguration : *settings);
        if (!serve->start())
            return 1;
        // session-close ends the console as Ctrl+C does: everything saved, then exit 0.
        QObject::connect(&serve->service(), &RpcService::closeRequested, &runner, &ConsoleRunner::finish);
    }

    ClientImport clientImport;
    clientImport.setStore(&store);
    QObject::connect(&store, &TorrentStore::isReadyChanged, &clientImport, [&] {
        if (store.isReady() && !imports.isEmpty()) {
            clientImport.importFolders(imports);
            imports.clear();
        }
    });
    QObject::connect(&clientImport, &ClientImport::finished, &clientImport,
                     [](const QString& summary) { printConsoleLine(summary); });

    runner.open(arguments);
    if (created)
        runner.seedCreated(created->torrent, created->savePath);
    runner.begin();
    return app.exec();
}
