/*
 * Holds at most one window: show() creates it through createWindow(), and hiding it clears
 * m_window and schedules its deletion. A second show() in between only brings the same window
 * forward. Callers learn of both changes through windowChanged and of a failed creation through
 * failed.
 */
#include "ui/preferences_window.h"

#include "model/transfer_store.h"
#include "ui/quick_windows.h"

#include <QQmlComponent>
#include <QQmlEngine>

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

void PreferencesWindow::show()
{
    if (!m_window) {
        // Made on first use and kept, so reopening doesn't load the QML again.
        if (!m_component) {
            m_component = std::make_unique<QQmlComponent>(
                &m_engine, QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/Preferences.qml")));
        }
        QString error;
        QQuickWindow* window =
            createWindow(*m_component,
                         {{QStringLiteral("store"), QVariant::fromValue<QObject*>(&m_store)},
                          {QStringLiteral("watchFolder"), QVariant::fromValue<QObject*>(m_watchFolder)},
                          {QStringLiteral("windowClosing"), QVariant::fromValue<QObject*>(m_windowClosing)}},
                         &error);
        if (!window) {
            // m_window is still null here, so bringForward() must not be reached.
            emit failed(error);
            return;
        }
        m_window = window;
        connect(window, SIGNAL(quitRequested()), this, SIGNAL(quitRequested()));
        connect(window, &QQuickWindow::visibleChanged, this, [this, window] {
            if (window != m_window || window->isVisible())
                return;
            m_window = nullptr;
            // deleteLater(), not delete: this runs inside a signal of that very window.
            window->deleteLater();
            emit windowChanged();
        });
        emit windowChanged();
    }
    bringForward(*m_window);
}
