/*
 * Pins the exact wording the main window shows: the subtitle's counts, the toolbar and menu labels
 * with their symbols, and the removal message. The texts come from plain functions of their
 * arguments, so no window is built and a snapshot needs only the fields a text reads.
 */
#include "model/views/main_window/main_window_texts.h"

#include <gtest/gtest.h>

namespace {

QList<TorrentSnapshot> transfers(const QList<TorrentState>& states)
{
    QList<TorrentSnapshot> list;
    for (const TorrentState state : states) {
        TorrentSnapshot t;
        // The size is read before the append, so ids run 0, 1, 2 and stay distinct.
        t.id = QString::number(list.size());
        t.state = state;
        list.append(t);
    }
    return list;
}

}   // namespace

TEST(MainWindowTextsTest, subtitleCountsOverAllTransfers)
{
    using S = TorrentState;
    struct Case { QList<TorrentState> states; QString subtitle; };
    // The general sentence belongs to an empty list alone; a list with nothing running still shows
    // two zeros. Metadata and checking count towards neither number, so seven transfers give 3 and
    // 3 only because the repeated states are two downloading...
    const QList<Case> cases = {
        {{}, "Your transfers, at a glance"},
        {{S::downloading, S::downloading, S::metadata, S::checking, S::seeding, S::seeding, S::seeding},
         "3 downloading · 3 seeding"},
        {{S::paused, S::error, S::queued, S::checking}, "0 downloading · 0 seeding"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subtitle.toStdString());
        EXPECT_EQ(windowSubtitle(transfers(c.states)), c.subtitle);
    }
}

TEST(MainWindowTextsTest, toolbarAndMenuTexts)
{
    // The argument picks the action on offer: true offers pausing, false resuming. Symbol and
    // label are checked in pairs because they must agree.
    EXPECT_EQ(pauseAllSymbol(true), "pause");
    EXPECT_EQ(pauseAllLabel(true), "Pause all transfers");
    EXPECT_EQ(pauseAllSymbol(false), "play");
    EXPECT_EQ(pauseAllLabel(false), "Resume all transfers");
    EXPECT_EQ(detailsSymbol(true), "rectangle.bottomthird.inset.filled");
    EXPECT_EQ(detailsHelp(true), "Hide details (Ctrl+I)");
    EXPECT_EQ(detailsLabel(false), "Show details");
    EXPECT_EQ(detailsSymbol(false), "rectangle.bottomthird.inset");
    TorrentSnapshot t;
    t.state = TorrentState::error;
    // A failed transfer counts as stopped and offers Resume, while a queued one counts as active
    // and offers Pause.
    EXPECT_EQ(contextPauseText(t), "Resume");
    t.state = TorrentState::queued;
    EXPECT_EQ(contextPauseText(t), "Pause");
    EXPECT_EQ(removalMessage("Big Buck"),
              "“Big Buck” will be removed from Kelvor. Your downloaded files will stay on disk.");
    // Giving a file count adds the choice between keeping and trashing the files. One file takes
    // the singular, and sizes use steps of 1,000, so 2,700,000 bytes read 2.7 MB.
    EXPECT_EQ(removalMessage("Album", 1, 2'700'000),
              "“Album” will be removed from Kelvor. Remove keeps its 1 file (2.7 MB) on disk; Remove and Delete "
              "Files moves them to the trash.");
    EXPECT_EQ(removalMessage("Album", 1234, 2'700'000'000),
              "“Album” will be removed from Kelvor. Remove keeps its 1,234 files (2.7 GB) on disk; Remove and "
              "Delete Files moves them to the trash.");
}
