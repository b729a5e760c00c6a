// Which changes between snapshots count as a download finishing.
#include "model/store/completion_notifier.h"
#include "platform/preference_writer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using State = TorrentState;

// One transfer's look in one snapshot; absent (nullopt state) means it is not in the list.
struct Look {
    std::optional<State> state;
    double progress = 0;
    qint64 downloaded = 0;
    bool recheckBefore = false; // a recheck is asked for just before this snapshot
    bool addedBefore = false;   // the user's add of it succeeded just before this snapshot
    bool addedAfter = false;    // ... just after it
};

// The look must have a state, which is dereferenced unchecked; a look without one has to become an
// empty list instead. Id and name are fixed, so successive looks are the same transfer to the
// notifier.
TorrentSnapshot transfer(const Look& look)
{
    TorrentSnapshot torrent;
    torrent.id = QStringLiteral("a");
    torrent.name = QStringLiteral("Alpha");
    torrent.state = *look.state;
    torrent.progress = look.progress;
    torrent.downloadedBytes = look.downloaded;
    return torrent;
}

} // namespace

// Each case plays its looks in order into a notifier of its own and counts the signals. What
// matters is the way to the last look, not the look itself: seeding after downloading is
// announced, while seeding after a check or a restored start is not.
TEST(CompletionNotifierTest, announcesOnlyDownloadsThatFinishWhileWatched)
{
    struct Case {
        const char* name;
        std::vector<Look> looks;
        int announcements;
    };
    // The looks are filled by position, so the fourth to sixth values are recheckBefore,
    // addedBefore and addedAfter; reordering the fields would change the cases without an error
    // where the types still fit. In the recheck case with a real finish, the transfer is seen
    // downloading again at 0.6 after its check, so its seeding counts once. With more files
    // chosen, progress falls from 1 to 0.8 and the second finish counts again, which makes 2.
    const std::vector<Case> cases = {
        {"downloading, then seeding", {{State::downloading, 0.5}, {State::seeding, 1, 10}}, 1},
        {"file list, downloading, seeding", {{State::metadata}, {State::downloading, 0.2}, {State::seeding, 1, 5}}, 1},
        {"paused part-way, resumed, finished", {{State::paused, 0.4}, {State::downloading, 0.6}, {State::seeding, 1, 5}}, 1},
        {"seeding stays seeding", {{State::downloading, 0.5}, {State::seeding, 1, 5}, {State::seeding, 1, 5}}, 1},
        {"restored complete", {{State::seeding, 1, 100}, {State::seeding, 1, 100}}, 0},
        {"restored complete after its check", {{State::checking, 1}, {State::seeding, 1, 100}}, 0},
        {"restored paused and complete, resumed", {{State::paused, 1, 100}, {State::seeding, 1, 100}}, 0},
        {"check of a part-way download finds everything", {{State::downloading, 0.5}, {State::checking, 0.5}, {State::seeding, 1, 5}}, 0},
        {"recheck asked for, finished at once", {{State::downloading, 0.5}, {State::seeding, 1, 5, true}}, 0},
        {"recheck, then a real finish", {{State::downloading, 0.5}, {State::checking, 0.5, 0, true}, {State::downloading, 0.6}, {State::seeding, 1, 5}}, 1},
        {"added later, finished before the first look", {{std::nullopt}, {State::seeding, 1, 500, false, true}}, 1},
        {"added, first listed before the add's answer, finished", {{std::nullopt}, {State::seeding, 1, 500, false, false, true}}, 1},
        {"restored or imported later, complete", {{std::nullopt}, {State::seeding, 1, 500}, {State::seeding, 1, 500}}, 0},
        {"added later with its data on disk", {{std::nullopt}, {State::seeding, 1, 0}}, 0},
        {"removed while downloading, added back complete", {{State::downloading, 0.5}, {std::nullopt}, {State::checking, 1}, {State::seeding, 1, 0}}, 0},
        {"more files chosen after it finished", {{State::downloading, 0.5}, {State::seeding, 1, 5}, {State::downloading, 0.8}, {State::seeding, 1, 9}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New settings for each case, so that no preference or remembered transfer carries over
        // from the one before.
        QTemporaryDir folder;
        QSettings settings(folder.filePath("preferences.conf"), QSettings::IniFormat);
        PreferenceWriter writer(settings);
        CompletionNotifier notifier(settings, writer);
        QSignalSpy finished(&notifier, &CompletionNotifier::transferFinished);
        for (const Look& look : c.looks) {
            // Requests and adds are reported around the snapshot in the order the look asks for,
            // because the add's answer may come before or after the list first shows the transfer.
            if (look.recheckBefore)
                notifier.recheckRequested(QStringLiteral("a"));
            if (look.addedBefore)
                notifier.addedInThisRun(QStringLiteral("a"));
            notifier.observe(look.state ? QList<TorrentSnapshot>{transfer(look)} : QList<TorrentSnapshot>{});
            if (look.addedAfter)
                notifier.addedInThisRun(QStringLiteral("a"));
        }
        // Stops the test on a wrong count, as the lines below index the first signal and need it
        // to exist.
        ASSERT_EQ(finished.count(), c.announcements);
        if (c.announcements > 0) {
            EXPECT_EQ(finished[0][0].toString(), "a");
            EXPECT_EQ(finished[0][1].toString(), "Alpha");
        }
    }
}

TEST(CompletionNotifierTest, thePreferenceSilencesAnnouncementsAndIsKept)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("preferences.conf");
    {
        QSettings settings(file, QSettings::IniFormat);
        PreferenceWriter writer(settings); // on disk when it goes
        CompletionNotifier notifier(settings, writer);
        EXPECT_TRUE(notifier.enabled());
        QSignalSpy finished(&notifier, &CompletionNotifier::transferFinished);
        notifier.setEnabled(false);
        // The same two looks give one announcement in the table above, so the silence here comes
        // from the preference.
        notifier.observe({transfer({State::downloading, 0.5})});
        notifier.observe({transfer({State::seeding, 1, 5})});
        EXPECT_EQ(finished.count(), 0);
    }
    // Opened only after the block has ended: the writer puts the preference on disk when it is
    // destroyed, and the notifier that uses it goes first.
    QSettings reread(file, QSettings::IniFormat);
    // Reads the key itself, so renaming it, which would lose a choice already saved, fails here.
    EXPECT_FALSE(reread.value("notifyWhenFinished").toBool());
    PreferenceWriter rereadWriter(reread);
    CompletionNotifier again(reread, rereadWriter);
    EXPECT_FALSE(again.enabled());
}

// A hold for space is told once when it begins, and again only after it ended.
TEST(CompletionNotifierTest, announcesEachHoldForSpaceOnceWhenItBegins)
{
    QTemporaryDir folder;
    QSettings settings(folder.filePath("preferences.conf"), QSettings::IniFormat);
    PreferenceWriter writer(settings);
    CompletionNotifier notifier(settings, writer);
    QSignalSpy held(&notifier, &CompletionNotifier::transferHeldForSpace);
    // Only the flag changes between snapshots. It rises at the second and the fifth, and the third
    // merely repeats it, so 2 signals are expected.
    for (const bool heldNow : {false, true, true, false, true}) {
        TorrentSnapshot torrent = transfer({State::paused, 0.3});
        torrent.heldForSpace = heldNow;
        notifier.observe({torrent});
    }
    ASSERT_EQ(held.count(), 2);
    EXPECT_EQ(held[0][0].toString(), "a");
    EXPECT_EQ(held[0][1].toString(), "Alpha");
}
