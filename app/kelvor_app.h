#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>

#include <memory>
#include <optional>

class QQmlComponent;
class QQmlEngine;

class DownloadStatusItem;
class FeedManager;
class FeedsWindow;
class QNetworkAccessManager;
class PreferencesWindow;
class QSettings;
class QmlWarningTrap;
class StoreServices;
class TorrentStore;
class TransferDetails;
class WatchFolder;
class WindowMemory;

// The application: owns the one store for the whole run and shows the main window on demand. The
// window is made afresh each time it is shown and dropped when it closes (the application keeps
// running, so transfers go on); every showing brings it to the front and starts the store. Quit
// waits for the store to save every transfer, showing "Saving transfers…", then ends the event
// loop; when some progress could not be saved, the window first shows why. A QML warning is
// reported (warned) and the application carries on with its transfers; with strict warnings
// (KELVOR_STRICT_QML=1, for development) it is a failure as well. A failure quits through the same
// orderly stop, with exit status 1.
class KelvorApp : public QObject {
    Q_OBJECT
    // "Quit when the window is closed", a preference; off by default.
    Q_PROPERTY(bool quitWhenWindowClosed READ quitWhenWindowClosed WRITE setQuitWhenWindowClosed NOTIFY
                   quitWhenWindowClosedChanged)
public:
    static inline const QString kQuitWhenClosedKey = QStringLiteral("quitWhenWindowClosed");
    bool quitWhenWindowClosed() const;
    void setQuitWhenWindowClosed(bool quit);
    // Whether the desktop shows tray items; tests pretend either way.
    void setTrayAvailableForTesting(bool available) { m_trayForTesting = available; }
    // `defaults` must outlive the application; `services` may be null (no panels, no file manager).
    KelvorApp(QSettings& defaults, StoreServices* services, QObject* parent = nullptr);
    ~KelvorApp() override;

    TorrentStore& store() { return *m_store; }
    QQmlEngine& engine() { return *m_engine; }
    // The main window while it is open, else null.
    QQuickWindow* mainWindow() const { return m_window; }
    bool isQuitting() const { return m_quitting; }
    // The tray item's controller, made when the main window is first shown; null before.
    DownloadStatusItem* downloads() const { return m_downloads.get(); }
    PreferencesWindow& preferences() { return *m_preferences; }
    WatchFolder& watchFolder() { return *m_watchFolder; }
    // The feeds and their rules, and the window that shows them.
    FeedManager& feeds() { return *m_feeds; }
    FeedsWindow& feedsWindow() { return *m_feedsWindow; }
    // The selected transfer's details, which the main window's shelf shows.
    TransferDetails& details() { return *m_details; }

    // Shows the main window, creating it when closed, and raises it. The first showing starts the
    // store; after a failed start only the window's "Try again" starts it again.
    void showMainWindow();
    // Whether a QML warning is also a failure (see above); read from the environment at creation.
    void setStrictWarnings(bool strict) { m_strictWarnings = strict; }
    // The exit status the event loop ends with once the store has stopped.
    int exitStatus() const { return m_exitStatus; }
    // Hands arguments of a launch (magnet links, torrent file paths) to the store.
    void openArguments(const QStringList& arguments);
public slots:
    // The deferred stop: a second request while saving does nothing.
    void requestQuit();
    // The same stop after a failure: the event loop then ends with status 1.
    void quitAfterFailure();

signals:
    void mainWindowChanged();
    // A QML warning, printed by Qt as well.
    void warned(const QString& message);
    // A view that failed to load, or a warning under strict warnings.
    void failed(const QString& message);
    // The store has stopped (a failure to save shown first) and the event loop was asked to end.
    void quitFinished();
    void quitWhenWindowClosedChanged();
    // The window closed without a tray to show that Kelvor runs on: `text` is to be said (once a
    // run) where the user will see it, a desktop notification.
    void keptRunning(const QString& text);

private:
    void dropWindow();
    // Ends the event loop, once.
    void finishQuit();

    std::unique_ptr<TorrentStore> m_store;
    // Feeds the store; goes before it.
    std::unique_ptr<WatchFolder> m_watchFolder;
    // Every fetch of a feed or of a feed's torrent goes through this one manager, where network
    // settings such as a proxy apply.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<FeedManager> m_feeds;
    // Reads the store; goes before it.
    std::unique_ptr<TransferDetails> m_details;
    StoreServices* m_services;
    std::unique_ptr<QQmlEngine> m_engine;
    QmlWarningTrap* m_trap = nullptr;
    std::unique_ptr<QQmlComponent> m_windowComponent;
    QPointer<QQuickWindow> m_window;
    bool m_quitting = false;
    std::optional<bool> m_trayForTesting;
    // Whether this run has said once that it keeps running without its window.
    bool m_saidKeptRunning = false;
    bool m_quitFinished = false;
    bool m_started = false;
    bool m_strictWarnings = false;
    int m_exitStatus = 0;
    // Last, so that it goes first: its summary window reads the store.
    std::unique_ptr<DownloadStatusItem> m_downloads;
    std::unique_ptr<PreferencesWindow> m_preferences;
    // Goes before the feeds and the QML engine it shows them with.
    std::unique_ptr<FeedsWindow> m_feedsWindow;
    std::unique_ptr<WindowMemory> m_windowMemory;
    QSettings& m_defaults;
};
