#pragma once

#include <QString>

// What closing the main window does. Kelvor keeps running for its transfers; where the desktop
// shows no tray, nothing would remind the user of that, so the first such close says it, and a
// close with nothing running simply quits. "Quit when the window is closed" always quits.
enum class CloseOutcome { keepRunning, keepRunningAndSay, quit };

CloseOutcome closeOutcome(bool quitWhenClosed, bool trayShown, int runningTransfers, bool alreadySaid);

// "Kelvor keeps seeding 12 transfers in the background. Open it again from your applications."
QString keptRunningText(int runningTransfers);
