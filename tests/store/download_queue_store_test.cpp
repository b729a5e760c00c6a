// "Download at most N transfers at once" through the store: a preference, off at first, that the
// engine hears after every start; the rows say which transfers wait and in what place.
#include "model/store/download_queue.h"
#include "tests/store/store_fixture.h"

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

std::string statusesOf(const TorrentStore& store, const QStringList& ids)
{
    std::string text;
    for (const QString& id : ids) {
        const auto torrent = store.torrent(id);
        text += (text.empty() ? "" : ", ") + (torrent ? statusText(*torrent).toStdString() : std::string("absent"));
    }
    return text;
}

testing::AssertionResult waitForStatuses(const TorrentStore& store, const QStringList& ids, const std::string& expected)
{
    return eventually([&] { return statusesOf(store, ids) == expected; },
                      [&] { return "wanted " + expected + "; saw " + statusesOf(store, ids); });
}

} // namespace

TEST_F(StoreTest, theQueuePreferenceReachesTheEngineAndItsOrderOutlivesARestart)
{
    QStringList ids;
    std::vector<MadeTorrent> made;
    for (int i = 0; i < 3; ++i)
        made.push_back(makeTorrentFile("never-" + std::to_string(i), {.writePayload = false}));
    {
        auto store = makeStore();
        DownloadQueue* queue = store->downloadQueue();
        EXPECT_FALSE(queue->enabled());
        EXPECT_EQ(queue->count(), 3);
        ASSERT_TRUE(startStore(*store));
        for (const MadeTorrent& torrent : made) {
            ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
                << describe(*store);
            ids << QString::fromStdString(torrent.id);
        }
        ASSERT_TRUE(waitForStatuses(*store, ids, "Downloading, Downloading, Downloading"));

        queue->setCount(0); // clamped to 1
        EXPECT_EQ(queue->count(), 1);
        queue->setEnabled(true);
        ASSERT_TRUE(waitForStatuses(*store, ids, "Downloading, Queued · Position 1, Queued · Position 2"));
        queue->moveToBottom(ids[0]);
        ASSERT_TRUE(waitForStatuses(*store, ids, "Queued · Position 2, Downloading, Queued · Position 1"));
        // The queue never sets the user's paused flag; pausing a queued one is the user's choice.
        store->togglePause(ids[2]);
        ASSERT_TRUE(waitForStatuses(*store, ids, "Queued · Position 1, Downloading, Paused"));
        ASSERT_TRUE(finish(store->stop()));
        EXPECT_EQ(settingsOnDisk()->value("queueEnabled").toBool(), true);
        EXPECT_EQ(settingsOnDisk()->value("queueCount").toInt(), 1);
    }
    {
        auto store = makeStore();
        EXPECT_TRUE(store->downloadQueue()->enabled());
        ASSERT_TRUE(startStore(*store));
        ASSERT_TRUE(waitForStatuses(*store, ids, "Queued · Position 1, Downloading, Paused"));
        store->downloadQueue()->setEnabled(false);
        ASSERT_TRUE(waitForStatuses(*store, ids, "Downloading, Downloading, Paused"));
        ASSERT_TRUE(finish(store->stop()));
    }
}

// The queue is in force before the library is restored: a transfer waiting for its slot is never
// shown (nor run) as downloading at launch, not even for the first snapshot.
TEST_F(StoreTest, aQueuedTransferWaitsFromTheFirstSnapshotOfALaunch)
{
    QStringList ids;
    {
        auto store = makeStore();
        store->downloadQueue()->setCount(1);
        store->downloadQueue()->setEnabled(true);
        ASSERT_TRUE(startStore(*store));
        for (int i = 0; i < 2; ++i) {
            const MadeTorrent torrent = makeTorrentFile("waits-" + std::to_string(i), {.writePayload = false});
            ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
                << describe(*store);
            ids << QString::fromStdString(torrent.id);
        }
        ASSERT_TRUE(waitForStatuses(*store, ids, "Downloading, Queued · Position 1"));
        ASSERT_TRUE(finish(store->stop()));
    }
    auto store = makeStore();
    std::vector<std::string> seen;
    QObject::connect(store.get(), &TorrentStore::torrentsChanged, [&] {
        if (store->torrent(ids[1]))
            seen.push_back(statusesOf(*store, {ids[1]}));
    });
    ASSERT_TRUE(startStore(*store));
    ASSERT_TRUE(waitForStatuses(*store, ids, "Downloading, Queued · Position 1"));
    ASSERT_FALSE(seen.empty());
    for (const std::string& status : seen)
        EXPECT_EQ(status, "Queued · Position 1");
    ASSERT_TRUE(finish(store->stop()));
}
