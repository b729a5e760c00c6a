// Removing a transfer together with its files, over a real engine in offline mode: the files go
// to the desktop's trash in the test's own data folder, the transfer leaves the library, and
// nothing else in the download folder is touched.
#include "tests/store/store_fixture.h"
#include "tests/support/read_only_mount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class StoreRemovalTest : public StoreTest {
protected:
    void SetUp() override
    {
        store = makeStore();
        ASSERT_TRUE(startStore(*store));
    }

    // Adds the torrent over its own payload, paused, and waits until the chain is idle.
    QString addOverPayload(const MadeTorrent& torrent)
    {
        const std::optional<bool> added = finish(store->add(qs(torrent.torrentPath), qs(torrent.savePath), false, false));
        EXPECT_EQ(added, true) << describe(*store);
        EXPECT_TRUE(idle());
        return qs(torrent.id);
    }

    testing::AssertionResult idle()
    {
        return eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); });
    }

    QString trash() const { return dataHome() + "/Trash"; }
    QByteArray manifest() const { return readAll(stateDirectory() + "/transfers.json"); }

    std::unique_ptr<TorrentStore> store;
};

}   // namespace

TEST_F(StoreRemovalTest, movesTheTransfersFilesToTheTrashAndLeavesEverythingElse)
{
    const MadeTorrent album = makeTorrentFile("Album", {.fileSizes = {20'000, 30'000, 10'000}});
    const MadeTorrent single = makeTorrentFile("Single", {.fileSizes = {25'000}});
    const QString folder = qs(album.savePath);
    const QString neighbour = folder + "/notes.txt";
    write(neighbour, "mine");
    const QString albumID = addOverPayload(album);
    const QString singleID = addOverPayload(single);
    const QByteArray singleData = readAll(qs(single.savePath) + "/Single");
    ASSERT_FALSE(singleData.isEmpty());
    ASSERT_TRUE(manifest().contains(albumID.toUtf8()));

    store->removeAndDeleteFiles(albumID);
    ASSERT_TRUE(idle());
    EXPECT_EQ(store->errorMessage(), QString());

    EXPECT_FALSE(QFileInfo::exists(folder + "/Album"));
    EXPECT_TRUE(QFileInfo(trash() + "/files/Album").isDir()) << "the whole folder is one item in the trash";
    EXPECT_EQ(QDir(trash() + "/files/Album").entryList(QDir::Files).size(), 3);
    EXPECT_TRUE(readAll(trash() + "/info/Album.trashinfo").contains("Path=" + QFile::encodeName(folder) + "/Album"));
    EXPECT_FALSE(manifest().contains(albumID.toUtf8()));
    EXPECT_FALSE(store->torrent(albumID));

    EXPECT_EQ(readAll(neighbour), "mine");
    EXPECT_TRUE(QFileInfo::exists(qs(album.torrentPath))) << "the torrent file was no part of the transfer";
    EXPECT_EQ(readAll(qs(single.savePath) + "/Single"), singleData);
    EXPECT_TRUE(store->torrent(singleID));
    EXPECT_TRUE(manifest().contains(singleID.toUtf8()));
}

// A top folder the user keeps other files in is not the transfer's to throw away: only its own
// files go, and the folders they leave empty.
TEST_F(StoreRemovalTest, aSharedFolderKeepsTheUsersOwnFiles)
{
    const MadeTorrent album = makeTorrentFile("Shared", {.fileSizes = {20'000, 30'000}});
    const QString top = qs(album.savePath) + "/Shared";
    write(top + "/cover.jpg", "picture");
    const QString id = addOverPayload(album);

    store->removeAndDeleteFiles(id);
    ASSERT_TRUE(idle());
    EXPECT_EQ(store->errorMessage(), QString());
    EXPECT_EQ(QDir(top).entryList(QDir::Files | QDir::Hidden), QStringList{"cover.jpg"});
    EXPECT_EQ(readAll(top + "/cover.jpg"), "picture");
    EXPECT_EQ(QDir(trash() + "/files").entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(store->torrent(id));
}

// Where the files cannot be moved, the transfer is still removed as asked, and the message names
// what stayed on disk.
TEST_F(StoreRemovalTest, aFileThatCannotBeMovedIsNamed)
{
    const MadeTorrent single = makeTorrentFile("Stuck", {.fileSizes = {25'000}});
    const QString id = addOverPayload(single);
    ReadOnlyMount mount(single.savePath);
    if (!mount.active())
        GTEST_SKIP() << "no read-only mount here: " << mount.refusal();

    store->removeAndDeleteFiles(id);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(store->errorMessage().contains("“" + qs(single.savePath) + "/Stuck”")) << store->errorMessage().toStdString();
    EXPECT_TRUE(QFileInfo::exists(qs(single.savePath) + "/Stuck"));
    EXPECT_FALSE(store->torrent(id));
    EXPECT_FALSE(manifest().contains(id.toUtf8()));
}
