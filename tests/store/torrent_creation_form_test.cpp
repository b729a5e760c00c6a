/*
 * Checks the plain functions behind making a torrent: reading typed addresses, judging them,
 * naming piece sizes, and measuring and naming what is on disk. The two parsers turn free text
 * into lists without rejecting a bad address, and addressProblem then takes both lists and gives
 * the message to show, or nothing. The tests follow that path, first the parsers alone and then
 * their output fed to the check. Only the last test touches the disk, in a temporary folder of its
 * own, and no state is shared between tests.
 */
#include "model/store/torrent_creation_form.h"
#include "model/formatting.h"

#include "tests/model/model_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tiers = std::vector<std::vector<std::string>>;

TEST(TorrentCreationFormTest, TrackerTiersAreSeparatedByBlankLines)
{
    const struct {
        const char* text;
        Tiers tiers;
    } cases[] = {
        {"", {}},
        {"\n  \n", {}},
        {"http://a/announce", {{"http://a/announce"}}},
        {"http://a\nhttp://b", {{"http://a", "http://b"}}},
        {"http://a\n\nhttp://b", {{"http://a"}, {"http://b"}}},
        // Several blank lines make one break; leading and trailing ones none; spaces are trimmed.
        {"\n\n  http://a  \n\n\n\nudp://b:1\r\nudp://c:2\n\n", {{"http://a"}, {"udp://b:1", "udp://c:2"}}},
        // An address already given is not repeated, nor does it leave an empty tier behind.
        {"http://a\n\nhttp://a\n\nhttp://b", {{"http://a"}, {"http://b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(trackerTiersFromText(QString::fromUtf8(c.text)), c.tiers);
    }
    // Web seeds form one flat list, so a blank line between them separates nothing. The repeated
    // address is dropped and the first one keeps its place.
    EXPECT_EQ(webSeedsFromText("http://s/a/\n\n http://s/b \nhttp://s/a/\n"),
              (std::vector<std::string>{"http://s/a/", "http://s/b"}));
}

TEST(TorrentCreationFormTest, AddressesNeedASchemeTheyCanBeUsedWithAndAHost)
{
    // Each refused address fails for a different reason: no scheme, a scheme trackers cannot use,
    // a scheme with no host after it, udp where a web seed needs http or https, and a space inside
    // the address. The message quotes the address as typed, which is why the parsers must let it
    // through unchanged.
    const struct {
        const char* trackers;
        const char* seeds;
        const char* problem; // empty: none
    } cases[] = {
        {"http://t.example/announce\n\nudp://t.example:6969\nhttps://t.example/a", "https://s.example/files/", ""},
        {"t.example/announce", "", "“t.example/announce” is not a tracker address. Use http://, https:// or udp:// addresses, one per line."},
        {"ftp://t.example/", "", "“ftp://t.example/” is not a tracker address. Use http://, https:// or udp:// addresses, one per line."},
        {"http://", "", "“http://” is not a tracker address. Use http://, https:// or udp:// addresses, one per line."},
        {"", "udp://s.example:1", "“udp://s.example:1” is not a web seed address. Use http:// or https:// addresses, one per line."},
        {"", "http://s.example/a b", "“http://s.example/a b” is not a web seed address. Use http:// or https:// addresses, one per line."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.trackers) + " | " + c.seeds);
        const auto problem = addressProblem(trackerTiersFromText(c.trackers), webSeedsFromText(c.seeds));
        // No problem comes back as an empty optional. A null QString compares equal to an empty
        // one, so value_or lets the good case share this line.
        EXPECT_EQ(problem.value_or(QString()), QString::fromUtf8(c.problem));
    }
}

TEST(TorrentCreationFormTest, PieceSizeChoicesAndTheAutomaticRuleText)
{
    const QList<int> choices = pieceSizeChoices();
    // Automatic, stored as 0, plus the powers of two from 16 KiB to 32 MiB: 2^14 to 2^25 is twelve
    // sizes, thirteen choices in all.
    ASSERT_EQ(choices.size(), 13);
    EXPECT_EQ(choices.first(), 0);
    EXPECT_EQ(choices[1], 16 * 1024);
    EXPECT_EQ(choices.last(), 32 * 1024 * 1024);
    const struct {
        int size;
        const char* label;
    } labels[] = {{0, "Automatic"}, {16 * 1024, "16 KiB"}, {512 * 1024, "512 KiB"}, {1 << 20, "1 MiB"}, {32 << 20, "32 MiB"}};
    for (const auto& l : labels)
        EXPECT_EQ(pieceSizeLabel(l.size), l.label);

    const QString rule = "Kelvor picks the smallest size from 16 KiB that keeps the torrent at 2,048 pieces or fewer, at most 16 MiB.";
    // With nothing to measure yet, the note is the rule alone.
    EXPECT_EQ(automaticPieceSizeNote(0), rule);
    // 1 GiB in 2,048 pieces is 2^30 / 2^11 = 2^19 bytes, exactly 512 KiB. The limit is inclusive,
    // so the size does not step up to 1 MiB.
    EXPECT_EQ(automaticPieceSizeNote(qint64(1) << 30), "Automatic: 512 KiB pieces for " + byteText(qint64(1) << 30) + ". " + rule);
}

TEST(TorrentCreationFormTest, SizesAndSuggestedNamesFollowTheFolder)
{
    QTemporaryDir directory;
    const QString root = directory.path();
    const auto write = [&](const QString& relative, qint64 size) {
        // Opening a file for writing does not create its parent folders, so they are made first.
        QDir().mkpath(QFileInfo(root + "/" + relative).absolutePath());
        QFile file(root + "/" + relative);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    };
    write("share/a.bin", 1000);
    write("share/sub/b.bin", 234);
    write("share/.hidden/c.bin", 50);
    write("share/d.part", 7);
    write("share.torrent", 1);
    write("share 2.torrent", 1);
    // 1000 + 234: with the flag set, the file in the hidden folder and the .part file are left
    // out. Without it their 50 and 7 bytes count too, which gives 1291.
    EXPECT_EQ(shareableSize(root + "/share", true), 1234);
    EXPECT_EQ(shareableSize(root + "/share", false), 1291);
    EXPECT_EQ(shareableSize(root + "/share/a.bin", true), 1000);
    EXPECT_EQ(shareableSize(root + "/missing", true), 0);
    // Both "share.torrent" and "share 2.torrent" exist already, so the first free number is 3. A
    // name that is not taken gets no number, and a folder given with a trailing slash does not end
    // up with two.
    EXPECT_EQ(freeTorrentPath(root, "share"), root + "/share 3.torrent");
    EXPECT_EQ(freeTorrentPath(root + "/", "other"), root + "/other.torrent");
}
