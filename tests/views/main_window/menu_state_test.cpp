#include "model/views/main_window/menu_state.h"
#include "model/views/main_window/menu_state_presenter.h"

#include "tests/model/model_printers.h"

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
        EXPECT_EQ(state.removeEnabled, c.verify) << "removal needs what verifying needs";
    }
}

TEST(MenuStatePresenterTest, followsTheSelectedTransferMap)
{
    MenuStatePresenter menu;
    menu.setReady(true);
    menu.setTorrentCount(1);
    QSignalSpy changes(&menu, &MenuStatePresenter::stateChanged);
    EXPECT_EQ(menu.state().pauseTitle, "Resume Transfer");
    EXPECT_FALSE(menu.state().pauseEnabled);

    menu.setSelectedTorrent({{"torrentID", "a"}, {"isRunning", true}, {"progress", 0.1}});
    EXPECT_EQ(menu.pauseTitle(), "Pause Transfer");
    EXPECT_TRUE(menu.state().pauseEnabled);
    EXPECT_EQ(changes.count(), 1);

    menu.setSelectedTorrent({{"torrentID", "a"}, {"isRunning", true}, {"progress", 0.2}});
    EXPECT_EQ(changes.count(), 1) << "a new snapshot of the same state leaves the menu alone";

    menu.setSelectedTorrent({{"torrentID", "a"}, {"isRunning", false}});
    EXPECT_EQ(menu.state().pauseTitle, "Resume Transfer");
    menu.setSelectedTorrent({});
    EXPECT_FALSE(menu.state().revealEnabled);
    EXPECT_EQ(changes.count(), 3);
}
