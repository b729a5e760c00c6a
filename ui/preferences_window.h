#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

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
    QQmlEngine& m_engine;
    QObject* m_windowClosing = nullptr;
    TransferStore& m_store;
    QObject* m_watchFolder = nullptr;
    std::unique_ptr<QQmlComponent> m_component;
    QPointer<QQuickWindow> m_window;
};
