// A download folder that is absent when the engine starts (an unplugged drive): the transfer waits
// with its recorded progress and continues, unchecked and without fetching again, once the folder
// is back. Real data from a loopback seed, real folders moved away and back.

#include "engine/waiting_transfer.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/seed_peer.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/torrent_status.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <utime.h>

using namespace kelvor::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

std::int64_t uploadedBy(const lt::torrent_handle& handle)
{
    return handle.status().all_time_upload;
}

// Changes the file's last byte in place and keeps its size and modification time: only a check
// that hashes the payload can notice.
void flipLastByteKeepingTime(const std::string& path)
{
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(-1, std::ios::end);
    char last = 0;
    file.get(last);
    file.seekp(-1, std::ios::end);
    file.put(static_cast<char>(last ^ 0x5A));
    file.close();
    const utimbuf times{before.st_atime, before.st_mtime};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

} // namespace

TEST(MissingFolderTest, aTransferWaitsForItsFolderWithItsProgressAndContinuesUncheckedOnceItIsBack)
{
    EngineHarness harness;
    SeedPeer seed;
    const MadeTorrent running = makeTorrent(harness.folder("seed-running"), {.name = "running", .fileSizes = {200'000}});
    const MadeTorrent held = makeTorrent(harness.folder("seed-held"), {.name = "held", .fileSizes = {50'000, 60'000}});
    const lt::torrent_handle runningSeed = seed.seed(running.info, running.savePath);
    const lt::torrent_handle heldSeed = seed.seed(held.info, held.savePath);

    // Both finish in one folder on the "drive"; the second is to be paused by the user later.
    const std::string drive = harness.folder("drive");
    std::vector<std::string> ids;
    for (const MadeTorrent* made : {&running, &held}) {
        EngineError error;
        const auto id = harness.engine().addTorrentFile(made->torrentPath, drive, true, &error);
        ASSERT_TRUE(id) << error;
        ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), *id, &error)) << error;
        const auto finished = harness.waitForState(*id, "seeding");
        ASSERT_TRUE(finished.met) << finished.last.dump();
        ids.push_back(*id);
    }
    harness.shutdown();
    const std::map<std::string, std::int64_t> uploadedBefore = {{ids[0], uploadedBy(runningSeed)},
                                                                {ids[1], uploadedBy(heldSeed)}};
    std::map<std::string, std::string> resumeBefore;
    for (const std::string& id : ids)
        resumeBefore[id] = readFile(harness.stateDirectory() + "/torrents/" + id + ".resume");

    const std::string away = harness.folder("drive-unplugged");
    fs::rename(drive, away);
    harness.restart();
    KLVTorrentEngine& engine = harness.engine();

    const nlohmann::json snapshot = harness.snapshot();
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        nlohmann::json transfer;
        for (const auto& t : snapshot["torrents"]) {
            if (t["id"] == id)
                transfer = t;
        }
        ASSERT_TRUE(transfer.is_object()) << snapshot.dump();
        EXPECT_EQ(transfer["state"], "error");
        EXPECT_EQ(transfer["error"], kelvor::engine::kFolderMissingText);
        EXPECT_DOUBLE_EQ(transfer["progress"].get<double>(), 1.0);
        EXPECT_GT(transfer["totalBytes"].get<std::int64_t>(), 0);
        EXPECT_EQ(transfer["completedBytes"], transfer["totalBytes"]);
        EXPECT_EQ(transfer["savePath"], drive);
        EXPECT_FALSE(engine.handlesForTesting().count(id));
        EXPECT_EQ(engine.recordsForTesting().at(id)["paused"], false);
    }
    EXPECT_FALSE(fs::exists(drive)) << "the engine made the missing folder";

    // The user's resume keeps it waiting and says why; a pause is kept for when the folder is back.
    EngineError error;
    EXPECT_FALSE(engine.setPaused(false, ids[0], &error));
    EXPECT_EQ(error.description, kelvor::engine::kFolderStillMissingText);
    EXPECT_FALSE(engine.recheckTorrent(ids[0], &error));
    EXPECT_EQ(error.description, kelvor::engine::kFolderMissingText);
    ASSERT_TRUE(engine.setPaused(true, ids[1], &error)) << error;
    EXPECT_EQ(engine.recordsForTesting().at(ids[0])["paused"], false);

    // A periodic save while waiting leaves the recorded progress as it was.
    engine.setClockForTesting([] { return std::chrono::steady_clock::now() + 21s; });
    harness.snapshot();
    engine.setClockForTesting(nullptr);
    for (const std::string& id : ids)
        EXPECT_EQ(readFile(harness.stateDirectory() + "/torrents/" + id + ".resume"), resumeBefore[id]) << id;
    EXPECT_FALSE(fs::exists(drive));

    // Back, with one byte changed that only a hashing check could see.
    fs::rename(away, drive);
    flipLastByteKeepingTime(drive + "/running");
    const auto seeding = harness.waitForState(ids[0], "seeding");
    ASSERT_TRUE(seeding.met) << seeding.last.dump();
    EXPECT_DOUBLE_EQ(seeding.last["progress"].get<double>(), 1.0) << "the payload was checked again";
    const auto paused = harness.waitForTransfer(ids[1], [](const nlohmann::json& t) {
        return t["state"] == "paused" && t["progress"] == 1.0;
    });
    ASSERT_TRUE(paused.met) << paused.last.dump();
    EXPECT_TRUE(engine.waitingForFolderForTesting().empty());

    // Not a byte came from the seed since the first download.
    EXPECT_EQ(uploadedBy(runningSeed), uploadedBefore.at(ids[0]));
    EXPECT_EQ(uploadedBy(heldSeed), uploadedBefore.at(ids[1]));
    EXPECT_EQ(engine.recordsForTesting().at(ids[0])["paused"], false);
    EXPECT_EQ(engine.recordsForTesting().at(ids[1])["paused"], true);
}

