#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

class QQmlComponent;
class QQmlEngine;

class DownloadStatusItem;
class PreferencesWindow;
class QSettings;
class QmlWarningTrap;
class StoreServices;
class TorrentStore;
class WatchFolder;

// The application: owns the one store for the whole run and shows the main window on demand. The
// window is made afresh each time it is shown and dropped when it closes (the application keeps
// running, so transfers go on); every showing brings it to the front and starts the store. Quit
// waits for the store to save every transfer, showing "Saving transfers…", then ends the event
// loop; when some progress could not be saved, the window first shows why. Any QML warning counts
// as a failure of the application.
class KelvorApp : public QObject {
    Q_OBJECT
public:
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

    // Shows the main window, creating it when closed, raises it and starts the store.
    void showMainWindow();
    // Hands arguments of a launch (magnet links, torrent file paths) to the store.
    void openArguments(const QStringList& arguments);
public slots:
    // The deferred stop: a second request while saving does nothing.
    void requestQuit();

signals:
    void mainWindowChanged();
    // A QML warning or a view that failed to load: the application cannot be trusted to work.
    void failed(const QString& message);
    // The store has stopped (a failure to save shown first) and the event loop was asked to end.
    void quitFinished();

private:
    void dropWindow();
    // Ends the event loop, once.
    void finishQuit();

    std::unique_ptr<TorrentStore> m_store;
    // Feeds the store; goes before it.
    std::unique_ptr<WatchFolder> m_watchFolder;
    StoreServices* m_services;
    std::unique_ptr<QQmlEngine> m_engine;
    QmlWarningTrap* m_trap = nullptr;
    std::unique_ptr<QQmlComponent> m_windowComponent;
    QPointer<QQuickWindow> m_window;
    bool m_quitting = false;
    bool m_quitFinished = false;
    // Last, so that it goes first: its summary window reads the store.
    std::unique_ptr<DownloadStatusItem> m_downloads;
    std::unique_ptr<PreferencesWindow> m_preferences;
};
