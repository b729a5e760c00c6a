// Importing the libraries of other clients: qbittorrent-nox and transmission-daemon, run on
// 127.0.0.1 only, download from a loopback seed with a file skipped and a transfer paused; their
// folders are then imported and each transfer must come up as it was there and seed at once.

#include "engine/foreign/foreign_transfer.h"
#include "engine/foreign/library_import.h"
#include "engine/foreign/library_locations.h"
#include "engine/waiting_transfer.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_waits.h"
#include "tests/support/foreign_clients.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/torrent_status.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <thread>

using namespace kelvor::test;
using namespace kelvor::engine::foreign;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Every file under folder by relative path, with its bytes.
std::map<std::string, std::string> contentsOf(const std::string& folder)
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        contents[relative] = entry.is_regular_file() ? readFile(entry.path().string()) : std::string("<folder>");
    }
    return contents;
}

struct ClientCase {
    std::string name;
    std::unique_ptr<ForeignClient> (*start)(const std::string& root);
    std::string program;
};

// Test names and failure messages show the client, not the bytes of the case.
void PrintTo(const ClientCase& client, std::ostream* out)
{
    *out << client.name;
}

class ClientImportTest : public ::testing::TestWithParam<ClientCase> {
protected:
    // Drives the other client until both torrents are complete (the skipped file left out) and the
    // second is paused, then stops it.
    void makeLibrary()
    {
        ASSERT_TRUE(programAvailable(GetParam().program))
            << GetParam().program << " is missing; scripts/bootstrap installs it";
        seed.seed(album.info, album.savePath);
        seed.seed(pictures.info, pictures.savePath);
        // The client may turn the first connections away while it checks its (empty) folder;
        // libtorrent would then wait a minute before dialling again.
        lt::settings_pack retry;
        retry.set_int(lt::settings_pack::min_reconnect_time, 1);
        retry.set_int(lt::settings_pack::max_failcount, 1000);
        retry.set_bool(lt::settings_pack::enable_outgoing_utp, false); // Transmission runs without uTP
        retry.set_int(lt::settings_pack::alert_mask, lt::alert_category::error | lt::alert_category::connect |
                                                         lt::alert_category::peer | lt::alert_category::status);
        seed.session().apply_settings(retry);
        fs::create_directories(clientRoot);
        client = GetParam().start(clientRoot);
        client->add(album.torrentPath, downloads, {1});
        client->add(pictures.torrentPath, downloads, {});

        const auto deadline = Clock::now() + std::chrono::seconds(60);
        ForeignClient::Status albumStatus, picturesStatus;
        auto nextConnect = Clock::now();
        bool pausedAsked = false;
        std::string seedSaw;
        while (true) {
            albumStatus = client->status(album.id);
            picturesStatus = client->status(pictures.id);
            if (picturesStatus.complete && !pausedAsked) {
                client->pause(pictures.id);
                pausedAsked = true;
            }
            if (albumStatus.complete && picturesStatus.paused && picturesStatus.complete)
                break;
            std::vector<lt::alert*> alerts;
            seed.session().pop_alerts(&alerts);
            for (const lt::alert* alert : alerts) {
                if (alert->category() & (lt::alert_category::connect | lt::alert_category::peer))
                    seedSaw = alert->message();
            }
            ASSERT_LT(Clock::now(), deadline) << client->name() << " did not finish; the seed last saw: " << seedSaw
                                              << "\nalbum: " << albumStatus.raw
                                              << "\npictures: " << picturesStatus.raw << "\nlog:\n" << client->log();
            // Dialled only once the client has checked its folder: it turns peers away before.
            const bool dialable = albumStatus.known && !albumStatus.checking && picturesStatus.known && !picturesStatus.checking;
            if (dialable && Clock::now() >= nextConnect) {
                // The seed dials the client: nothing else tells either side where the other is.
                for (const auto& handle : seed.session().get_torrents())
                    handle.connect_peer({boost::asio::ip::make_address("127.0.0.1"),
                                         static_cast<unsigned short>(client->peerPort())});
                nextConnect = Clock::now() + std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(client->stop()) << client->name() << " did not end in order; log:\n" << client->log();
    }

    // Waits for the state and fails when a snapshot on the way reported a check.
    void expectStateWithoutCheck(const std::string& id, const std::string& state)
    {
        std::vector<std::string> seen;
        const auto wait = harness.waitForTransfer(id, [&](const nlohmann::json& transfer) {
            const std::string now = transfer.value("state", "");
            if (seen.empty() || seen.back() != now)
                seen.push_back(now);
            return now == state;
        });
        EXPECT_TRUE(wait.met) << "last seen: " << wait.last.dump();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "checking"), 0) << "states: " << nlohmann::json(seen).dump();
    }

