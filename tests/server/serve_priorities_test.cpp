// The files' priorities as the protocol says them (-1 low, 0 normal, 1 high), in both of the
// fields that carry them, and set by torrent-set.

#include "tests/server/served_console.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include "engine/file_priority.h"
#include "engine/torrent_engine.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Compact JSON on one line, so a failed wait in the test can print the array it read.
std::string text(const QJsonArray& array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

// The priorities are first stored by an engine in this process, then read and changed over the
// protocol by a console started on the same state directory. The first answers therefore show what
// was saved, not what the console was told.
TEST(ServePrioritiesTest, eachFileIsAnsweredWithItsOwnPriorityAndSetByTorrentSet)
{
    ServedConsole console;
    const MadeTorrent made =
        makeTorrent(console.root().toStdString() + "/made", {.name = "Album", .fileSizes = {20'000, 30'000, 40'000, 50'000},
                                                            .writePayload = false});
    // Without a payload the torrent file is only bytes: written where the engine reads it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(made.savePath)));
    writeFile(made.torrentPath, std::string(made.bytes.begin(), made.bytes.end()));
    {
        // The block ends the engine's life before the console starts, so the two do not work on
        // one state directory at the same time.
        ASSERT_TRUE(QDir().mkpath(console.stateDirectory()));
        EngineError error;
        auto engine = KLVTorrentEngine::create(console.stateDirectory().toStdString(), &error);
        ASSERT_TRUE(engine) << error.description;
        ASSERT_TRUE(engine->addTorrentFile(made.torrentPath, made.savePath, false, &error)) << error.description;
        using kelvor::engine::FilePriority;
        // File 2 is left out of the selection on purpose. It then reads as priority 0, just like
        // file 3 with its normal priority, and only "wanted" tells the two apart.
        ASSERT_TRUE(engine->selectFilesWithPriorities({{0, FilePriority::high}, {1, FilePriority::low}, {3, FilePriority::normal}},
                                                      made.id, &error))
            << error.description;
        ASSERT_TRUE(engine->shutdown(&error)) << error.description;
    }
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;

    const QJsonObject transfer = console.rpc("torrent-get", {{"ids", QJsonArray{QString::fromStdString(made.id)}},
                                                             {"fields", QJsonArray{"priorities", "fileStats", "wanted"}}})
                                     .value("arguments").toObject().value("torrents").toArray().at(0).toObject();
    EXPECT_EQ(transfer.value("priorities").toArray(), QJsonArray({1, -1, 0, 0}));
    EXPECT_EQ(transfer.value("wanted").toArray(), QJsonArray({1, 1, 0, 1}));
    QJsonArray fromStats;
    for (const QJsonValue& file : transfer.value("fileStats").toArray())
        fromStats.append(file.toObject().value("priority"));
    EXPECT_EQ(fromStats, QJsonArray({1, -1, 0, 0}));

    // A file not downloaded keeps none; empty lists change nothing.
    const QJsonObject set = console.rpc("torrent-set", {{"ids", QJsonArray{QString::fromStdString(made.id)}},
                                                        {"priority-low", QJsonArray{0}},
                                                        {"priority-high", QJsonArray{2, 3}},
                                                        {"priority-normal", QJsonArray{}}});
    ASSERT_EQ(set.value("result").toString(), "success");
    // Sends a new request at each call, so polling with it sees changes; the field name serves
    // both as the one asked for and as the key looked up.
    const auto read = [&](const char* field) {
        return console.rpc("torrent-get", {{"ids", QJsonArray{QString::fromStdString(made.id)}}, {"fields", QJsonArray{field}}})
            .value("arguments").toObject().value("torrents").toArray().at(0).toObject().value(field).toArray();
    };
    // Polled because "success" may come before the change can be read back. File 0 goes from 1 to
    // -1, file 1 is not named and keeps -1, file 2 is named high but stays 0, and file 3 goes from
    // 0 to 1.
    EXPECT_TRUE(waitUntil([&] { return read("priorities") == QJsonArray({-1, -1, 0, 1}); }, 10000)) << text(read("priorities"));
    // Naming file 2 in a priority list must not select it for download.
    EXPECT_EQ(read("wanted"), QJsonArray({1, 1, 0, 1}));
}
