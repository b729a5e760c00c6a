// Seeding goals through the store: the default is a preference the engine hears after every
// start, each transfer can have its own, and the row says when a goal paused a transfer.
#include "model/store/seeding_goals.h"
#include "tests/store/store_fixture.h"

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Adds a torrent whose data is already in place: it seeds at once.
QString addComplete(TorrentStore& store, const MadeTorrent& torrent)
{
    const std::optional<bool> added =
        finish(store.add(QString::fromStdString(torrent.torrentPath), QString::fromStdString(torrent.savePath), true, false));
    EXPECT_EQ(added, true) << describe(store);
    return QString::fromStdString(torrent.id);
}

testing::AssertionResult waitForStatus(TorrentStore& store, const QString& id, const QString& status)
{
    return eventually(
        [&] {
            const auto current = store.torrent(id);
            return current && statusText(*current) == status;
        },
        [&] {
            const auto current = store.torrent(id);
            return "wanted \"" + status.toStdString() + "\", saw \""
                + (current ? statusText(*current).toStdString() : std::string("no transfer")) + "\"; " + describe(store);
        },
        20'000);
}

} // namespace

TEST(SeedingGoalsValuesTest, goalsFromTheViewsValues)
{
    struct Case {
        QString kind;
        double ratio;
        int minutes;
        QString key; // "" for no goal
    };
    const QList<Case> cases = {
        {"never", 0, 0, "never"},
        {"ratio", 2, 0, "ratio:2"},
        {"ratio", 1.256, 0, "ratio:1.26"},
        {"ratio", 0, 0, ""},
        {"ratio", -1, 0, ""},
        {"time", 0, 1440, "time:1440"},
        {"time", 0, -1, ""},
        {"sometimes", 1, 1, ""},
        {"", 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + std::to_string(c.ratio) + " " + std::to_string(c.minutes));
        EXPECT_EQ(SeedingGoals::goalKey(SeedingGoals::goalFrom(c.kind, c.ratio, c.minutes)), c.key);
    }
}

TEST_F(StoreTest, seedingGoalsPauseTransfersAndTheDefaultOutlivesARestart)
{
    const MadeTorrent first = makeTorrentFile("first");
    const MadeTorrent second = makeTorrentFile("second");
    QString firstID;
    {
        auto store = makeStore();
        SeedingGoals* goals = store->seedingGoals();
        // Never, unless the user chooses a goal: transfers seed on as they always did.
        EXPECT_EQ(goals->kind(), "never");
        EXPECT_EQ(goals->defaultText(), "Never stop");
        ASSERT_TRUE(startStore(*store));
        firstID = addComplete(*store, first);
        ASSERT_TRUE(waitForStatus(*store, firstID, "Seeding · Waiting for peers"));

        // Its own goal: met at once.
        goals->setTransferGoal(firstID, "time", 0, 0);
        ASSERT_TRUE(waitForStatus(*store, firstID, "Seeding goal reached · Seed for 0 min"));
        EXPECT_EQ(store->transfer(firstID).value("seedGoalKey").toString(), "time:0");

        // Resumed, it seeds on.
        store->togglePause(firstID);
        ASSERT_TRUE(waitForStatus(*store, firstID, "Seeding · Waiting for peers"));
        ASSERT_TRUE(finish(store->refresh()));
        EXPECT_EQ(statusText(*store->torrent(firstID)), "Seeding · Waiting for peers");

        // The default, on disk within moments (written off the main thread); invalid values change nothing.
        goals->setDefaultGoal("time", 0, 0);
        goals->setDefaultGoal("ratio", 0, 0);
        EXPECT_EQ(goals->defaultText(), "Seed for 0 min");
        EXPECT_TRUE(eventually([&] { return settingsOnDisk()->value("seedingGoal").toString() == R"({"kind":"time","minutes":0})"; },
                               [&] { return settingsOnDisk()->value("seedingGoal").toString().toStdString(); }, 2000));
        goals->useDefaultGoal(firstID);
        ASSERT_TRUE(eventually([&] { return store->transfer(firstID).value("seedGoalKey").toString().isEmpty(); },
                               [&] { return describe(*store); }));
        // Following the default anew, the default's goal pauses it again.
        ASSERT_TRUE(waitForStatus(*store, firstID, "Seeding goal reached · Seed for 0 min"));
        store->togglePause(firstID);
        ASSERT_TRUE(waitForStatus(*store, firstID, "Seeding · Waiting for peers"));
        ASSERT_TRUE(finish(store->stop()));
    }
    {
        auto store = makeStore();
        EXPECT_EQ(store->seedingGoals()->kind(), "time");
        ASSERT_TRUE(startStore(*store));
        // The engine heard the default again: a new transfer is paused by it.
        const QString secondID = addComplete(*store, second);
        ASSERT_TRUE(waitForStatus(*store, secondID, "Seeding goal reached · Seed for 0 min"));
        // The one resumed before the restart still seeds.
        ASSERT_TRUE(waitForStatus(*store, firstID, "Seeding · Waiting for peers"));
        ASSERT_TRUE(finish(store->stop()));
    }
}