    // A fresh loopback session fetches the torrent from the engine, wanting only the given files.
    void expectLeecherGetsEverything(const MadeTorrent& made, const std::string& id, const std::vector<bool>& wanted)
    {
        SeedPeer leecher;
        const std::string folder = harness.folder("leecher-" + made.id.substr(0, 8));
        lt::add_torrent_params params;
        params.ti = std::make_shared<lt::torrent_info>(*made.info);
        params.save_path = folder;
        params.flags &= ~(lt::torrent_flags::paused | lt::torrent_flags::auto_managed);
        for (const bool want : wanted)
            params.file_priorities.push_back(want ? lt::default_priority : lt::dont_download);
        lt::torrent_handle handle = leecher.session().add_torrent(std::move(params));
        EngineError error;
        ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", leecher.port(), id, &error)) << error;
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        lt::torrent_status status = handle.status();
        while (!(status.is_finished && status.total_wanted > 0 && status.total_wanted_done == status.total_wanted)) {
            ASSERT_LT(Clock::now(), deadline) << "the leecher has " << status.total_wanted_done << " of "
                                              << status.total_wanted << " bytes; engine: " << harness.transfer(id).dump();
            harness.snapshot(); // the engine's alerts move on
            leecher.session().wait_for_alert(std::chrono::milliseconds(100));
            std::vector<lt::alert*> alerts;
            leecher.session().pop_alerts(&alerts);
            status = handle.status();
        }
        const lt::file_storage& files = made.info->files();
        for (const lt::file_index_t index : files.file_range()) {
            if (!wanted[std::size_t(static_cast<int>(index))])
                continue;
            SCOPED_TRACE(files.file_path(index));
            const std::string original = readFile(made.savePath + "/" + files.file_path(index));
            EXPECT_TRUE(readFileOnceWritten(folder + "/" + files.file_path(index), original) == original)
                << "the leecher's copy differs from the seed's";
        }
    }

    // Imports the library made, checks each transfer's record and state, seeds to leechers.
    void importAndSeed();

    EngineHarness harness;
    SeedPeer seed;
    // Files whose ends do not meet piece boundaries, so pieces span a wanted and a skipped file.
    MadeTorrent album = makeTorrent(harness.folder("seed-album"),
                                    {.name = "album", .fileSizes = {70'000, 50'000, 90'000, 30'000}});
    MadeTorrent pictures = makeTorrent(harness.folder("seed-pictures"),
                                       {.name = "pictures", .fileSizes = {60'000, 45'000}});
    std::string clientRoot = harness.folder("client");
    std::string downloads = harness.folder("client/downloads");
    std::unique_ptr<ForeignClient> client;
};

TEST_P(ClientImportTest, TransfersKeepTheirStateAndSeedWithoutACheck)
{
    importAndSeed();
}

