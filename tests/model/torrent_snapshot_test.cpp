/*
 * Pins the texts, the running flag, the raw state names and the equality of transfer snapshots,
 * with no engine behind them. Small helpers build a snapshot in memory and the tests hand it
 * straight to the free functions under test. The rules for texts and states are kept as tables
 * walked by one loop, so a new rule is usually one more row. Expected texts are compared in full,
 * punctuation included.
 */
#include "model/torrent_snapshot.h"

#include "model_printers.h"

#include <gtest/gtest.h>

namespace {

// Fixed rather than taken from the system, so that "2.5 MB/s" keeps its decimal point on a machine
// set to another language.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The id is the same in each result, so two snapshots differ only in what a test changes. Fields
// not set here keep their defaults, and with both upload figures at zero a seeding transfer reads
// as waiting for peers.
TorrentSnapshot transfer(TorrentState state, qint64 uploadPeers = 0, qint64 uploadRate = 0)
{
    TorrentSnapshot t;
    t.id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    t.state = state;
    t.uploadPeers = uploadPeers;
    t.uploadRate = uploadRate;
    return t;
}

// A met goal is reported on a paused transfer, where its text replaces "Paused". The default goal,
// the one that reads "Never stop", counts as nothing met and leaves "Paused" standing.
TorrentSnapshot goalMet(const SeedingGoal& goal)
{
    TorrentSnapshot t = transfer(TorrentState::paused);
    t.seedGoalMet = goal;
    return t;
}

TorrentSnapshot queuedAt(qint64 place)
{
    TorrentSnapshot t = transfer(TorrentState::queued);
    t.queuePlace = place;
    return t;
}

} // namespace

