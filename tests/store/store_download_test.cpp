// A transfer that really moves: a libtorrent seed on 127.0.0.1 feeds the store's engine while the
// store polls, and the store publishes its progress until it is done.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "tests/store/store_fixture.h"
#include "tests/support/seed_peer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

class StoreDownloadTest : public StoreTest {};

TEST_F(StoreDownloadTest, followsADownloadFromALoopbackSeed)
{
    // The two sizes add up to the 500,000 bytes awaited below.
    const MadeTorrent torrent = makeTorrentFile("moving", {.fileSizes = {300'000, 200'000}});
    // Declared before the store, so it is destroyed after it and can serve for the whole test.
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);

    auto store = makeStore();
    QSignalSpy changes(store.get(), &TorrentStore::torrentsChanged);
    ASSERT_TRUE(startStore(*store));

    const QString id = QString::fromStdString(torrent.id);
    ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(*store);
    const int port = seed.port();
    const std::string torrentID = torrent.id;
    // The engine is told where the seed is instead of having to find it. The job captures plain
    // copies and refers to none of this test's locals. An empty optional means no answer came in
    // time; a failed result carries the engine's own description.
    const std::optional<WorkDone> connected =
        finish(store->workerForTesting().perform<std::monostate>([port, torrentID](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.connectPeerHost("127.0.0.1", port, torrentID, &error)
                ? workDone()
                : WorkDone::failure(QString::fromStdString(error.description));
        }));
    ASSERT_TRUE(connected && connected->ok()) << (connected ? connected->error.toStdString() : "no answer");

    ASSERT_TRUE(eventually(
        [&] {
            const auto current = store->torrent(id);
            // The state and the byte count must agree in the same snapshot, so reaching seeding
            // with bytes still unaccounted for does not end the wait.
            return current && current->state == TorrentState::seeding && current->completedBytes == 500'000;
        },
        [&] { return describe(*store); }, 30'000));
    // A seeding transfer counts as running, so the status still reports the connection after the
    // download is done.
    EXPECT_EQ(store->statusMessage(), "Connected");
    EXPECT_GT(changes.count(), 0);
    const QVariantMap shown = store->transfer(id);
    EXPECT_EQ(shown.value("transferState").toString(), "seeding");
    EXPECT_EQ(shown.value("completedBytes").toLongLong(), 500'000);
    ASSERT_TRUE(finish(store->stop()));
}
