/*
 * Pins what closing the window does, as a decision made from four plain values, and the text shown
 * when transfers go on without it.
 */
#include "model/window_closing.h"

#include <gtest/gtest.h>

TEST(WindowClosingTest, withoutATrayTheFirstCloseSaysKelvorRunsOnAndAnIdleOneQuits)
{
    struct Case {
        const char* name;
        bool quitWhenClosed;
        bool tray;
        int running;
        bool said;
        CloseOutcome outcome;
    };
    // The preference to quit outranks everything else. Next, a tray keeps the program running even
    // with nothing to do. Without one, 0 running transfers quit, and otherwise the notice is given
    // once.
    const Case cases[] = {
        {"the preference", true, true, 3, false, CloseOutcome::quit},
        {"a tray shows Kelvor runs on", false, true, 3, false, CloseOutcome::keepRunning},
        {"a tray, nothing running", false, true, 0, false, CloseOutcome::keepRunning},
        {"no tray, first close", false, false, 12, false, CloseOutcome::keepRunningAndSay},
        {"no tray, said once", false, false, 12, true, CloseOutcome::keepRunning},
        {"no tray, nothing running", false, false, 0, false, CloseOutcome::quit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(closeOutcome(c.quitWhenClosed, c.tray, c.running, c.said), c.outcome);
    }
    EXPECT_EQ(keptRunningText(12),
              "Kelvor keeps seeding 12 transfers in the background. Open it again from your applications.");
}