void ClientImportTest::importAndSeed()
{
    makeLibrary();
    if (HasFatalFailure())
        return;
    const auto before = contentsOf(client->library());

    const auto library = libraryAt(client->library());
    ASSERT_TRUE(library);
    EXPECT_EQ(library->entries, 2);
    const std::vector<ForeignEntry> entries = readLibrary(*library);
    ASSERT_EQ(entries.size(), 2u);
    std::map<std::string, std::string> imported; // torrent name → id
    for (const ForeignEntry& entry : entries) {
        SCOPED_TRACE(entry.source);
        ASSERT_TRUE(entry.transfer) << entry.problem;
        EXPECT_FALSE(entry.transfer->dataMissing);
        EngineError error;
        const auto id = harness.engine().importTransfer(*entry.transfer, &error);
        ASSERT_TRUE(id) << error;
        imported[entry.transfer->params.ti->name()] = *id;
    }
    ASSERT_EQ(imported["album"], album.id);
    ASSERT_EQ(imported["pictures"], pictures.id);
    // Their progress is saved like any other transfer's: nothing stays owed.
    EXPECT_TRUE(waitForEngine(harness.engine(), [&] { return harness.engine().resumeSavesOutstanding() == 0; }));

    const auto& records = harness.engine().recordsForTesting();
    struct Expected {
        std::string id;
        bool paused;
        std::string fileMask; // "" when every file is wanted
    };
    for (const Expected& expected : {Expected{album.id, false, "1011"}, Expected{pictures.id, true, ""}}) {
        SCOPED_TRACE(expected.id);
        const nlohmann::json& record = records.at(expected.id);
        EXPECT_EQ(record["savePath"], downloads);
        EXPECT_EQ(record["paused"], expected.paused);
        EXPECT_EQ(record.value("fileMask", ""), expected.fileMask);
        EXPECT_GT(record["addedAt"].get<double>(), 1.6e9);
    }
    expectStateWithoutCheck(album.id, "seeding");
    expectStateWithoutCheck(pictures.id, "paused");
    EXPECT_DOUBLE_EQ(harness.transfer(pictures.id)["progress"].get<double>(), 1.0);
    EXPECT_GT(harness.engine().handlesForTesting().at(album.id).status().all_time_download, 0)
        << "the downloaded total came along";

    EngineError error;
    ASSERT_TRUE(harness.engine().setPaused(false, pictures.id, &error)) << error;
    expectStateWithoutCheck(pictures.id, "seeding");
    expectLeecherGetsEverything(album, album.id, {true, false, true, true});
    expectLeecherGetsEverything(pictures, pictures.id, {true, true});

    // A second import finds both already here and adds nothing.
    for (const ForeignEntry& entry : readLibrary(*library)) {
        EngineError duplicate;
        EXPECT_FALSE(harness.engine().importTransfer(*entry.transfer, &duplicate));
        EXPECT_EQ(duplicate.code, EngineErrorCode::Duplicate);
    }
    EXPECT_EQ(harness.engine().recordsForTesting().size(), 2u);
    EXPECT_EQ(contentsOf(client->library()), before) << "the other client's library was changed";
}

// The torrent file that belongs with an entry's resume file in either client's layout.
std::string torrentFileOf(const std::string& source)
{
    std::string path = source;
    if (const std::size_t at = path.rfind("/resume/"); at != std::string::npos)
        path.replace(at, 8, "/torrents/");
    return path.substr(0, path.rfind('.')) + ".torrent";
}

