#pragma once

#include <QString>
#include <QVariantMap>

class QQmlComponent;
class QQuickWindow;

// The windows the application makes of its QML files: the main window, the preferences and the
// download summary.

// The top-level window `component` makes, with `properties` set before its bindings first run.
// None when the component did not load or makes something other than a window; `error` then
// holds the component's errors.
QQuickWindow* createWindow(QQmlComponent& component, const QVariantMap& properties, QString* error);

// Shows `window` above the others and asks for the keyboard focus.
void bringForward(QQuickWindow& window);
