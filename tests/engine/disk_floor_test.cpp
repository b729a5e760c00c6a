// Downloads held while their disk is nearly full: a small tmpfs of the test's own (mounted as
// root, skipped where mounting is refused) holds a seeding transfer and a download from a real
// loopback seed; the download waits below the floor, goes on once room is made, and ends
// byte-identical, while the seeding one never stops.

#include "engine/disk_floor.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/seed_peer.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>


using namespace kelvor::test;

namespace {


// Writes real blocks of 'f' rather than extending the file, so the space is truly used up on the
// small disk. The size is rounded up to whole blocks of 100,000 bytes: 5,500,000 gives exactly 55
// blocks, while 150,000 would give 200,000. The stream closes on return, so the data is flushed
// before the caller goes on.
void fill(const std::string& path, std::int64_t bytes)
{
    std::ofstream out(path, std::ios::binary);
    const std::string block(100'000, 'f');
    for (std::int64_t written = 0; written < bytes; written += static_cast<std::int64_t>(block.size()))
        out << block;
}

} // namespace

TEST(DiskFloorTest, theDefaultFloorIsTheLargerOfOneGigabyteAndOnePercent)
{
    // An empty preference means the default rule applies; a set one replaces it.
    struct Case {
        std::int64_t total;
        std::optional<std::int64_t> preference;
        std::int64_t floor;
    };
    // One percent of 50 GB is 500 MB, so the 1 GB minimum wins; one percent of 500 GB is 5 GB,
    // which exceeds it. A preference of 2 MB is taken as given even though it is far below both,
    // and a negative one becomes 0.
    for (const Case& c : {Case{50'000'000'000, std::nullopt, 1'000'000'000},
                          Case{500'000'000'000, std::nullopt, 5'000'000'000},
                          Case{500'000'000'000, 2'000'000, 2'000'000},
                          Case{500'000'000'000, -5, 0}}) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(kelvor::engine::diskFloor(c.total, c.preference), c.floor);
    }
}

TEST(DiskFloorTest, downloadsOnANearlyFullDiskWaitAndGoOnOnceThereIsRoomWhileSeedingContinues)
{
    EngineHarness harness;
    const std::string disk = harness.folder("disk");
    SmallFileSystem small(disk, "8m");
    if (!small.active())
        GTEST_SKIP() << "a tmpfs could not be mounted (" << small.refusal() << "); run as root to test the floor";
    SeedPeer seed;
    KLVTorrentEngine& engine = harness.engine();
    // The default floor is at least 1 GB, which an 8 MB disk could never meet, so the test needs
    // its own.
    engine.setDiskFloor(3'000'000);

    const MadeTorrent seeded = makeTorrent(harness.folder("seed-a"), {.name = "seeded", .fileSizes = {300'000}});
    const MadeTorrent waiting = makeTorrent(harness.folder("seed-b"), {.name = "waiting", .fileSizes = {600'000, 400'000}});
    seed.seed(seeded.info, seeded.savePath);
    seed.seed(waiting.info, waiting.savePath);

    EngineError error;
    const auto seededID = engine.addTorrentFile(seeded.torrentPath, disk, true, &error);
    ASSERT_TRUE(seededID) << error;
    ASSERT_TRUE(engine.connectPeerHost("127.0.0.1", seed.port(), *seededID, &error)) << error;
    // This transfer must be complete before the filler goes in, or the floor would hold it as
    // well.
    const auto seeding = harness.waitForState(*seededID, "seeding");
    ASSERT_TRUE(seeding.met) << seeding.last.dump();

    // About 2 MB stay free, below the 3 MB floor.
    fill(disk + "/filler", 5'500'000);
    const auto waitingID = engine.addTorrentFile(waiting.torrentPath, disk, true, &error);
    ASSERT_TRUE(waitingID) << error;
    ASSERT_TRUE(engine.connectPeerHost("127.0.0.1", seed.port(), *waitingID, &error)) << error;
    // A state of "paused" alone could also be the user's doing; the flag tells the two apart. The
    // key is left out when nothing is held, hence the default.
    const auto held = harness.waitForTransfer(*waitingID, [](const nlohmann::json& t) {
        return t.value("heldForSpace", false) && t["state"] == "paused";
    });
    ASSERT_TRUE(held.met) << held.last.dump();
    EXPECT_EQ(engine.recordsForTesting().at(*waitingID)["paused"], false) << "the user's pause is untouched";
    const nlohmann::json stillSeeding = harness.transfer(*seededID);
    EXPECT_EQ(stillSeeding["state"], "seeding") << stillSeeding.dump();
    EXPECT_FALSE(stillSeeding.contains("heldForSpace"));

    // Room again, well above the floor and its margin.
    std::remove((disk + "/filler").c_str());
    // Nothing here resumes the transfer: the engine has to notice the free space and lift the hold
    // itself. The key must then be gone, not merely false.
    const auto done = harness.waitForTransfer(*waitingID, [](const nlohmann::json& t) {
        return t["state"] == "seeding" && !t.contains("heldForSpace");
    });
    ASSERT_TRUE(done.met) << done.last.dump();
    const lt::file_storage& files = waiting.info->files();
    for (const lt::file_index_t index : files.file_range())
        EXPECT_EQ(readFile(files.file_path(index, disk)), readFile(files.file_path(index, waiting.savePath)));
    EXPECT_EQ(harness.transfer(*seededID)["state"], "seeding");
}
