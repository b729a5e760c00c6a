// A download folder that stands at its path without the transfer's files (an unplugged drive's
// mount point, or another drive mounted there): a transfer with recorded progress is held with that
// progress, downloads nothing there and keeps its resume file, until its files are back or the user
// chooses to download again. Real mounts in a private mount namespace, a real loopback seed.

#include "engine/waiting_transfer.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/private_mounts.h"
#include "tests/support/seed_peer.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvor::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::int64_t uploadedBy(const lt::torrent_handle& handle)
{
    return handle.status().all_time_upload;
}

// Downloads the torrent from the seed into folder until it seeds; the transfer's id.
std::string downloadInto(EngineHarness& harness, SeedPeer& seed, const MadeTorrent& made, const std::string& folder)
{
    EngineError error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, folder, true, &error);
    EXPECT_TRUE(id) << error;
    if (!id)
        return {};
    EXPECT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), *id, &error)) << error;
    const auto finished = harness.waitForState(*id, "seeding");
    EXPECT_TRUE(finished.met) << finished.last.dump();
    return *id;
}

// A few polls with the periodic save due in each, so that anything that would rewrite the resume
// file or fetch data has had its chance.
void pollWithSavesDue(EngineHarness& harness)
{
    harness.engine().setClockForTesting([] { return std::chrono::steady_clock::now() + 21s; });
    for (int i = 0; i < 3; ++i)
        harness.snapshot();
    harness.engine().setClockForTesting(nullptr);
}

bool isEmptyFolder(const std::string& folder)
{
    return fs::is_directory(folder) && fs::is_empty(folder);
}

} // namespace

TEST(EmptyFolderTest, anUnmountedDrivesMountPointHoldsTheTransferUntilTheSameDriveIsBack)
{
    if (const std::string refusal = enterPrivateMountNamespace(); !refusal.empty())
        GTEST_SKIP() << "no private mount namespace here: " << refusal;
    EngineHarness harness;
    SmallFileSystem disk(harness.folder("disk"), "16m");
    if (!disk.active())
        GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.refusal();
    const std::string drive = harness.folder("drive");
    BindMount mounted(harness.folder("disk"), drive);
    ASSERT_TRUE(mounted.active()) << mounted.refusal();

    harness.engine().setDiskFloor(1'000'000); // the tmpfs is far below the default floor
    SeedPeer seed;
    const MadeTorrent made = makeTorrent(harness.folder("seed"), {.name = "film", .fileSizes = {300'000, 200'000}});
    const lt::torrent_handle seeding = seed.seed(made.info, made.savePath);
    const std::string id = downloadInto(harness, seed, made, drive);
    ASSERT_FALSE(id.empty());
    harness.shutdown();
    const std::string resumePath = harness.stateDirectory() + "/torrents/" + id + ".resume";
    const std::string resumeBefore = readFile(resumePath);
    const std::int64_t uploadedBefore = uploadedBy(seeding);

    // Unplugged: the mount point is an empty folder of the parent file system, and the seed is on.
    mounted.unmount();
    ASSERT_TRUE(isEmptyFolder(drive));
    struct Case {
        std::string label;
        std::function<void()> arrange;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"empty mount point", [] {}, kelvor::engine::kFolderEmptyText},
        {"a stray copy on the parent file system",
         [&] {
             const std::string first = made.info->files().file_path(lt::file_index_t(0));
             fs::create_directories(fs::path(drive + "/" + first).parent_path());
             fs::copy_file(made.savePath + "/" + first, drive + "/" + first);
         },
         kelvor::engine::kFolderOtherDriveText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.arrange();
        harness.restart();
        pollWithSavesDue(harness);
        const nlohmann::json held = harness.transfer(id);
        EXPECT_EQ(held["state"], "error") << held.dump();
        EXPECT_EQ(held["error"], c.text);
        EXPECT_DOUBLE_EQ(held["progress"].get<double>(), 1.0);
        EXPECT_FALSE(harness.engine().handlesForTesting().count(id));
        EngineError error;
        EXPECT_FALSE(harness.engine().setPaused(false, id, &error));
        EXPECT_EQ(error.description, kelvor::engine::kFolderStillEmptyText);
        EXPECT_EQ(readFile(resumePath), resumeBefore) << "the resume file was rewritten";
        harness.shutdown();
    }
    fs::remove_all(drive + "/film");

    // Plugged in again while the engine runs: it seeds from the data as it was, fetching nothing.
    harness.restart();
    ASSERT_EQ(harness.transfer(id)["error"], kelvor::engine::kFolderEmptyText);
    ASSERT_TRUE(mounted.mountAgain()) << mounted.refusal();
    const auto back = harness.waitForState(id, "seeding");
    ASSERT_TRUE(back.met) << back.last.dump();
    EXPECT_DOUBLE_EQ(back.last["progress"].get<double>(), 1.0);
    EXPECT_EQ(uploadedBy(seeding), uploadedBefore);
}

