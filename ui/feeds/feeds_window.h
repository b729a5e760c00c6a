#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <memory>

class FeedPort;
class QQmlComponent;
class QQmlEngine;

// The Feeds window (FeedsWindow.qml): one at a time, made when asked for and dropped when closed.
class FeedsWindow : public QObject {
    Q_OBJECT
public:
    // The engine and the feeds must outlive this object.
    FeedsWindow(QQmlEngine& engine, FeedPort& feeds, QObject* parent = nullptr);
    ~FeedsWindow() override;

    QQuickWindow* window() const { return m_window; }

public slots:
    // Opens the window, or brings the open one to the front.
    void show();

signals:
    void windowChanged();
    void failed(const QString& message);
    void quitRequested();

private:
    QQmlEngine& m_engine;
    FeedPort& m_feeds;
    std::unique_ptr<QQmlComponent> m_component;
    QPointer<QQuickWindow> m_window;
};
