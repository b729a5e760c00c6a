/*
 * Connects the store, the QML engine and the windows, and drives the life of the main window and
 * the quit. showMainWindow makes a window when none is open; dropWindow runs when that window
 * hides, and lets the application run on or queues a quit. requestQuit only asks the store to
 * stop: its stopped signal leads to finishQuit, at once or after the user has seen a failure. A
 * null m_window means that no window is open, and m_quitting is never reset.
 */
#include "app/kelvor_app.h"

#include "platform/store_services.h"
#include "model/store/torrent_store.h"
#include "model/store/transfer_details.h"
#include "model/store/watch_folder.h"
#include "model/window_closing.h"
#include "ui/tray/download_status_item.h"
#include "ui/engine_setup.h"
#include "ui/preferences/preferences_window.h"
#include "ui/feeds/feeds_window.h"
#include "model/store/feed_manager.h"

#include <QNetworkAccessManager>
#include "ui/file_panel.h"
#include "ui/qml_warning_trap.h"
#include "ui/quick_windows.h"
#include "ui/main_window/window_memory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QSystemTrayIcon>

#include <algorithm>

#include <cstdio>

// Members are built in the order the class declares them, not in this list's order; m_store comes
// first because the watch folder, feeds and details take a reference to it.
KelvorApp::KelvorApp(QSettings& defaults, StoreServices* services, QObject* parent)
    : QObject(parent)
    , m_store(std::make_unique<TorrentStore>(defaults, services))
    , m_watchFolder(std::make_unique<WatchFolder>(*m_store, defaults))
    , m_network(std::make_unique<QNetworkAccessManager>())
    , m_feeds(std::make_unique<FeedManager>(*m_store, *m_network))
    , m_windowMemory(std::make_unique<WindowMemory>(defaults))
    , m_defaults(defaults)
    , m_details(std::make_unique<TransferDetails>(*m_store))
    , m_services(services)
    , m_engine(std::make_unique<QQmlEngine>())
{
    setUpKelvorEngine(*m_engine);
    // The details follow the selection whether or not the window is open, so it opens on them.
    connect(m_store.get(), &TorrentStore::selectedIDChanged, m_details.get(),
            [this] { m_details->setTransferID(m_store->selectedID()); });
    FilePanel::setServices(*m_engine, services);
    m_strictWarnings = qEnvironmentVariableIntValue("KELVOR_STRICT_QML") == 1;
    m_trap = new QmlWarningTrap(*m_engine, this);
    // A warning in a view must not cost the user their transfers: the application carries on.
    connect(m_trap, &QmlWarningTrap::caught, this, [this](const QString& message) {
        emit warned(message);
        // The flag is read at each warning, so setStrictWarnings also works after construction.
        if (m_strictWarnings)
            emit failed(message);
    });
    m_preferences = std::make_unique<PreferencesWindow>(*m_engine, *m_store);
    m_preferences->setWatchFolder(m_watchFolder.get());
    m_preferences->setNetwork(m_store->network());
    // The owner is looked up at each call, because the main window is replaced whenever it is
    // closed and shown again.
    m_preferences->setOwner([this]() -> QWindow* { return m_window; });
    m_preferences->setWindowClosing(this);
    connect(m_preferences.get(), &PreferencesWindow::failed, this, &KelvorApp::failed);
    connect(m_preferences.get(), &PreferencesWindow::quitRequested, this, &KelvorApp::requestQuit);
    m_feedsWindow = std::make_unique<FeedsWindow>(*m_engine, *m_feeds);
    connect(m_feedsWindow.get(), &FeedsWindow::failed, this, &KelvorApp::failed);
    connect(m_feedsWindow.get(), &FeedsWindow::quitRequested, this, &KelvorApp::requestQuit);
    // A stop that no quit asked for is ignored here; only a stop during a quit may end the event
    // loop.
    connect(m_store.get(), &TorrentStore::stopped, this, [this] {
        if (!m_quitting)
            return;
        const QString failure = m_store->stopFailure();
        if (failure.isEmpty()) {
            finishQuit();
            return;
        }
        std::fprintf(stderr, "%s\n", failure.toLocal8Bit().constData());
        // Progress was lost: the open window's alert shows the store's error, and the quit ends
        // once the user has read it (dismissed it or closed the window).
        if (!m_window || !m_window->isVisible() || m_store->errorMessage().isEmpty()) {
            // Without a visible window and a message there is nothing for the user to dismiss, so
            // waiting would never end.
            finishQuit();
            return;
        }
        connect(m_store.get(), &TorrentStore::errorMessageChanged, this, [this] {
            if (m_store->errorMessage().isEmpty())
                finishQuit();
        });
        // dropWindow clears m_window before it emits this signal, so closing the window counts as
        // having read the error. Both connections may fire; finishQuit acts only on the first
        // call.
        connect(this, &KelvorApp::mainWindowChanged, this, [this] {
            if (!m_window)
                finishQuit();
        });
    });
    m_windowComponent = std::make_unique<QQmlComponent>(
        m_engine.get(), QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/MainWindow.qml")));
}

KelvorApp::~KelvorApp()
{
    // The window's bindings read the store: drop the window first.
    delete m_window;
}

void KelvorApp::showMainWindow()
{
    if (!m_window) {
        QString error;
        // Passing m_quitting lets a window made during a quit start in the same state that
        // requestQuit gives an open one.
        m_window = createWindow(*m_windowComponent,
                                {{QStringLiteral("store"), QVariant::fromValue<QObject*>(m_store.get())},
                                 {QStringLiteral("details"), QVariant::fromValue<QObject*>(m_details.get())},
                                 {QStringLiteral("quitting"), m_quitting}},
                                &error);
        if (!m_window) {
            emit failed(error);
            return;
        }
        m_windowMemory->restore(*m_window);
        // The string form of connect is needed because these signals are declared in QML and have
        // no C++ member to point to.
        connect(m_window, SIGNAL(quitRequested()), this, SLOT(requestQuit()));
        connect(m_window, SIGNAL(preferencesRequested()), m_preferences.get(), SLOT(show()));
        connect(m_window, SIGNAL(feedsRequested()), m_feedsWindow.get(), SLOT(show()));
        connect(m_window, &QQuickWindow::visibleChanged, this, [this] {
            if (m_window && !m_window->isVisible())
                dropWindow();
        });
        emit mainWindowChanged();
    }
    // Made once and kept when the window goes, so its callbacks can still reopen the window or
    // quit.
    if (!m_downloads) {
        m_downloads = std::make_unique<DownloadStatusItem>(
            *m_store, *m_engine, [this] { showMainWindow(); }, [this] { requestQuit(); });
        connect(m_downloads.get(), &DownloadStatusItem::failed, this, &KelvorApp::failed);
    }
    bringForward(*m_window);
    if (m_services)
        m_services->bringToFront();
    // Later showings skip this, so reopening the window does not start the store again.
    if (!m_started) {
        m_started = true;
        m_store->start();
    }
}

void KelvorApp::dropWindow()
{
    QQuickWindow* window = m_window;
    // Cleared first, so that whatever runs from here on sees no open window; the local pointer
    // serves for the remaining steps.
    m_window = nullptr;
    m_windowMemory->remember(*window);
    if (!m_quitting) {
        const int running = int(std::count_if(m_store->torrents().cbegin(), m_store->torrents().cend(),
                                              [](const TorrentSnapshot& torrent) { return isRunning(torrent); }));
        // A tray icon needs a QApplication; under a plainer application object the cast gives null
        // and the tray counts as absent.
        const bool tray = m_trayForTesting ? *m_trayForTesting
                                           : qobject_cast<QApplication*>(QCoreApplication::instance())
                                                 && QSystemTrayIcon::isSystemTrayAvailable();
        switch (closeOutcome(quitWhenWindowClosed(), tray, running, m_saidKeptRunning)) {
        // Queued so that the quit begins only after this function has finished letting go of the
        // window.
        case CloseOutcome::quit: QMetaObject::invokeMethod(this, &KelvorApp::requestQuit, Qt::QueuedConnection); break;
        case CloseOutcome::keepRunningAndSay:
            m_saidKeptRunning = true;
            emit keptRunning(keptRunningText(running));
            break;
        case CloseOutcome::keepRunning: break;
        }
    }
    // No shelf in sight: the engine is asked for no details until a window shows one again.
    m_details->setSection(QString());
    // This runs inside the window's own visibleChanged signal, so deleting it at once would
    // destroy the sender while it is still emitting.
    window->deleteLater();
    emit mainWindowChanged();
}

bool KelvorApp::quitWhenWindowClosed() const
{
    return m_defaults.value(kQuitWhenClosedKey, false).toBool();
}

void KelvorApp::setQuitWhenWindowClosed(bool quit)
{
    if (quit == quitWhenWindowClosed())
        return;
    m_defaults.setValue(kQuitWhenClosedKey, quit);
    // Writes the preference out now instead of at some later moment of QSettings' choosing.
    m_defaults.sync();
    emit quitWhenWindowClosedChanged();
}

void KelvorApp::openArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        m_store->openIncomingText(argument);
}

void KelvorApp::finishQuit()
{
    if (m_quitFinished)
        return;
    m_quitFinished = true;
    // exit() only tells the event loop to return, so the signal below is still emitted.
    QCoreApplication::exit(m_exitStatus);
    emit quitFinished();
}

void KelvorApp::quitAfterFailure()
{
    // Set before the request, so a failure during a quit already under way still changes the exit
    // status, although requestQuit then returns at once.
    m_exitStatus = 1;
    requestQuit();
}

void KelvorApp::requestQuit()
{
    if (m_quitting)
        return;
    // Set before requestStop, so the stopped handler recognises the quit even if the store stops
    // immediately.
    m_quitting = true;
    if (m_window) {
        // The process may end with this window still open, without dropWindow having run to
        // remember it.
        m_windowMemory->remember(*m_window);
        m_window->setProperty("quitting", true);
    }
    m_store->requestStop();
}
