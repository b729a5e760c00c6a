#include "model/torrent_snapshot.h"

#include "model_printers.h"

#include <gtest/gtest.h>

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

TorrentSnapshot transfer(TorrentState state, qint64 uploadPeers = 0, qint64 uploadRate = 0)
{
    TorrentSnapshot t;
    t.id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    t.state = state;
    t.uploadPeers = uploadPeers;
    t.uploadRate = uploadRate;
    return t;
}

} // namespace

TEST(TorrentSnapshotTest, statusAndActivityTextsFollowStateAndUploads)
{
    struct Case {
        TorrentSnapshot torrent;
        QString status;
        QString activity;
    };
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
             TorrentSnapshot moving = transfer(TorrentState::seeding);
             moving.moving = true;
             return moving;
         }(),
         "Moving…", "Moving…"},
        {[] {
             TorrentSnapshot moving = transfer(TorrentState::downloading);
             moving.moving = true;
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status.toStdString() + " / " + std::to_string(c.torrent.uploadPeers) + " peers");
        EXPECT_EQ(statusText(c.torrent), c.status);
        EXPECT_EQ(activityText(c.torrent, english), c.activity);
    }
}

TEST(TorrentSnapshotTest, onlyPausedAndFailedTransfersAreNotRunning)
{
    const QList<std::pair<TorrentState, bool>> cases = {
        {TorrentState::downloading, true}, {TorrentState::seeding, true}, {TorrentState::paused, false},
        {TorrentState::checking, true}, {TorrentState::metadata, true}, {TorrentState::queued, true},
        {TorrentState::error, false},
    };
    for (const auto& [state, running] : cases) {
        SCOPED_TRACE(torrentStateRawValue(state).toStdString());
        EXPECT_EQ(isRunning(transfer(state)), running);
        EXPECT_EQ(torrentStateFromRawValue(torrentStateRawValue(state)), state);
    }
    EXPECT_FALSE(torrentStateFromRawValue(QStringView(u"stalled")));
}

TEST(TorrentSnapshotTest, equalityLooksIntoFilesAndTheOptionalError)
{
    TorrentSnapshot a = transfer(TorrentState::downloading);
    a.files = {TorrentFile{0, QStringLiteral("a"), 10, 5, true}, TorrentFile{1, QStringLiteral("b"), 10, 0, false}};
    EngineSnapshot first;
    first.torrents = {a};
    EngineSnapshot second = first;
    EXPECT_EQ(first, second);

    second.torrents[0].files[1].completed = 1;
    EXPECT_NE(first, second) << "a file's completed count differs";

    TorrentSnapshot withEmptyError = a;
    withEmptyError.error = QString();
    EXPECT_NE(a, withEmptyError) << "an empty error text is not the same as no error";
    TorrentSnapshot withOtherError = a;
    withOtherError.error = QStringLiteral("x");
    withEmptyError.error = QStringLiteral("x");
    EXPECT_EQ(withOtherError, withEmptyError);
}
