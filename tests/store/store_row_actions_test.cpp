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
    // The link is read on the engine's thread and the folders are not: their order is not fixed.
    QStringList opened;
    QString copied;
    for (const auto& call : services.calls()) {
        if (call.what == "openFolder")
            opened.append(call.path);
        else if (call.what == "copyText")
            copied = call.path;
    }
    EXPECT_EQ(opened, QStringList({QString::fromStdString(album.savePath) + "/Album", QString::fromStdString(single.savePath)}))
        << "its own top folder, then a single file's folder";
    EXPECT_TRUE(copied.startsWith("magnet:?xt=urn:btih:" + albumID)) << copied.toStdString();
    EXPECT_TRUE(copied.contains("dn=Album"));
    EXPECT_EQ(store->errorMessage(), QString());
}
