// When the computer is to be kept awake.
#include "model/store/stay_awake.h"
#include "platform/preference_writer.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cases depend on the state alone, so every other field keeps its default.
TorrentSnapshot in(TorrentState state)
{
    TorrentSnapshot torrent;
    torrent.state = state;
    return torrent;
}

} // namespace

TEST(StayAwakeTest, holdsWhileAnythingDownloadsAndThePreferenceAllows)
{
    struct Step {
        QList<TorrentState> states;
        std::optional<bool> enable; // the preference changed before this snapshot
        bool holding;
    };
    // The rows run in order on one StayAwake and lean on each other. The preference turned off in
    // the fifth row is still off in the sixth, so a download there holds nothing until the seventh
    // turns it on again. Holding thus flips four times: on, off, on, off.
    const std::vector<Step> steps = {
        {{}, std::nullopt, false},
        {{TorrentState::seeding, TorrentState::paused, TorrentState::queued, TorrentState::checking}, std::nullopt, false},
        {{TorrentState::seeding, TorrentState::downloading}, std::nullopt, true},
        {{TorrentState::metadata}, std::nullopt, true},
        {{TorrentState::metadata}, false, false},
        {{TorrentState::downloading}, std::nullopt, false},
        {{TorrentState::downloading}, true, true},
        {{TorrentState::seeding, TorrentState::error}, std::nullopt, false},
    };
    QTemporaryDir folder;
    QSettings settings(folder.filePath("preferences.conf"), QSettings::IniFormat);
    PreferenceWriter writer(settings);
    StayAwake awake(settings, writer);
    // With nothing stored yet the preference counts as on.
    EXPECT_TRUE(awake.enabled());
    QSignalSpy changes(&awake, &StayAwake::holdingChanged);
    bool holding = false;
    int expectedChanges = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // The signal count is read only after both calls, so switching the preference and
        // observing may together announce a flip once at most.
        if (steps[i].enable)
            awake.setEnabled(*steps[i].enable);
        QList<TorrentSnapshot> torrents;
        for (const TorrentState state : steps[i].states)
            torrents << in(state);
        awake.observe(torrents);
        EXPECT_EQ(awake.holding(), steps[i].holding);
        if (steps[i].holding != holding)
            ++expectedChanges;
        holding = steps[i].holding;
        EXPECT_EQ(changes.count(), expectedChanges); // one signal per change, none for repeats
    }
    // The change goes through the writer, so it is flushed before a second QSettings on the same
    // path is asked for it.
    awake.setEnabled(false);
    writer.flush();
    QSettings reread(folder.filePath("preferences.conf"), QSettings::IniFormat);
    EXPECT_FALSE(StayAwake(reread, writer).enabled());
}
