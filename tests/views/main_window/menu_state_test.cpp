/*
 * Checks the menu's titles and enabled states at two levels. The first test gives menuState fixed
 * inputs and reads back the whole state. The second drives a MenuStatePresenter from a feed and
 * counts its stateChanged signals, so that the menu is refreshed when the selected transfer's
 * state changes and left alone otherwise.
 */
#include "model/views/main_window/menu_state.h"
#include "model/views/main_window/menu_state_presenter.h"

#include "tests/model/model_printers.h"
#include "tests/views/transfer_list_feed.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(MenuStateTest, titlesAndEnabledStatesFollowTheStore)
{
    struct Case {
        const char* name;
        MenuInputs inputs;
        QString pauseTitle;
        bool pause;
        QString pauseAllTitle;
        bool pauseAll;
        bool reveal;
        bool verify;
    };
    // The last two running cases differ only in the final input: turning it off disables pausing,
    // pausing all and verifying, but showing the files stays possible. With nothing selected the
    // title falls back to "Resume Transfer", disabled.
    const QList<Case> cases = {
        {"nothing selected", {std::nullopt, true, 3, true}, "Resume Transfer", false, "Pause All Transfers", true,
         false, false},
        {"no transfers", {std::nullopt, false, 0, true}, "Resume Transfer", false, "Resume All Transfers", false,
         false, false},
        {"running transfer selected", {true, true, 2, true}, "Pause Transfer", true, "Pause All Transfers", true,
         true, true},
        {"paused transfer selected", {false, false, 2, true}, "Resume Transfer", true, "Resume All Transfers", true,
         true, true},
        {"engine starting", {true, true, 2, false}, "Pause Transfer", false, "Pause All Transfers", false, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MenuState state = menuState(c.inputs);
        EXPECT_EQ(state.pauseTitle, c.pauseTitle);
        EXPECT_EQ(state.pauseEnabled, c.pause);
        EXPECT_EQ(state.pauseAllTitle, c.pauseAllTitle);
        EXPECT_EQ(state.pauseAllEnabled, c.pauseAll);
        EXPECT_EQ(state.revealTitle, "Show in File Manager");
        EXPECT_EQ(state.revealEnabled, c.reveal);
        EXPECT_EQ(state.verifyTitle, "Verify Downloaded Files");
        EXPECT_EQ(state.verifyEnabled, c.verify);
        EXPECT_EQ(state.removeTitle, "Remove Transfer…");
        // Removal has no column of its own; it is held to the same expectation as verifying.
        EXPECT_EQ(state.removeEnabled, c.verify) << "removal needs what verifying needs";
    }
}

TEST(MenuStatePresenterTest, followsTheSelectedTransferInTheFeed)
{
    const auto transfer = [](const QString& id, TorrentState state, double progress) {
        TorrentSnapshot torrent;
        torrent.id = id;
        torrent.state = state;
        torrent.progress = progress;
        return torrent;
    };
    TransferListFeed feed;
    feed.publish({transfer("a", TorrentState::downloading, 0.1), transfer("b", TorrentState::paused, 0.5)});
    MenuStatePresenter menu;
    menu.setReady(true);
    menu.setTorrentCount(2);
    menu.setFeed(&feed);
    // Attached after the setup calls, so their signals are not counted and the totals below start
    // from zero.
    QSignalSpy changes(&menu, &MenuStatePresenter::stateChanged);
    EXPECT_EQ(menu.state().pauseTitle, "Resume Transfer");
    EXPECT_FALSE(menu.state().pauseEnabled);

    menu.setSelectedID("a");
    EXPECT_EQ(menu.pauseTitle(), "Pause Transfer");
    EXPECT_TRUE(menu.state().pauseEnabled);
    EXPECT_EQ(changes.count(), 1);

    // Only the progress moves, 0.1 to 0.2, and no menu text or enabled state depends on it.
    feed.change({transfer("a", TorrentState::downloading, 0.2)});
    EXPECT_EQ(changes.count(), 1) << "a new poll of the same state leaves the menu alone";
    feed.change({transfer("b", TorrentState::downloading, 0.5)});
    EXPECT_EQ(changes.count(), 1) << "another transfer's change is not the selection's";

    feed.change({transfer("a", TorrentState::paused, 0.2)});
    EXPECT_EQ(menu.state().pauseTitle, "Resume Transfer");
    // Publishing replaces the whole list, whereas change passes only the altered transfers.
    // Leaving "a" out is what makes the selected transfer disappear.
    feed.publish({transfer("b", TorrentState::downloading, 0.5)});
    EXPECT_FALSE(menu.state().revealEnabled) << "the selected transfer went";
    // One signal each for selecting "a", for its pause and for its disappearance.
    EXPECT_EQ(changes.count(), 3);
}