TEST(TorrentSnapshotTest, seedingGoalTexts)
{
    struct Case {
        SeedingGoal goal;
        QString text;
    };
    // Minutes are split into days, hours and minutes, and parts that are zero are left out: 7 *
    // 1440 + 5 gives 7 days, no hours and 5 min. A goal of 0 minutes has no other part to show, so
    // it keeps "0 min".
    const QList<Case> cases = {
        {SeedingGoal{}, "Never stop"},
        {SeedingGoal{SeedingGoal::Kind::ratio, 1.5, 0}, "Ratio 1.50"},
        {SeedingGoal{SeedingGoal::Kind::ratio, 10, 0}, "Ratio 10.00"},
        {SeedingGoal{SeedingGoal::Kind::time, 0, 0}, "Seed for 0 min"},
        {SeedingGoal{SeedingGoal::Kind::time, 0, 45}, "Seed for 45 min"},
        {SeedingGoal{SeedingGoal::Kind::time, 0, 120}, "Seed for 2 h"},
        {SeedingGoal{SeedingGoal::Kind::time, 0, 1440}, "Seed for 1 day"},
        {SeedingGoal{SeedingGoal::Kind::time, 0, 7 * 1440 + 5}, "Seed for 7 days 5 min"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(seedingGoalText(c.goal), c.text);
    }
}

TEST(TorrentSnapshotTest, statusAndActivityTextsFollowStateAndUploads)
{
    struct Case {
        TorrentSnapshot torrent;
        QString status;
        QString activity;
    };
    // Uploading needs both a peer and a rate above zero: 1 peer at 0 B/s and 0 peers at 10 B/s
    // both read as waiting. Only then do the two texts differ, as activityText() adds the rate. An
    // error hides the upload figures altogether.
    const QList<Case> cases = {
        {transfer(TorrentState::downloading, 3, 500), "Downloading", "Downloading"},
        {transfer(TorrentState::seeding, 1, 0), "Seeding · Waiting for peers", "Seeding · Waiting for peers"},
        {transfer(TorrentState::seeding, 0, 10), "Seeding · Waiting for peers", "Seeding · Waiting for peers"},
        {transfer(TorrentState::seeding, 1, 10), "Seeding · Uploading to 1 peer", "Seeding · Uploading to 1 peer · ↑ 10 B/s"},
        {transfer(TorrentState::seeding, 2, 350'000), "Seeding · Uploading to 2 peers",
         "Seeding · Uploading to 2 peers · ↑ 350 KB/s"},
        {transfer(TorrentState::seeding, 1234, 2'500'000), "Seeding · Uploading to 1234 peers",
         "Seeding · Uploading to 1234 peers · ↑ 2.5 MB/s"},
        {transfer(TorrentState::paused), "Paused", "Paused"},
        {transfer(TorrentState::checking), "Checking files", "Checking files"},
        {transfer(TorrentState::metadata), "Finding metadata", "Finding metadata"},
        {transfer(TorrentState::queued), "Queued", "Queued"},
        {transfer(TorrentState::error, 2, 100), "Needs attention", "Needs attention"},
        {[] {
             // Moving takes the place of the state's own text, for seeding here and for
             // downloading below.
             TorrentSnapshot moving = transfer(TorrentState::seeding);
             moving.moving = true;
             return moving;
         }(),
         "Moving…", "Moving…"},
        {[] {
             TorrentSnapshot moving = transfer(TorrentState::downloading);
             moving.moving = true;
             // Cut off, not rounded: 0.459 is shown as 45%. The row before leaves the progress
             // unset and gets no number.
             moving.moveProgress = 0.459;
             return moving;
         }(),
         "Moving… 45%", "Moving… 45%"},
        {[] {
             TorrentSnapshot held = transfer(TorrentState::paused);
             held.heldForSpace = true;
             return held;
         }(),
         "Paused · The disk is almost full", "Paused · The disk is almost full"},
        {goalMet(SeedingGoal{SeedingGoal::Kind::ratio, 2, 0}), "Seeding goal reached · Ratio 2.00",
         "Seeding goal reached · Ratio 2.00"},
        {goalMet(SeedingGoal{SeedingGoal::Kind::time, 0, 1530}), "Seeding goal reached · Seed for 1 day 1 h 30 min",
         "Seeding goal reached · Seed for 1 day 1 h 30 min"},
        {goalMet(SeedingGoal{}), "Paused", "Paused"},
        {queuedAt(2), "Queued · Position 2", "Queued · Position 2"},
    };
    for (const Case& c : cases) {
        // Several rows share a status, so the peer count helps to tell them apart in a failure.
        SCOPED_TRACE(c.status.toStdString() + " / " + std::to_string(c.torrent.uploadPeers) + " peers");
        EXPECT_EQ(statusText(c.torrent), c.status);
        EXPECT_EQ(activityText(c.torrent, english), c.activity);
    }
}

TEST(TorrentSnapshotTest, onlyPausedAndFailedTransfersAreNotRunning)
{
    // Running here means not stopped: a queued transfer still waiting for its turn counts too.
    const QList<std::pair<TorrentState, bool>> cases = {
        {TorrentState::downloading, true}, {TorrentState::seeding, true}, {TorrentState::paused, false},
        {TorrentState::checking, true}, {TorrentState::metadata, true}, {TorrentState::queued, true},
        {TorrentState::error, false},
    };
    for (const auto& [state, running] : cases) {
        SCOPED_TRACE(torrentStateRawValue(state).toStdString());
        EXPECT_EQ(isRunning(transfer(state)), running);
        // Goes to the raw name and back, so two states sharing one name would fail here.
        EXPECT_EQ(torrentStateFromRawValue(torrentStateRawValue(state).toStdString()), state);
    }
    EXPECT_FALSE(torrentStateFromRawValue(std::string_view("stalled")));
}

TEST(TorrentSnapshotTest, equalityLooksIntoFilesAndTheOptionalError)
{
    TorrentSnapshot a = transfer(TorrentState::downloading);
    a.files = {TorrentFile{0, QStringLiteral("a"), 10, 5, true}, TorrentFile{1, QStringLiteral("b"), 10, 0, false}};
    EngineSnapshot first;
    first.torrents = {a};
    EngineSnapshot second = first;
    EXPECT_EQ(first, second);

    // second is a copy, so this changes one file deep inside it and leaves first as it was.
    second.torrents[0].files[1].completed = 1;
    EXPECT_NE(first, second) << "a file's completed count differs";

    TorrentSnapshot withEmptyError = a;
    // Assigning even a null QString gives the optional a value, which sets it apart from the error
    // a never had.
    withEmptyError.error = QString();
    EXPECT_NE(a, withEmptyError) << "an empty error text is not the same as no error";
    TorrentSnapshot withOtherError = a;
    withOtherError.error = QStringLiteral("x");
    withEmptyError.error = QStringLiteral("x");
    EXPECT_EQ(withOtherError, withEmptyError);
}
