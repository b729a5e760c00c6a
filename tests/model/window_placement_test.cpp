/*
 * Checks where the window opens: a key for the arrangement of screens, the geometry of a first
 * start, and whether a saved frame can be used again. All of it is computed from plain rectangles,
 * so no real screen is needed.
 */
#include "model/window_placement.h"

#include "model_printers.h"

#include <gtest/gtest.h>

namespace {

const QSize minimum(650, 420);
const QRect laptop(0, 0, 1366, 860);
const QRect desk(1366, 0, 1920, 1080);

}   // namespace

TEST(WindowPlacementTest, eachArrangementOfScreensHasItsOwnKey)
{
    EXPECT_EQ(screenSetupKey({laptop}), "1366x860+0+0");
    // The order in which screens are listed must not matter, or a saved place would be lost.
    EXPECT_EQ(screenSetupKey({laptop, desk}), screenSetupKey({desk, laptop}));
    EXPECT_NE(screenSetupKey({laptop, desk}), screenSetupKey({laptop}));
    EXPECT_EQ(screenSetupKey({QRect(-1920, -200, 1920, 1080)}), "1920x1080-1920-200");
}

TEST(WindowPlacementTest, theFirstStartSuitsTheScreen)
{
    // Three quarters of the screen, centred: 1366x860 gives 1024x645 at x = (1366 - 1024) / 2 =
    // 171. The given size is the lower bound and the screen the upper one, so 700x500 is filled
    // entirely.
    EXPECT_EQ(firstWindowGeometry(laptop, QSize(790, 550)), QRect(171, 107, 1024, 645));
    EXPECT_EQ(firstWindowGeometry(QRect(0, 0, 800, 600), QSize(790, 550)), QRect(5, 25, 790, 550));
    EXPECT_EQ(firstWindowGeometry(QRect(0, 0, 700, 500), QSize(790, 550)), QRect(0, 0, 700, 500));
    EXPECT_EQ(firstWindowGeometry(desk, QSize(790, 550)), QRect(1606, 135, 1440, 810));
}

TEST(WindowPlacementTest, aSavedFrameIsRestoredOnlyWhereItCanBeGrabbed)
{
    struct Case {
        const char* name;
        QRect saved;
        QList<QRect> screens;
        std::optional<QRect> restored;
    };
    // A frame partly off the side is moved, not dropped: 1366 - 900 = 466.
    const QList<Case> cases = {
        {"where it was", QRect(100, 50, 900, 600), {laptop}, QRect(100, 50, 900, 600)},
        {"on the second screen", QRect(1500, 100, 1200, 800), {laptop, desk}, QRect(1500, 100, 1200, 800)},
        {"second screen gone", QRect(1500, 100, 1200, 800), {laptop}, std::nullopt},
        {"title bar above the screen", QRect(100, -200, 900, 600), {laptop}, std::nullopt},
        {"half off to the right: moved in", QRect(1200, 50, 900, 600), {laptop}, QRect(466, 50, 900, 600)},
        {"larger than the screen: made to fit", QRect(0, 0, 2000, 1400), {laptop}, QRect(0, 0, 1366, 860)},
        {"no frame", QRect(), {laptop}, std::nullopt},
        {"a sliver", QRect(10, 10, 40, 30), {laptop}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restoredWindowGeometry(c.saved, c.screens, minimum), c.restored);
    }
}