// What a waiting row shows is what libtorrent itself reports once the folder is back: partial
// progress, unwanted files and pad files included.
TEST(MissingFolderTest, aWaitingTransferShowsTheProgressLibtorrentFindsOnceItsFolderIsBack)
{
    EngineHarness harness;
    const MadeTorrent made = makeTorrent(harness.folder("payload"),
                                         {.version = TorrentVersion::Hybrid, .name = "parts",
                                          .fileSizes = {40'000, 70'000, 30'000}});
    ASSERT_GT(made.padFiles, 0);
    struct Case {
        std::string label;
        std::function<bool(int piece)> had;
        std::vector<lt::download_priority_t> priorities; // empty: every file wanted
    };
    const std::vector<Case> cases = {
        {"every other piece", [](int p) { return p % 2 == 0; }, {}},
        {"first pieces, middle file unwanted", [](int p) { return p < 4; },
         {lt::default_priority, lt::dont_download, lt::dont_download, lt::dont_download, lt::default_priority}},
    };
    const std::string folder = harness.folder("drive");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string state = harness.stateDirectory();
        lt::add_torrent_params params;
        params.ti = std::make_shared<lt::torrent_info>(*made.info);
        params.save_path = folder;
        params.flags = lt::torrent_flags::paused;
        params.file_priorities = c.priorities;
        params.have_pieces.resize(made.info->num_pieces(), false);
        for (int p = 0; p < made.info->num_pieces(); ++p) {
            if (c.had(p))
                params.have_pieces.set_bit(lt::piece_index_t(p));
        }
        harness.shutdown();
        const std::vector<char> resume = lt::write_resume_data_buf(params);
        writeFile(state + "/torrents/" + made.id + ".resume", std::string(resume.begin(), resume.end()));
        const nlohmann::json record = {{"id", made.id}, {"name", "parts"}, {"savePath", folder},
                                       {"paused", true}, {"addedAt", 1}};
        writeFile(state + "/transfers.json", nlohmann::json({{"version", 1}, {"torrents", {record}}}).dump());
        if (fs::exists(folder))
            fs::rename(folder, made.savePath);
        harness.restart();

        const nlohmann::json waiting = harness.transfer(made.id);
        ASSERT_EQ(waiting["state"], "error") << waiting.dump();
        fs::rename(made.savePath, folder);
        // The snapshot says "paused" while libtorrent still reads the resume data: wait for its
        // own state.
        const auto back = harness.waitForTransfer(made.id, [&](const nlohmann::json&) {
            const auto handle = harness.engine().handlesForTesting().find(made.id);
            if (handle == harness.engine().handlesForTesting().end())
                return false;
            const auto state = handle->second.status().state;
            return state != lt::torrent_status::checking_resume_data && state != lt::torrent_status::checking_files;
        });
        ASSERT_TRUE(back.met) << back.last.dump();
        const nlohmann::json restored = harness.transfer(made.id); // taken after the check
        EXPECT_EQ(restored["state"], "paused");
        EXPECT_EQ(waiting["totalBytes"], restored["totalBytes"]);
        EXPECT_EQ(waiting["completedBytes"], restored["completedBytes"]);
        EXPECT_NEAR(waiting["progress"].get<double>(), restored["progress"].get<double>(), 1e-6);
        // The file list stays while the transfer waits, as libtorrent lists it once it is back.
        EXPECT_EQ(waiting["files"].size(), 3u);
        EXPECT_EQ(waiting["files"], restored["files"]);
        EXPECT_GT(restored["completedBytes"].get<std::int64_t>(), 0);
        EXPECT_LT(restored["progress"].get<double>(), 1.0);
    }
}
