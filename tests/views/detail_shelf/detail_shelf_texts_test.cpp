/*
 * Checks the shelf's folder name, transfer metrics and files button by passing paths and one
 * gradually filled snapshot to text functions.
 */
#include "model/views/detail_shelf/detail_shelf_texts.h"

#include <gtest/gtest.h>

TEST(DetailShelfTextsTest, folderNameIsTheLastComponent)
{
    // Trailing slashes do not produce an empty name, a path of slashes alone stays the root, and
    // an empty path falls back to a label.
    const QList<std::pair<QString, QString>> cases = {
        {"/home/ada/Downloads", "Downloads"},
        {"/home/ada/Downloads/", "Downloads"},
        {"/", "/"},
        {"//", "/"},
        {"relative", "relative"},
        {"", "Download folder"},
    };
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(shelfFolderName(path), name);
    }
}

TEST(DetailShelfTextsTest, metricsAndFilesButton)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    TorrentSnapshot t;
    t.peers = 1234;
    // 1,260,000 bytes is 1.26 MB in decimal units, which rounds to 1.3.
    t.uploadedBytes = 1'260'000;
    // The ratio is 0 here, so the infinity sign has to come from the byte counts.
    t.ratio = 0;
    EXPECT_EQ(shelfPeersText(t), "1,234");
    EXPECT_EQ(shelfUploadedText(t, english), "1.3 MB");
    EXPECT_EQ(shelfRatioText(t), "∞") << "uploaded with nothing downloaded";
    t.downloadedBytes = 2'520'000;
    t.ratio = 0.5;
    EXPECT_EQ(shelfRatioText(t), "0.50");
    // An empty file list leaves the number out instead of showing a zero.
    EXPECT_EQ(filesButtonText(t), "Files");
    for (int i = 0; i < 12; ++i)
        t.files.append(TorrentFile{i, QString::number(i), 1, 0, true});
    EXPECT_EQ(filesButtonText(t), "Files (12)");
    EXPECT_EQ(filesButtonSymbol(true), "chevron.up");
    EXPECT_EQ(filesButtonSymbol(false), "chevron.down");
    EXPECT_EQ(filesButtonHelp(true), "Hide files");
    EXPECT_EQ(filesButtonHelp(false), "Show files");
}
