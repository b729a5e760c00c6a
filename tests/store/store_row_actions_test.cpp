// What the context menu asks of the store for one transfer, over a real engine in offline mode: the
// link it copies and the folder it opens.
#include "tests/store/store_fixture.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace kelvor::test;

TEST_F(StoreTest, copiesATransfersMagnetLinkAndOpensItsFolder)
{
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    const MadeTorrent album = makeTorrentFile("Album", {.fileSizes = {20'000, 30'000}});
    const MadeTorrent single = makeTorrentFile("Single", {.fileSizes = {25'000}});
    for (const MadeTorrent* made : {&album, &single}) {
        const std::optional<bool> added = finish(store->add(QString::fromStdString(made->torrentPath),
                                                            QString::fromStdString(made->savePath), false, false));
        ASSERT_EQ(added, true) << describe(*store);
    }
    const QString albumID = QString::fromStdString(album.id);
    const QString singleID = QString::fromStdString(single.id);

    store->copyMagnetLink(albumID);
    store->openFolder(albumID);
    store->openFolder(singleID);
    store->copyMagnetLink("0000000000000000000000000000000000000000");   // unknown: nothing
    ASSERT_TRUE(eventually([&] { return !store->isBusy() && services.calls().size() >= 3; },
                           [&] { return describe(*store); }));
    ASSERT_EQ(services.calls().size(), 3);
    EXPECT_EQ(services.calls()[0].what, "openFolder");
    EXPECT_EQ(services.calls()[0].path, QString::fromStdString(album.savePath) + "/Album") << "its own top folder";
    EXPECT_EQ(services.calls()[1].path, QString::fromStdString(single.savePath)) << "a single file's folder";
    EXPECT_EQ(services.calls()[2].what, "copyText");
    EXPECT_TRUE(services.calls()[2].path.startsWith("magnet:?xt=urn:btih:" + albumID)) << services.calls()[2].path.toStdString();
    EXPECT_TRUE(services.calls()[2].path.contains("dn=Album"));
    EXPECT_EQ(store->errorMessage(), QString());
}
