/*
 * Tests the reasons to quit or to stay in order of precedence, so the first that matches decides.
 */
#include "model/window_closing.h"

#include <QCoreApplication>

CloseOutcome closeOutcome(bool quitWhenClosed, bool trayShown, int runningTransfers, bool alreadySaid)
{
    if (quitWhenClosed)
        return CloseOutcome::quit;
    if (trayShown)
        return CloseOutcome::keepRunning;
    if (runningTransfers == 0)
        return CloseOutcome::quit;
    return alreadySaid ? CloseOutcome::keepRunning : CloseOutcome::keepRunningAndSay;
}

QString keptRunningText(int runningTransfers)
{
    // %Ln becomes the count in the locale's own number format, and the count also picks the plural
    // form of the translation.
    return QCoreApplication::translate(
        "WindowClosing", "Kelvor keeps seeding %Ln transfer(s) in the background. Open it again from your applications.",
        nullptr, runningTransfers);
}