TEST(EmptyFolderTest, aTransferWhoseFilesAreGoneWaitsUntilTheUserChoosesToDownloadAgain)
{
    EngineHarness harness;
    SeedPeer seed;
    const MadeTorrent made = makeTorrent(harness.folder("seed"), {.name = "album", .fileSizes = {120'000, 80'000}});
    const lt::torrent_handle seeding = seed.seed(made.info, made.savePath);
    const std::string folder = harness.folder("music");
    const std::string id = downloadInto(harness, seed, made, folder);
    ASSERT_FALSE(id.empty());
    harness.shutdown();
    const std::string resumePath = harness.stateDirectory() + "/torrents/" + id + ".resume";
    const std::string resumeBefore = readFile(resumePath);
    fs::remove_all(folder + "/album");

    harness.restart();
    pollWithSavesDue(harness);
    const nlohmann::json held = harness.transfer(id);
    EXPECT_EQ(held["error"], kelvor::engine::kFolderEmptyText) << held.dump();
    EXPECT_DOUBLE_EQ(held["progress"].get<double>(), 1.0);
    EXPECT_EQ(readFile(resumePath), resumeBefore);
    EXPECT_TRUE(isEmptyFolder(folder));
    const std::int64_t uploadedBefore = uploadedBy(seeding);

    // Still held after another start; then the user's explicit choice fetches it all again.
    harness.restart();
    ASSERT_EQ(harness.transfer(id)["error"], kelvor::engine::kFolderEmptyText);
    EngineError error;
    ASSERT_TRUE(harness.engine().downloadAgain(id, &error)) << error;
    ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), id, &error)) << error;
    const auto again = harness.waitForTransfer(id, [&](const nlohmann::json& t) {
        return t["state"] == "seeding" && uploadedBy(seeding) >= uploadedBefore + made.info->total_size();
    });
    ASSERT_TRUE(again.met) << again.last.dump();
    EXPECT_EQ(harness.engine().recordsForTesting().at(id)["paused"], false);
}

// The user moved the files by hand: the transfer is pointed at them, checked against what it had,
// and seeds them without fetching anything; a folder holding less is refused.
TEST(EmptyFolderTest, aTransferIsPointedAtFilesTheUserMovedAndFetchesNothing)
{
    EngineHarness harness;
    SeedPeer seed;
    const MadeTorrent made = makeTorrent(harness.folder("seed"), {.name = "series", .fileSizes = {90'000, 60'000}});
    const lt::torrent_handle seeding = seed.seed(made.info, made.savePath);
    const std::string folder = harness.folder("old");
    const std::string id = downloadInto(harness, seed, made, folder);
    ASSERT_FALSE(id.empty());
    harness.shutdown();
    const std::int64_t uploadedBefore = uploadedBy(seeding);
    const std::string moved = harness.folder("new");
    fs::create_directories(moved);
    fs::rename(folder + "/series", moved + "/series");
    const std::string partial = harness.folder("partial");
    fs::create_directories(partial + "/series");
    fs::copy_file(moved + "/series/" + fs::path(made.info->files().file_path(lt::file_index_t(1))).filename().string(),
                  partial + "/series/" + fs::path(made.info->files().file_path(lt::file_index_t(1))).filename().string());

    harness.restart();
    ASSERT_EQ(harness.transfer(id)["error"], kelvor::engine::kFolderEmptyText);
    EngineError error;
    EXPECT_FALSE(harness.engine().useDataAt(partial, id, &error));
    EXPECT_NE(error.description.find("holds less of this transfer’s data"), std::string::npos) << error.description;
    ASSERT_TRUE(harness.engine().useDataAt(moved, id, &error)) << error;
    const auto back = harness.waitForTransfer(id, [](const nlohmann::json& t) {
        return t["state"] == "seeding" && t["progress"] == 1.0;
    });
    ASSERT_TRUE(back.met) << back.last.dump();
    EXPECT_EQ(back.last["savePath"], moved);
    EXPECT_EQ(uploadedBy(seeding), uploadedBefore);
    harness.restart();
    const auto again = harness.waitForState(id, "seeding");
    ASSERT_TRUE(again.met) << again.last.dump();
    EXPECT_EQ(again.last["savePath"], moved);
}
