// Clicks with and without Ctrl and Shift, and Ctrl+A, on the shown rows; and the list's selection
// following the store's selected transfer and the rows that stay visible.
#include "model/views/main_window/list_selection.h"
#include "model/views/main_window/selection_texts.h"
#include "model/views/main_window/tag_input.h"
#include "model/views/main_window/visible_transfers_model.h"

#include <gtest/gtest.h>

namespace {

// The display order that ranges are measured in: extending from "b" to "d" takes in "c" because it
// lies between them here.
const QStringList kShown = {"a", "b", "c", "d", "e"};

// Writes a selection as its ids in shown order, then "@" and the anchor, so "bcd@b" means three
// rows with the anchor on b. Going through selectedInOrder makes the result independent of the
// order of the clicks.
QString idsOf(const ListSelection& selection)
{
    return selectedInOrder(kShown, selection).join("") + "@" + selection.anchor;
}

} // namespace

TEST(ListSelectionTest, clicksWithModifiersChooseRows)
{
    ListSelection selection = onlySelection("b");
    EXPECT_EQ(idsOf(selection), "b@b");
    selection = extendedSelection(kShown, selection, "d");
    EXPECT_EQ(idsOf(selection), "bcd@b");
    // Shift again from the same anchor replaces the range, upwards too.
    selection = extendedSelection(kShown, selection, "a");
    EXPECT_EQ(idsOf(selection), "ab@b");
    // Toggling moves the anchor to the clicked row, even when the click deselects it: removing "a"
    // below leaves "be" selected with the anchor on a. The next extension therefore runs from a to
    // c and replaces both b and e.
    selection = toggledSelection(selection, "e");
    EXPECT_EQ(idsOf(selection), "abe@e");
    selection = toggledSelection(selection, "a");
    EXPECT_EQ(idsOf(selection), "be@a");
    selection = extendedSelection(kShown, selection, "c");
    EXPECT_EQ(idsOf(selection), "abc@a");
    // Selecting everything keeps the anchor, so a later extension would still start from a.
    EXPECT_EQ(idsOf(everySelected(kShown, selection)), "abcde@a");
    // The anchor a is not among the visible rows, so it is cleared along with the hidden ids.
    EXPECT_EQ(idsOf(visibleSelection({"b", "d"}, everySelected(kShown, selection))), "bd@");
    // Shift without an anchor in sight picks the row alone.
    EXPECT_EQ(idsOf(extendedSelection(kShown, {{"x"}, "x"}, "c")), "c@c");
}

TEST(ListSelectionTest, theListSummarisesSeveralRowsAndDropsThoseFilteredOut)
{
    QList<TorrentSnapshot> torrents;
    for (int n = 0; n < 4; ++n) {
        TorrentSnapshot torrent;
        torrent.id = QString::number(n);
        // Ids 1 and 3 are named "odd", 0 and 2 "even", which lets the query below hide exactly
        // half of the selected rows.
        torrent.name = n % 2 ? "odd" : "even";
        torrent.totalBytes = 1'000'000;
        torrent.downloadRate = 1000;
        torrent.uploadRate = n * 1000;
        torrents.append(torrent);
    }
    VisibleTransfersModel model;
    model.setTorrents(torrents);
    model.selectAll();
    EXPECT_EQ(model.selectionCount(), 4);
    EXPECT_EQ(model.selectionTitle(), "4 transfers selected");
    EXPECT_EQ(model.selectionSummary(), selectionSummary(torrents));
    EXPECT_TRUE(model.data(model.index(2), VisibleTransfersModel::SelectedRole).toBool());
    // Hidden rows leave the selection itself, not just the view, so selectedIDs shrinks from four
    // to two.
    model.setQuery("odd");
    EXPECT_EQ(model.selectedIDs(), QStringList({"1", "3"}));
    // With both modifiers off, a click replaces the selection instead of adding to it.
    model.clickRow("3", false, false);
    EXPECT_EQ(model.selectedIDs(), QStringList({"3"}));
}

TEST(TagInputTest, namesAreSplitAndTheLastOneCompleted)
{
    // Names are trimmed, and empty ones and repeats are dropped. The comparison is case-sensitive,
    // so "Iso" stays beside "iso".
    EXPECT_EQ(parsedTags(" linux, iso,, linux ,Iso "), QStringList({"linux", "iso", "Iso"}));
    const QStringList known = {"iso", "isolated", "linux", "Music"};
    // Only the part after the last comma is completed, ignoring case, so "mu" finds "Music". A
    // name already typed in full is not offered again: "iso, is" leaves just "isolated". An empty
    // last part offers nothing.
    const struct {
        const char* typed;
        QStringList completions;
    } cases[] = {
        {"", {}},
        {"is", {"iso", "isolated"}},
        {"iso, is", {"isolated"}},
        {"linux, mu", {"Music"}},
        {"iso", {"isolated"}},
        {"linux, ", {}},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(tagCompletions(known, testCase.typed), testCase.completions) << testCase.typed;
    // The choice replaces the unfinished last name, and the added ", " leaves the text ready for
    // another.
    EXPECT_EQ(completedTagText("linux, is", "iso"), "linux, iso, ");
    EXPECT_EQ(completedTagText("li", "linux"), "linux, ");
}
