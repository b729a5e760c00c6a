// What another client's library says is not taken on trust: every file an imported transfer writes
// stays under its download folder, and an import keeps to the limits of an add. Crafted qBittorrent
// entries (libtorrent resume data with qBittorrent's keys) read by the real reader.

#include "engine/foreign/qbittorrent_library.h"
#include "engine/tracker_limit.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/write_resume_data.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

// A fastresume for the torrent with its data in folder, as qBittorrent writes one.
std::string fastresumeFor(const MadeTorrent& made, const std::string& folder,
                          const std::function<void(lt::add_torrent_params&)>& change)
{
    // Starts from an honest, complete transfer, so that whatever change alters is the one thing
    // unusual about the entry.
    lt::add_torrent_params params;
    params.ti = std::make_shared<lt::torrent_info>(*made.info);
    params.info_hashes = made.info->info_hashes();
    params.save_path = folder;
    // Marks each piece as present, so the entry claims a finished download.
    params.have_pieces.resize(made.info->num_pieces(), true);
    // Runs after the defaults, so it can override them, and before the entry is written, so its
    // changes reach the bytes. The qBt-savePath key is added afterwards and names the folder
    // whatever change did.
    change(params);
    lt::entry resume = lt::write_resume_data(params);
    resume["qBt-savePath"] = folder;
    std::string bytes;
    lt::bencode(std::back_inserter(bytes), resume);
    return bytes;
}

} // namespace

// Reading succeeds in each case; it is importTransfer that refuses. The cases share one engine and
// one torrent, so each has to leave the library empty for the next.
TEST(ImportLimitsTest, anEntryWhoseFilesWouldBeWrittenOutsideItsFolderIsRefusedWithTheReason)
{
    EngineHarness harness;
    const MadeTorrent made = makeTorrent(harness.folder("downloads"), {.name = "film", .fileSizes = {50'000}});
    const std::string outside = harness.folder("outside");
    // Made beforehand, so that a stray write would have a folder to land in and the emptiness
    // check below means something.
    fs::create_directories(outside);
    struct Case {
        std::string label;
        std::string mappedTo;
        bool accepted;
    };
    // The third path begins with the same characters as the save folder but is a sibling of it,
    // which a plain comparison of prefixes would let through. The last one contains ".." yet
    // resolves to "renamed-film" inside the folder, so ".." alone is no reason to refuse.
    const std::vector<Case> cases = {
        {"absolute path elsewhere", outside + "/film", false},
        {"climbing out with ..", "../outside/film", false},
        {"a folder named like the save folder's prefix", made.savePath + "-other/film", false},
        {"renamed inside its folder", "sub/../renamed-film", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string resume = fastresumeFor(made, made.savePath, [&](lt::add_torrent_params& params) {
            // The torrent has a single file, so index 0 redirects all of its data.
            params.renamed_files[lt::file_index_t(0)] = c.mappedTo;
        });
        const auto entry = kelvor::engine::foreign::readQBittorrentEntry(
            "BT_backup/" + made.id + ".fastresume", resume, std::string(made.bytes.begin(), made.bytes.end()));
        ASSERT_TRUE(entry.transfer) << entry.problem;
        EngineError error;
        const auto id = harness.engine().importTransfer(*entry.transfer, &error);
        EXPECT_EQ(id.has_value(), c.accepted) << error;
        if (c.accepted) {
            // The next case imports the same id again, and the refusals check that there are no
            // records at all.
            ASSERT_TRUE(harness.engine().removeTorrent(*id, &error)) << error;
            continue;
        }
        EXPECT_NE(error.description.find("would be written outside its download folder"), std::string::npos)
            << error.description;
        EXPECT_NE(error.description.find(c.mappedTo), std::string::npos) << error.description;
        // A refusal leaves nothing behind: no record, no resume file to restore at the next start,
        // and nothing written outside.
        EXPECT_TRUE(harness.engine().recordsForTesting().empty());
        EXPECT_FALSE(fs::exists(harness.stateDirectory() + "/torrents/" + made.id + ".resume"));
        EXPECT_TRUE(fs::is_empty(outside));
    }
}

TEST(ImportLimitsTest, anImportedTransferKeepsNoMoreTrackersThanAnAdd)
{
    EngineHarness harness;
    const MadeTorrent made = makeTorrent(harness.folder("downloads"), {.name = "many", .fileSizes = {30'000}});
    const std::string resume = fastresumeFor(made, made.savePath, [](lt::add_torrent_params& params) {
        // The two lists are parallel: tier i belongs to tracker i. Each of the 250 addresses
        // differs by its port, 20000 to 20249, so none can be dropped as a repeat.
        for (int i = 0; i < 250; ++i) {
            params.trackers.push_back("http://127.0.0.1:" + std::to_string(20000 + i) + "/announce");
            params.tracker_tiers.push_back(i);
        }
    });
    const auto entry = kelvor::engine::foreign::readQBittorrentEntry(
        "BT_backup/" + made.id + ".fastresume", resume, std::string(made.bytes.begin(), made.bytes.end()));
    ASSERT_TRUE(entry.transfer) << entry.problem;
    EngineError error;
    const auto id = harness.engine().importTransfer(*entry.transfer, &error);
    ASSERT_TRUE(id) << error;
    // Counted on the libtorrent handle, which is what would announce, and not on the saved record.
    EXPECT_EQ(harness.engine().handlesForTesting().at(*id).trackers().size(), kelvor::engine::kTrackerLimit);
    const nlohmann::json snapshot = harness.snapshot();
    // Too many trackers do not fail the import: it returns an id, and the snapshot's error carries
    // the notice about those left out.
    EXPECT_NE(snapshot.value("error", "").find("left out"), std::string::npos) << snapshot.dump();
}
