/*
 * Tries positionOverOwner() on a table of owner rectangles and window sizes against one fixed
 * screen area, with no real windows involved.
 */
#include "ui/window_placement.h"

#include <gtest/gtest.h>

namespace {

struct OwnerCase {
    const char* what;
    QRect owner;
    QSize window;
    QPoint expected;
};

} // namespace

TEST(WindowPlacement, centredOverTheOwnerAndKeptOnItsScreen)
{
    // A 1280 × 720 screen whose panel takes the top 30 pixels.
    const QRect available(0, 30, 1280, 690);
    // Second row: centring gives x = 900 + (400 - 760) / 2 = 720, and the last x that fits is 1280
    // - 760 = 520.
    const OwnerCase cases[] = {
        {"owner in the middle: centred", {240, 130, 800, 500}, {600, 420}, {340, 170}},
        {"owner at the right edge: moved back onto the screen", {900, 100, 400, 400}, {760, 520}, {520, 40}},
        {"owner half above the screen: below the panel", {100, -300, 600, 400}, {600, 420}, {100, 30}},
        {"window taller than the screen: its top inside", {0, 30, 1280, 690}, {760, 900}, {260, 30}},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(positionOverOwner(c.owner, c.window, available), c.expected);
    }
}
