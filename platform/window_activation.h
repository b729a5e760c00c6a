#pragma once

#include <QString>

// Bringing the application's window to the front.
namespace WindowActivation {
// The token the launcher gave this process, if any: XDG_ACTIVATION_TOKEN (Wayland), else
// DESKTOP_STARTUP_ID (X11).
QString launchToken();

// Makes `token` (from a second launch) the one the next activation presents to the compositor.
void adoptToken(const QString& token);

// Shows, raises and activates the application's main window (the first top-level window that is
// not a popup or tool window).
void bringToFront();
} // namespace WindowActivation
