/*
 * Checks the two rules that keep the list's selection on a visible row. movedSelection answers an
 * arrow key with the id to select, or nullopt when the key moves nothing, and keptSelection picks
 * the id to hold after the visible rows change. Both fall back to the first visible row when the
 * selected id is not among them.
 */
#include "model/views/main_window/selection_moves.h"

#include <gtest/gtest.h>

TEST(SelectionMovesTest, arrowKeys)
{
    const QStringList three = {"a", "b", "c"};
    struct Case { const char* tag; QStringList visible; QString selected; MoveDirection direction; std::optional<QString> next; };
    // Movement stops at the ends without wrapping, and still returns the current id there: down on
    // "c" gives "c". Nullopt is kept for an empty list and for the sideways keys.
    const QList<Case> cases = {
        {"down from nothing", three, "", MoveDirection::down, "a"},
        {"up from nothing", three, "", MoveDirection::up, "a"},
        {"down from hidden selection", three, "z", MoveDirection::down, "a"},
        {"up from hidden selection", three, "z", MoveDirection::up, "a"},
        {"down", three, "a", MoveDirection::down, "b"},
        {"up", three, "c", MoveDirection::up, "b"},
        {"down on the last row", three, "c", MoveDirection::down, "c"},
        {"up on the first row", three, "a", MoveDirection::up, "a"},
        {"empty list", {}, "", MoveDirection::down, std::nullopt},
        {"left", three, "b", MoveDirection::left, std::nullopt},
        {"right", three, "b", MoveDirection::right, std::nullopt},
        {"one row", {"a"}, "a", MoveDirection::down, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(movedSelection(c.visible, c.selected, c.direction), c.next);
    }
}

TEST(SelectionMovesTest, keptSelectionFallsBackToTheFirstVisible)
{
    struct Case { const char* tag; QStringList visible; QString selected; QString kept; };
    // With no visible rows the result is an empty id, even if something was selected before.
    const QList<Case> cases = {
        {"visible selection stays", {"a", "b"}, "b", "b"},
        {"hidden selection moves to the first", {"a", "b"}, "z", "a"},
        {"nothing selected selects the first", {"a", "b"}, "", "a"},
        {"nothing visible clears", {}, "a", ""},
        {"nothing at all", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(keptSelection(c.visible, c.selected), c.kept);
    }
}
