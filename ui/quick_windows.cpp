#include "ui/quick_windows.h"

#include <QQmlComponent>
#include <QQuickWindow>

QQuickWindow* createWindow(QQmlComponent& component, const QVariantMap& properties, QString* error)
{
    if (!component.isReady()) {
        *error = component.errorString();
        return nullptr;
    }
    QObject* made = component.createWithInitialProperties(properties);
    auto* window = qobject_cast<QQuickWindow*>(made);
    if (!window) {
        delete made;
        *error = component.errorString();
    }
    return window;
}

void bringForward(QQuickWindow& window)
{
    // A window about to appear maximized stays so: show() would make it a normal one.
    if (!window.isVisible() && window.windowStates().testFlag(Qt::WindowMaximized))
        window.setVisible(true);
    else
        window.show();
    window.raise();
    window.requestActivate();
}
