// A transfer that really moves: a libtorrent seed on 127.0.0.1 feeds the store's engine while the
// store polls, and the list model follows without ever resetting.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/transfer_list_model.h"
#include "tests/store/store_fixture.h"
#include "tests/support/seed_peer.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

class StoreDownloadTest : public StoreTest {};

TEST_F(StoreDownloadTest, followsADownloadFromALoopbackSeedWithRowUpdatesOnly)
{
    const MadeTorrent torrent = makeTorrentFile("moving", {.fileSizes = {300'000, 200'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);

    auto store = makeStore();
    TransferListModel* model = store->transfers();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(startStore(*store));

    const QString id = QString::fromStdString(torrent.id);
    ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(*store);
    const int port = seed.port();
    const std::string torrentID = torrent.id;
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
            return current && current->state == TorrentState::seeding && current->completedBytes == 500'000;
        },
        [&] { return describe(*store); }, 30'000));
    EXPECT_EQ(store->statusMessage(), "Connected");
    EXPECT_GT(changes.count(), 0);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
    const int row = model->rowOf(id);
    ASSERT_EQ(row, 0);
    EXPECT_EQ(model->data(model->index(row), TransferListModel::TransferStateRole).toString(), "seeding");
    EXPECT_EQ(model->data(model->index(row), TransferListModel::CompletedBytesRole).toLongLong(), 500'000);
    ASSERT_TRUE(finish(store->stop()));
}
