/*
 * Checks summaryPosition, which turns a pointer position, a window size and an available area into
 * the window's top left corner. The cases cover each side of the screen, pointers outside the
 * area, a window too tall for it and a missing area.
 */
#include "ui/tray/summary_placement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct PlacementCase {
    const char* what;
    QPoint pointer;
    QPoint expected;
};

}   // namespace

TEST(SummaryPlacement, opensTowardTheMiddleAndStaysOnTheScreen)
{
    // A 1280 × 800 screen whose panel takes the top 30 pixels; the summary is 324 × 200.
    const QRect available(0, 30, 1280, 770);
    const QSize window(324, 200);
    // Opening leftward gives x = 1200 - 324 = 876, opening upward y = 790 - 200 = 590. Beyond the
    // right edge x stops at 1280 - 324 = 956.
    const PlacementCase cases[] = {
        {"panel at the top right: below and to the left", {1200, 31}, {876, 31}},
        {"panel at the top left: below and to the right", {40, 31}, {40, 31}},
        {"panel at the bottom right: above and to the left", {1200, 790}, {876, 590}},
        {"pointer in the corner: held inside", {1279, 799}, {955, 599}},
        {"pointer above the available area: moved into it", {600, 5}, {600, 30}},
        {"pointer beyond the right edge: held inside", {1500, 400}, {956, 400}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(summaryPosition(c.pointer, window, available), c.expected);
    }
}

TEST(SummaryPlacement, aWindowTallerThanTheAreaKeepsItsTopInside)
{
    // Opening upward from 700 would put the top at 700 - 900 = -200, so it is held at 0.
    EXPECT_EQ(summaryPosition({100, 700}, {324, 900}, QRect(0, 0, 1280, 800)), QPoint(100, 0));
}

TEST(SummaryPlacement, withoutAnAreaItOpensAtThePointer)
{
    EXPECT_EQ(summaryPosition({100, 700}, {324, 200}, QRect()), QPoint(100, 700));
}
