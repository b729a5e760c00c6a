/*
 * Passes a launcher's activation token through environment variables and raises the main window; a
 * token has to be adopted before the activation that is to present it.
 */
#include "platform/window_activation.h"

#include <QGuiApplication>
#include <QWindow>

namespace WindowActivation {

QString launchToken()
{
    const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

void adoptToken(const QString& token)
{
    // An empty token leaves the environment as it is, so a token already there is not wiped.
    if (token.isEmpty())
        return;
    // Qt's Wayland client presents XDG_ACTIVATION_TOKEN with the next activation request, which
    // lets a focus-stealing-prevention compositor accept it; X11 compositors read the startup id.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    else
        qputenv("DESKTOP_STARTUP_ID", token.toUtf8());
}

void bringToFront()
{
    QWindow* main = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Tool || type == Qt::SplashScreen)
            continue;
        // A window with a transient parent, such as a dialog, belongs to another window and is not
        // the main one.
        if (window->transientParent())
            continue;
        main = window;
        break;
    }
    if (!main)
        return;
    // Clears only the minimized bit, so a maximized window comes back maximized.
    if (main->windowStates() & Qt::WindowMinimized)
        main->setWindowStates(main->windowStates() & ~Qt::WindowMinimized);
    main->show();
    main->raise();
    main->requestActivate();
}

} // namespace WindowActivation
