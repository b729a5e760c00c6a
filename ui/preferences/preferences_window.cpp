/*
 * Builds the QML window on show(), reuses it while it stays visible and drops it once hidden. The
 * component outlives each window, so the QML is loaded once while every window starts from fresh
 * initial properties. Those are read from the members at creation, so a setter called later
 * reaches only the next window.
 */
#include "ui/preferences/preferences_window.h"

#include "model/transfer_store.h"
#include "ui/quick_windows.h"

#include "ui/window_placement.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>

PreferencesWindow::PreferencesWindow(QQmlEngine& engine, TransferStore& store, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_store(store)
{
}

PreferencesWindow::~PreferencesWindow()
{
    delete m_window;
}

void PreferencesWindow::placeOverOwner(QQuickWindow& window)
{
    // An empty std::function would throw if called, hence the test first.
    QWindow* owner = m_owner ? m_owner() : nullptr;
    if (!owner || !owner->isVisible())
        return;
    window.setTransientParent(owner);
    // An owner without a screen lends its own geometry as the bounds.
    const QRect available = owner->screen() ? owner->screen()->availableGeometry() : owner->geometry();
    window.setPosition(positionOverOwner(owner->frameGeometry(), window.size(), available));
}

void PreferencesWindow::show()
{
    if (!m_window) {
        if (!m_component) {
            m_component = std::make_unique<QQmlComponent>(
                &m_engine, QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/Preferences.qml")));
        }
        QString error;
        QQuickWindow* window =
            createWindow(*m_component,
                         {{QStringLiteral("store"), QVariant::fromValue<QObject*>(&m_store)},
                          {QStringLiteral("watchFolder"), QVariant::fromValue<QObject*>(m_watchFolder)},
                          {QStringLiteral("network"), QVariant::fromValue<QObject*>(m_network)},
                          {QStringLiteral("windowClosing"), QVariant::fromValue<QObject*>(m_windowClosing)}},
                         &error);
        // m_component is kept, so the next show() tries the same component again.
        if (!window) {
            emit failed(error);
            return;
        }
        m_window = window;
        placeOverOwner(*window);
        // The string form is needed because quitRequested is declared in the QML, where the
        // compiler can't see it.
        connect(window, SIGNAL(quitRequested()), this, SIGNAL(quitRequested()));
        connect(window, &QQuickWindow::visibleChanged, this, [this, window] {
            // The signal also fires on showing, and a window no longer held in m_window must not
            // clear its successor.
            if (window != m_window || window->isVisible())
                return;
            // Cleared before windowChanged, so a listener finds window() null; deletion waits
            // because the window is still emitting.
            m_window = nullptr;
            window->deleteLater();
            emit windowChanged();
        });
        emit windowChanged();
    }
    bringForward(*m_window);
}
