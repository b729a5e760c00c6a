#include "model/store/transfer_map.h"
#include "tests/store/store_fixture.h"

#include <gtest/gtest.h>

using kelvor::test::transferSnapshot;

TEST(TransferMapTest, offersEveryFieldUnderItsKey)
{
    TorrentSnapshot torrent =
        transferSnapshot("abc", TorrentState::paused, 12.5, {TorrentFile{3, "dir/f.bin", 100, 40, false}});
    torrent.error = QStringLiteral("Disk full");
    const QVariantMap map = transferMap(torrent);
    EXPECT_EQ(map.value("torrentID").toString(), "abc");
    EXPECT_EQ(map.value("transferState").toString(), "paused");
    EXPECT_EQ(map.value("addedAt").toDouble(), 12.5);
    EXPECT_EQ(map.value("error").toString(), "Disk full");
    EXPECT_EQ(map.value("statusText").toString(), "Paused");
    EXPECT_FALSE(map.value("isRunning").toBool());
    const QVariantList files = map.value("files").toList();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toMap().value("index").toInt(), 3);
    EXPECT_EQ(files[0].toMap().value("wanted").toBool(), false);

    QVariantMap withoutFiles = map;
    withoutFiles.remove("files");
    EXPECT_EQ(transferMapWithoutFiles(torrent), withoutFiles);
}

// A magnet link names its transfer as it likes: what the views show of a name (the row, the detail
// shelf, the summary, the file selection) holds no raw control character that could break a line.
TEST(TransferMapTest, viewsShowControlCharactersOfANameAsSymbols)
{
    TorrentSnapshot torrent =
        transferSnapshot("abc", TorrentState::downloading, 0, {TorrentFile{0, "folder/two\nlines.bin", 100, 0, true}});
    torrent.name = QString::fromUtf8("Name\r\nForged\x1b[2J");
    EXPECT_EQ(transferMap(torrent).value("name").toString(), QString::fromUtf8("Name␍␊Forged␛[2J"));
}
