// Filing a downloaded transfer under a category whose folder is elsewhere, moving its data there:
// the bytes arrive byte-identical and nothing is fetched again. And the library's categories
// survive a restart of the store.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "tests/store/store_fixture.h"
#include "tests/support/seed_peer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

std::string bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class StoreLabelsTest : public StoreTest {};

TEST_F(StoreLabelsTest, aCategoryWithAFolderOfItsOwnMovesTheDataThereByteIdentical)
{
    const MadeTorrent torrent = makeTorrentFile("album", {.fileSizes = {300'000, 200'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    const QString id = QString::fromStdString(torrent.id);
    ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(*store);
    const int port = seed.port();
    const std::string torrentID = torrent.id;
    finish(store->workerForTesting().perform<std::monostate>([port, torrentID](KLVTorrentEngine& engine) {
        engine.connectPeerHost("127.0.0.1", port, torrentID);
        return workDone();
    }));
    ASSERT_TRUE(eventually(
        [&] {
            const auto current = store->torrent(id);
            return current && current->state == TorrentState::seeding && current->completedBytes == 500'000;
        },
        [&] { return describe(*store); }, 30'000));
    const qint64 downloaded = store->torrent(id)->downloadedBytes;

    const QString folder = home() + QStringLiteral("/Films/HD");
    fs::create_directories(folder.toStdString());
    store->setCategoryFolder(QStringLiteral("Films/HD"), QStringLiteral("~/Films/HD"));
    ASSERT_TRUE(eventually([&] { return store->categories().contains(QStringLiteral("Films/HD")); },
                           [&] { return describe(*store); }));
    store->setCategory({id}, QStringLiteral("Films/HD"), true);
    ASSERT_TRUE(eventually(
        [&] {
            const auto current = store->torrent(id);
            return current && current->savePath == folder && !current->moving && current->state == TorrentState::seeding
                && current->category == QStringLiteral("Films/HD");
        },
        [&] { return describe(*store); }, 30'000));

    // Every file of the seed's payload, byte for byte, in the new folder and gone from the old one.
    const fs::path source = fs::path(torrent.savePath) / "album";
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), torrent.savePath);
        EXPECT_EQ(bytesOf(fs::path(folder.toStdString()) / relative), bytesOf(entry.path())) << relative;
        EXPECT_FALSE(fs::exists(fs::path(downloads().toStdString()) / relative)) << relative;
        ++files;
    }
    EXPECT_EQ(files, 2);
    const auto moved = store->torrent(id);
    EXPECT_EQ(moved->completedBytes, 500'000);
    EXPECT_EQ(moved->downloadedBytes, downloaded); // nothing fetched again
    ASSERT_TRUE(finish(store->stop()));

    // The category, its folder and the transfer's filing are read back by the next store.
    auto again = makeStore();
    ASSERT_TRUE(startStore(*again));
    ASSERT_TRUE(eventually([&] { return again->categories().value(QStringLiteral("Films/HD")) == QStringLiteral("~/Films/HD"); },
                           [&] { return describe(*again); }));
    EXPECT_EQ(again->torrent(id)->category, QStringLiteral("Films/HD"));
    ASSERT_TRUE(finish(again->stop()));
}
