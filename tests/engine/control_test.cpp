// Controlling transfers without peers: pausing and its persistence, file choice refusals, removal
// of a transfer that never came back, and speed limits across a restart.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <libtorrent/settings_pack.hpp>
#include <libtorrent/torrent_status.hpp>

#include <cstring>
#include <filesystem>

using namespace kelvor::test;

namespace {

// Matched in full by three refusals below: a negative index, an index past the end and a pad file.
const std::string kListChanged = "The file list changed. Select the files again.";

// Asks the live libtorrent handle, not the engine's record, so a test can tell when the two
// disagree. The id must have a handle: at() throws for a record that was not restored.
bool pausedInLibtorrent(KLVTorrentEngine& engine, const std::string& id)
{
    return bool(engine.handlesForTesting().at(id).status().flags & lt::torrent_flags::paused);
}

class ControlTest : public ::testing::Test {
protected:
    EngineHarness harness;
    // Must stay below harness: members are built in the order they are declared, and this one and
    // made both call harness.folder().
    std::string downloads = harness.folder("downloads");
    // Files 0, 2 and 4 are each followed by a pad file (hybrid torrents align files to pieces).
    MadeTorrent made = makeTorrent(harness.folder("made"),
                                   {.version = TorrentVersion::Hybrid, .name = "multi",
                                    .fileSizes = {40'000, 20'000, 30'000}});
};

// Checks a pause in three places: the record, the libtorrent flag and the state shown in the
// snapshot, the first two again after a restart.
TEST_F(ControlTest, pausingPersistsAcrossARestart)
{
    const auto id = harness.engine().addTorrentFile(made.torrentPath, downloads, true);
    ASSERT_TRUE(id);
    // The transfer is added running, so each of the three rounds is a real change: pause, resume,
    // pause again. A round that repeated the current state could pass without anything being
    // stored.
    for (const bool paused : {true, false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        EngineError error;
        ASSERT_TRUE(harness.engine().setPaused(paused, *id, &error)) << error;
        EXPECT_EQ(pausedInLibtorrent(harness.engine(), *id), paused);
        // A resume must mark the transfer for a resume save just as a pause does. This is looked
        // at before the restart, while the mark is still the one this call left.
        EXPECT_TRUE(harness.engine().pendingResumeForTesting().count(*id));
        harness.restart();
        EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["paused"], paused);
        EXPECT_EQ(pausedInLibtorrent(harness.engine(), *id), paused);
        // Both sides of the comparison must agree: with paused false, "downloading" gives false ==
        // false and is accepted. "checking" is turned down in either round, as it can be a passing
        // state after a start.
        const auto wait = harness.waitForTransfer(*id, [&](const nlohmann::json& t) {
            return (t["state"] == "paused") == paused && t["state"] != "checking";
        });
        EXPECT_TRUE(wait.met) << wait.last.dump();
    }
}

// Pausing and removing must fail as a whole when the manifest cannot be written, while a speed
// limit takes effect even though saving it fails.
TEST_F(ControlTest, pausingWithAnUnwritableManifestChangesNothing)
{
    const auto id = harness.engine().addTorrentFile(made.torrentPath, downloads, true);
    ASSERT_TRUE(id);
    // A copy, not a reference, so that it still holds the old values if the engine alters its
    // record in place.
    const nlohmann::json before = harness.engine().recordsForTesting().at(*id);
    const std::string manifest = readFile(harness.engine().manifestPath());
    {
        // The block bounds the time the state directory is read-only; the engine has to write
        // again once the test is over.
        ReadOnlyMount mount(harness.stateDirectory());
        if (!mount.active())
            GTEST_SKIP() << "no read-only state directory: " << mount.refusal();
        EngineError error;
        // The system's own text for EROFS is looked up, so the expectation follows the C library's
        // wording.
        const std::string manifestFailure = "Couldn’t save transfers.json: " + std::string(std::strerror(EROFS));
        EXPECT_FALSE(harness.engine().setPaused(true, *id, &error));
        EXPECT_EQ(error.description, manifestFailure) << error;
        // The record in memory must match the one on disk, so a pause that could not be saved may
        // not show here either.
        EXPECT_EQ(harness.engine().recordsForTesting().at(*id), before);
        EXPECT_FALSE(pausedInLibtorrent(harness.engine(), *id));

        // A removal that cannot be recorded keeps both the record and a valid handle; otherwise
        // the transfer would be gone now and back at the next start.
        EXPECT_FALSE(harness.engine().removeTorrent(*id, &error));
        EXPECT_EQ(error.description, manifestFailure) << error;
        EXPECT_EQ(harness.engine().recordsForTesting().at(*id), before);
        EXPECT_TRUE(harness.engine().handlesForTesting().at(*id).is_valid());

        EXPECT_FALSE(harness.engine().setDownloadLimit(1000, 1000, &error));
        EXPECT_EQ(error.description, "Couldn’t save session.dat: " + std::string(std::strerror(EROFS))) << error;
        // In force all the same.
        EXPECT_EQ(harness.engine().sessionForTesting()->get_settings().get_int(lt::settings_pack::download_rate_limit),
                  1000);
    }
    // Compared byte for byte with the text read before the mount: none of the three failed calls
    // may have touched it.
    EXPECT_EQ(readFile(harness.engine().manifestPath()), manifest);
}

// Runs every refusal of selectFiles through one table, using a magnet link without metadata and a
// torrent that is already complete.
TEST_F(ControlTest, refusesFileChoicesItCannotHonour)
{
    auto& engine = harness.engine();
    const auto noMetadata = engine.addMagnet(magnetLinkFor(made), downloads, true);
    ASSERT_TRUE(noMetadata);
    const auto complete = engine.addTorrentFile(made.torrentPath, made.savePath, true);
    ASSERT_FALSE(complete); // the magnet link above holds the same torrent
    // Removing the magnet transfer must free its id, or the next line would be refused as a
    // duplicate. Added again, it has no peer to fetch metadata from and serves the first two
    // cases.
    ASSERT_TRUE(engine.removeTorrent(*noMetadata));
    ASSERT_TRUE(engine.addMagnet(magnetLinkFor(made), downloads, true));

    const auto other = makeTorrent(harness.folder("other"),
                                   {.version = TorrentVersion::Hybrid, .name = "other",
                                    .fileSizes = {40'000, 20'000, 30'000}});
    // The save path is the folder the files were made in, so the check finds them complete and the
    // transfer seeds without a peer.
    const auto seeding = engine.addTorrentFile(other.torrentPath, other.savePath, true);
    ASSERT_TRUE(seeding);
    const auto wait = harness.waitForState(*seeding, "seeding");
    ASSERT_TRUE(wait.met) << wait.last.dump();
    // num_files() counts pad files as well: three real files and three pads make 6, with valid
    // indices 0 to 5.
    const int files = other.info->files().num_files();
    ASSERT_EQ(files, 6) << "expected files 0, 2 and 4, each followed by a pad file";
    ASSERT_TRUE(other.info->files().pad_file_at(lt::file_index_t(1)));

    const std::string waitText = "Wait for the file list before choosing downloads.";
    struct Case {
        std::string name;
        std::string id;
        std::vector<int> indices;
        std::string expected;
    };
    // The mixed cases put a valid index beside a bad one: {0, -1} and {0, 1} must be refused
    // whole, not cut down to file 0. "past the end" uses 6, the first index that does not exist.
    const std::vector<Case> cases = {
        {"no metadata", made.id, {0}, waitText},
        {"no metadata, empty", made.id, {}, waitText},
        {"empty", *seeding, {}, "Select at least one file."},
        {"negative", *seeding, {0, -1}, kListChanged},
        {"past the end", *seeding, {files}, kListChanged},
        {"pad file", *seeding, {0, 1}, kListChanged},
        {"seeding", *seeding, {0, 2}, "All files are already downloaded."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineError error;
        EXPECT_FALSE(engine.selectFiles(c.indices, c.id, &error));
        // All seven refusals share code 17, so the description is what tells them apart.
        EXPECT_EQ(error.code, 17) << error;
        EXPECT_EQ(error.description, c.expected);
        // A refused choice may not leave a mask behind, since a stored mask would be applied at
        // the next start.
        EXPECT_FALSE(engine.recordsForTesting().at(c.id).contains("fileMask"));
    }
}

// Follows a choice from selectFiles to the record, the libtorrent priorities, the manifest on disk
// and the engine after a restart.
TEST_F(ControlTest, storesTheMaskOfAConfirmedChoice)
{
    auto& engine = harness.engine();
    const auto id = engine.addTorrentFile(made.torrentPath, downloads, false);
    ASSERT_TRUE(id);
    // The mask has one character per file, pads included, so six here: {0, 4} sets positions 0 and
    // 4 and gives "100010". Order and repeats do not matter: {4, 2, 0, 2} gives "101010". Each
    // choice replaces the one before, as {2} shows by clearing 0 and 4.
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{0, 4}, "100010"},
        {{0, 4}, "100010"}, // unchanged priorities: nothing to confirm, the mask is stored again
        {{2}, "001000"},
        {{4, 2, 0, 2}, "101010"},
    };
    for (const auto& [indices, mask] : cases) {
        SCOPED_TRACE(mask);
        EngineError error;
        ASSERT_TRUE(engine.selectFiles(indices, *id, &error)) << error;
        EXPECT_EQ(engine.recordsForTesting().at(*id)["fileMask"], mask);
        const auto priorities = engine.handlesForTesting().at(*id).get_file_priorities();
        for (std::size_t i = 0; i < mask.size(); ++i) {
            // Pads are 0 in the mask, but the priority libtorrent holds for them is not part of
            // what is promised here.
            if (made.info->files().pad_file_at(lt::file_index_t(int(i))))
                continue;
            EXPECT_EQ(priorities.at(i) != lt::dont_download, mask[i] == '1') << "file " << i;
        }
        const auto saved = nlohmann::json::parse(readFile(engine.manifestPath()));
        EXPECT_EQ(saved["torrents"][0]["fileMask"], mask);
    }
    harness.restart();
    EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["fileMask"], "101010");
    const auto object = harness.transfer(*id);
    // Three entries, not six: the snapshot leaves the pad files out. The last mask chose all the
    // real files, so each must be wanted.
    ASSERT_EQ(object["files"].size(), 3u) << object.dump();
    for (const auto& file : object["files"])
        EXPECT_TRUE(file["wanted"].get<bool>()) << file.dump();
}

// A record without a handle still holds its id and must stay removable, or its torrent could not
// be added again.
TEST_F(ControlTest, removesATransferThatFailedToRestore)
{
    const auto id = harness.engine().addTorrentFile(made.torrentPath, downloads, false);
    ASSERT_TRUE(id);
    // The engine is stopped before its manifest is edited, so that it cannot write its own version
    // over the edit.
    harness.shutdown();
    // A download folder gone relative cannot be restored: the record stays as a placeholder.
    auto manifest = nlohmann::json::parse(readFile(harness.engine().manifestPath()));
    manifest["torrents"][0]["savePath"] = "downloads";
    writeFile(harness.engine().manifestPath(), manifest.dump());
    harness.restart();
    ASSERT_FALSE(harness.engine().handlesForTesting().count(*id));
    EngineError error;
    // The placeholder counts as present, so the same torrent is refused with code 5. Resuming it
    // fails with a different code, 9, as there is no handle to resume.
    EXPECT_FALSE(harness.engine().addTorrentFile(made.torrentPath, downloads, false, &error));
    EXPECT_EQ(error.code, 5) << error;
    EXPECT_FALSE(harness.engine().setPaused(false, *id, &error));
    EXPECT_EQ(error.code, 9) << error;

    ASSERT_TRUE(harness.engine().removeTorrent(*id, &error)) << error;
    // Removal has to clear the stored torrent file as well as the record, even with no handle to
    // go through.
    EXPECT_FALSE(std::filesystem::exists(harness.engine().pathForID(*id, "torrent")));
    EXPECT_TRUE(harness.engine().recordsForTesting().empty());
    EXPECT_TRUE(harness.engine().addTorrentFile(made.torrentPath, downloads, false, &error)) << error;
}

TEST_F(ControlTest, speedLimitsAreInForceFromTheNextStart)
{
    // 2'147'483'647 is the largest value libtorrent's int setting can hold. {0, 0} means no limit
    // and comes last, to show that zeros replace stored limits rather than being taken for "not
    // set".
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {123'000, 45'000}, {2'147'483'647, 1}, {0, 0}};
    for (const auto& [download, upload] : cases) {
        SCOPED_TRACE(std::to_string(download) + " / " + std::to_string(upload));
        EngineError error;
        ASSERT_TRUE(harness.engine().setDownloadLimit(download, upload, &error)) << error;
        // Restarting before reading means the values come from what was saved, not from the call
        // above.
        harness.restart();
        const auto settings = harness.engine().sessionForTesting()->get_settings();
        EXPECT_EQ(settings.get_int(lt::settings_pack::download_rate_limit), download);
        EXPECT_EQ(settings.get_int(lt::settings_pack::upload_rate_limit), upload);
        const auto document = harness.snapshot();
        EXPECT_EQ(document["downloadLimit"], download);
        EXPECT_EQ(document["uploadLimit"], upload);
    }
}

} // namespace

TEST_F(ControlTest, pausingManyIsOneOperationThatNamesWhatItCouldNotChange)
{
    auto& engine = harness.engine();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        const MadeTorrent t = makeTorrent(harness.folder("many" + std::to_string(i)), {.name = "many" + std::to_string(i)});
        const auto id = engine.addTorrentFile(t.torrentPath, t.savePath, false);
        ASSERT_TRUE(id);
        ids.push_back(*id);
    }
    // An id that none of the transfers has. It goes in second place, so the list is known,
    // unknown, known, known: stopping at the first failure would leave the last two unchanged.
    const std::string unknown(40, 'a');
    std::vector<std::string> asked = ids;
    asked.insert(asked.begin() + 1, unknown);

    // Resuming comes first because the transfers were added paused; this way both rounds change
    // something.
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "pause" : "resume");
        EngineError error;
        // The return value lists the ids that could not be changed, so one unknown id is reported
        // while the other three go through.
        EXPECT_EQ(engine.setPaused(paused, asked, &error), std::vector<std::string>{unknown});
        EXPECT_EQ(error.code, EngineErrorCode::Unavailable) << error;
        const nlohmann::json manifest = nlohmann::json::parse(readFile(engine.manifestPath()));
        // Still three records: the unknown id must not have gained one.
        ASSERT_EQ(manifest["torrents"].size(), ids.size());
        for (const nlohmann::json& record : manifest["torrents"])
            EXPECT_EQ(record["paused"], paused) << record["id"];
        for (const std::string& id : ids) {
            EXPECT_EQ(pausedInLibtorrent(engine, id), paused) << id;
            EXPECT_TRUE(engine.pendingResumeForTesting().count(id)) << id;
        }
    }

    // A manifest that cannot be replaced: nothing changes, in memory or in libtorrent.
    const std::string manifest = engine.manifestPath();
    std::filesystem::rename(manifest, manifest + ".aside");
    // A file cannot be renamed over a folder, which gives EISDIR. The entry inside also keeps the
    // folder from being replaced as an empty one.
    std::filesystem::create_directories(manifest + "/blocked");
    EngineError error;
    // With the manifest stuck, all the ids come back as unchanged. They were paused by the last
    // round, so a resume that slipped through would show.
    EXPECT_EQ(engine.setPaused(false, ids, &error), ids);
    EXPECT_EQ(error.description, "Couldn’t save transfers.json: " + std::string(std::strerror(EISDIR))) << error;
    for (const std::string& id : ids) {
        EXPECT_EQ(engine.recordsForTesting().at(id)["paused"], true) << id;
        EXPECT_TRUE(pausedInLibtorrent(engine, id)) << id;
    }
    // The folder has to go first, as the rename back would fail on it too.
    std::filesystem::remove_all(manifest);
    std::filesystem::rename(manifest + ".aside", manifest);
}
