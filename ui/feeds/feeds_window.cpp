/*
 * Keeps at most one window built from a QML component. show() creates it if needed and raises it;
 * hiding it drops it, so the next show() starts afresh.
 */
#include "ui/feeds/feeds_window.h"

#include "model/feeds/feed_port.h"
#include "ui/quick_windows.h"

#include <QQmlComponent>
#include <QQmlEngine>

FeedsWindow::FeedsWindow(QQmlEngine& engine, FeedPort& feeds, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_feeds(feeds)
{
}

FeedsWindow::~FeedsWindow()
{
    delete m_window;
}

void FeedsWindow::show()
{
    if (!m_window) {
        // The component outlives each window, so reopening reuses it.
        if (!m_component)
            m_component = std::make_unique<QQmlComponent>(&m_engine, QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/FeedsWindow.qml")));
        QString error;
        QQuickWindow* window = createWindow(*m_component, {{QStringLiteral("feeds"), QVariant::fromValue<QObject*>(&m_feeds)}}, &error);
        if (!window) {
            emit failed(error);
            return;
        }
        m_window = window;
        // Connected by name, since quitRequested() is not a member of QQuickWindow.
        connect(window, SIGNAL(quitRequested()), this, SIGNAL(quitRequested()));
        connect(window, &QQuickWindow::visibleChanged, this, [this, window] {
            if (window != m_window || window->isVisible())
                return;
            // Cleared before windowChanged() so listeners see no window; deletion waits because
            // the window is still emitting its signal.
            m_window = nullptr;
            window->deleteLater();
            emit windowChanged();
        });
        emit windowChanged();
    }
    bringForward(*m_window);
}