TEST_P(ClientImportTest, DamagedEntriesAreSkippedAndMissingDataWaitsForItsFolder)
{
    makeLibrary();
    if (HasFatalFailure())
        return;
    const auto before = contentsOf(client->library());
    std::map<std::string, std::string> sources; // torrent name → its resume file in the library
    for (const ForeignEntry& entry : readLibrary(*libraryAt(client->library())))
        sources[entry.transfer ? entry.transfer->params.ti->name() : ""] = entry.source;
    ASSERT_EQ(sources.size(), 2u);
    const auto inCopy = [&](const std::string& copy, const std::string& name) {
        return copy + sources[name].substr(client->library().size());
    };

    struct Case {
        std::string name;
        std::function<void(const std::string& copy)> damage;
        int imported;
        std::vector<std::string> skippedBecause;
        int missingData;
        // Files an import killed before its manifest write left in our state directory.
        bool leftovers = false;
    };
    const std::vector<Case> cases = {
        {"damaged progress", [&](const std::string& copy) { writeFile(inCopy(copy, "album"), "d5:brokee"); },
         1, {"The saved progress could not be read."}, 0},
        {"progress beside another torrent",
         [&](const std::string& copy) {
             fs::copy_file(torrentFileOf(inCopy(copy, "album")), torrentFileOf(inCopy(copy, "pictures")),
                           fs::copy_options::overwrite_existing);
         },
         1, {"The saved progress belongs to another torrent."}, 0},
        {"data moved away", [&](const std::string&) { fs::rename(downloads, downloads + "-moved"); }, 2, {}, 2},
        {"an earlier import killed before its record", [](const std::string&) {}, 2, {}, 0, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EngineHarness fresh;
        const std::string copy = fresh.folder("library");
        fs::copy(client->library(), copy, fs::copy_options::recursive);
        test.damage(copy);

        if (test.leftovers) {
            writeFile(fresh.stateDirectory() + "/torrents/" + album.id + ".torrent",
                      std::string(album.bytes.begin(), album.bytes.begin() + 40));
            writeFile(fresh.stateDirectory() + "/torrents/" + album.id + ".resume", "d4:junk");
            fresh.restart();
            EXPECT_TRUE(fresh.engine().recordsForTesting().empty()) << "files alone are no record";
        }

        const ImportSummary summary = importLibrary(fresh.engine(), *libraryAt(copy));
        EXPECT_EQ(summary.imported, test.imported);
        EXPECT_EQ(summary.alreadyPresent, 0);
        EXPECT_EQ(int(summary.missingData.size()), test.missingData);
        std::vector<std::string> reasons;
        for (const auto& skipped : summary.skipped)
            reasons.push_back(skipped.reason);
        EXPECT_EQ(reasons, test.skippedBecause);
        // Missing data waits for its folder with the other client's progress, now and after a
        // start, without a handle that could check the files or save its progress over.
        const auto expectWaiting = [&] {
            for (const auto& [id, record] : fresh.engine().recordsForTesting()) {
                SCOPED_TRACE(id);
                EXPECT_FALSE(record.contains("restoreError"));
                if (test.missingData == 0)
                    continue;
                EXPECT_EQ(record["paused"], true);
                const nlohmann::json transfer = fresh.transfer(id);
                EXPECT_EQ(transfer["state"], "error") << transfer.dump();
                EXPECT_EQ(transfer["error"], kelvor::engine::kFolderMissingText);
                EXPECT_DOUBLE_EQ(transfer["progress"].get<double>(), 1.0);
                EXPECT_FALSE(fresh.engine().handlesForTesting().count(id));
            }
        };
        expectWaiting();
        // Restarting brings back exactly what was imported.
        const std::size_t count = fresh.engine().recordsForTesting().size();
        fresh.restart();
        EXPECT_EQ(fresh.engine().recordsForTesting().size(), count);
        expectWaiting();
        if (fs::exists(downloads + "-moved"))
            fs::rename(downloads + "-moved", downloads);
        for (const auto& [id, record] : fresh.engine().recordsForTesting()) {
            SCOPED_TRACE(id);
            // The progress written at the import (not the leftovers) is what comes back.
            const auto wait = fresh.waitForTransfer(id, [](const nlohmann::json& transfer) {
                return transfer.value("progress", 0.0) == 1.0 && transfer.value("state", "") != "checking";
            });
            EXPECT_TRUE(wait.met) << wait.last.dump();
        }
    }
    EXPECT_EQ(contentsOf(client->library()), before);
}

INSTANTIATE_TEST_SUITE_P(Clients, ClientImportTest,
                         ::testing::Values(ClientCase{"qBittorrent", &startQBittorrent, "qbittorrent-nox"},
                                           ClientCase{"Transmission", &startTransmission, "transmission-daemon"}),
                         [](const auto& info) { return info.param.name; });

// qBittorrent's database form has no files per entry to damage one by one: only the whole import.
class QBittorrentDatabaseImportTest : public ClientImportTest {};

TEST_P(QBittorrentDatabaseImportTest, TransfersKeepTheirStateAndSeedWithoutACheck)
{
    importAndSeed();
}

INSTANTIATE_TEST_SUITE_P(Database, QBittorrentDatabaseImportTest,
                         ::testing::Values(ClientCase{"qBittorrentDatabase", &startQBittorrentDatabase, "qbittorrent-nox"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
