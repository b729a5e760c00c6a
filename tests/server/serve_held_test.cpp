// Transfers held because their data is not where they left it, driven from a remote app as the
// window drives them: pointed at the folder the files went to ("move": false), or removed with
// their data.

#include "tests/server/served_console.h"
#include "tests/support/torrent_maker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

QJsonObject transfer(ServedConsole& console, const QString& hash)
{
    return console
        .rpc("torrent-get", {{"ids", QJsonArray{hash}},
                             {"fields", QJsonArray{"hashString", "status", "percentDone", "downloadDir", "errorString"}}})
        .value("arguments")
        .toObject()
        .value("torrents")
        .toArray()
        .at(0)
        .toObject();
}

std::string text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

TEST(ServeHeldTest, pointsAHeldTransferAtItsDataOrRemovesIt)
{
    ServedConsole console;
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const QString root = console.root();
    const MadeTorrent moved = makeTorrent((root + "/old").toStdString(), {TorrentVersion::V1, "moved", {40'000}});
    const MadeTorrent dropped = makeTorrent((root + "/gone").toStdString(), {TorrentVersion::V1, "dropped", {30'000}});
    QStringList hashes;
    for (const MadeTorrent* made : {&moved, &dropped}) {
        const QJsonObject added = console.rpc(
            "torrent-add", {{"filename", QString::fromStdString(made->torrentPath)},
                            {"download-dir", QString::fromStdString(made->savePath)}});
        hashes << added.value("arguments").toObject().value("torrent-added").toObject().value("hashString").toString();
        ASSERT_EQ(hashes.last().toStdString(), made->id) << text(added);
        ASSERT_TRUE(waitUntil([&] { return transfer(console, hashes.last()).value("percentDone").toDouble() == 1.0; }))
            << text(transfer(console, hashes.last()));
    }
    ASSERT_EQ(console.terminate(), 0);

    // While Kelvor is away, one transfer's data goes to another folder and the other's is deleted;
    // the folder of the second keeps a file of someone else's.
    ASSERT_TRUE(QDir().rename(root + "/old", root + "/new"));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(dropped.savePath) + "/dropped"));
    QFile other(QString::fromStdString(dropped.savePath) + "/not-ours.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("kept") == 4);
    other.close();
    ASSERT_TRUE(console.start(&failure)) << failure;
    for (const QString& hash : hashes) {
        EXPECT_TRUE(waitUntil([&] { return transfer(console, hash).value("status").toInt(-1) == 0; }))
            << text(transfer(console, hash));
        EXPECT_FALSE(transfer(console, hash).value("errorString").toString("x").isEmpty());
    }

    // A folder that does not hold its data is refused, and changes nothing.
    const QJsonObject wrong = console.rpc(
        "torrent-set-location", {{"ids", QJsonArray{hashes[0]}}, {"location", root + "/gone"}, {"move", false}});
    EXPECT_NE(wrong.value("result").toString(), "success") << text(wrong);
    EXPECT_EQ(transfer(console, hashes[0]).value("downloadDir").toString(), root + "/old");

    // "The data is already there": it is checked there and seeds again.
    const QJsonObject pointed = console.rpc(
        "torrent-set-location", {{"ids", QJsonArray{hashes[0]}}, {"location", root + "/new"}, {"move", false}});
    EXPECT_EQ(pointed.value("result").toString(), "success") << text(pointed);
    EXPECT_TRUE(waitUntil([&] {
        const QJsonObject t = transfer(console, hashes[0]);
        return t.value("status").toInt() == 6 && t.value("percentDone").toDouble() == 1.0;
    })) << text(transfer(console, hashes[0]));
    EXPECT_EQ(transfer(console, hashes[0]).value("downloadDir").toString(), root + "/new");
    EXPECT_TRUE(QFile::exists(root + "/new/moved"));

    // Removed with its data while held: gone from the library for good, nobody else's file touched.
    const QJsonObject removed =
        console.rpc("torrent-remove", {{"ids", QJsonArray{hashes[1]}}, {"delete-local-data", true}});
    EXPECT_EQ(removed.value("result").toString(), "success") << text(removed);
    EXPECT_TRUE(transfer(console, hashes[1]).isEmpty());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dropped.savePath) + "/not-ours.txt"));
    ASSERT_EQ(console.terminate(), 0);
    ASSERT_TRUE(console.start(&failure)) << failure;
    EXPECT_TRUE(waitUntil([&] { return transfer(console, hashes[0]).value("status").toInt() == 6; }));
    EXPECT_TRUE(transfer(console, hashes[1]).isEmpty());
}
