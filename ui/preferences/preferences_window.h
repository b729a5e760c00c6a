#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <functional>
#include <memory>

class QQmlComponent;
class QQmlEngine;
class TransferStore;

// The preferences window (Preferences.qml): one at a time, made when asked for and dropped when
// closed, so that it always shows the store as it is now.
class PreferencesWindow : public QObject {
    Q_OBJECT
public:
    // The store and the engine must outlive this object.
    PreferencesWindow(QQmlEngine& engine, TransferStore& store, QObject* parent = nullptr);
    ~PreferencesWindow() override;

    // The watched folder's settings object the window shows; null hides that section. It must
    // outlive this object.
    void setWatchFolder(QObject* watchFolder) { m_watchFolder = watchFolder; }
    // The connection and privacy settings the window shows; null hides their pages. It must
    // outlive this object.
    void setNetwork(QObject* network) { m_network = network; }
    // The window the preferences open over (centred, and kept above it), asked at each opening;
    // none: wherever the window manager puts them.
    void setOwner(std::function<QWindow*()> owner) { m_owner = std::move(owner); }
    // What holds "Quit when the window is closed" (its quitWhenWindowClosed property); null hides
    // the choice. It must outlive this object.
    void setWindowClosing(QObject* holder) { m_windowClosing = holder; }

    // The window while it is open, else null.
    QQuickWindow* window() const { return m_window; }

public slots:
    // Opens the window, or brings the open one to the front.
    void show();

signals:
    void windowChanged();
    void failed(const QString& message);
    // Ctrl+Q in the window.
    void quitRequested();

private:
    void placeOverOwner(QQuickWindow& window);

    QQmlEngine& m_engine;
    QObject* m_windowClosing = nullptr;
    TransferStore& m_store;
    QObject* m_watchFolder = nullptr;
    QObject* m_network = nullptr;
    std::function<QWindow*()> m_owner;
    std::unique_ptr<QQmlComponent> m_component;
    QPointer<QQuickWindow> m_window;
};
