/*
 * Checks when the engine has resume data written, what a later start gets from it, and how failed
 * saves and failed listening are reported. A save asks libtorrent for resume data, the answers
 * come back as alerts, and an id stays pending until its answer is dealt with. Taking a snapshot
 * drives this along: it starts a periodic save when one is due and carries the latest error. Tests
 * replace the engine's clock to make a save due, then wait until nothing is pending before they
 * look at the files.
 */
#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/settings_pack.hpp>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

// True once the transfer lists files and each one is wanted and complete. An empty list counts as
// not ready, since the loop would otherwise accept a transfer whose files are not known yet.
bool allFilesComplete(const nlohmann::json& transfer)
{
    // The type check has to come first: it stops a transfer that is not in the snapshot from being
    // indexed by key.
    if (!transfer.is_object() || transfer["files"].empty())
        return false;
    for (const nlohmann::json& file : transfer["files"]) {
        if (file["completed"] != file["size"] || file["wanted"] != true)
            return false;
    }
    return true;
}

// A parse error fails the test but does not end it, and the params are returned anyway. Use it on
// a file that must be readable by now; a test still waiting for the file has to parse it itself.
lt::add_torrent_params readResume(const std::string& path)
{
    const std::string bytes = readFile(path);
    lt::error_code ec;
    lt::add_torrent_params params =
        lt::read_resume_data(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec);
    EXPECT_FALSE(ec) << ec.message();
    return params;
}

} // namespace

using ResumeDataTest = EngineTest;

TEST_F(ResumeDataTest, payloadOnDiskIsCheckedSeedsAndComesBackFromItsResumeData)
{
    // Each version gets folders of its own, so nothing from the first round can help the second
    // one to restore.
    for (const TorrentVersion version : {TorrentVersion::V1, TorrentVersion::Hybrid}) {
        SCOPED_TRACE(version == TorrentVersion::V1 ? "v1" : "hybrid");
        TemporaryDirectory folder;
        TemporaryDirectory stateFolder;
        StateDirectoryWriter writer(stateFolder.path());
        const MadeTorrent t = makeTorrent(folder.path(), {.version = version, .fileSizes = {50'000, 70'000, 1'000}});
        writer.writeTorrentFile(t);
        writer.writeManifest({recordFor(t, {.paused = false})});

        EngineError error;
        auto engine = KLVTorrentEngine::create(stateFolder.path(), &error);
        ASSERT_TRUE(engine) << error;
        // There is no resume data yet, so the files on disk have to be checked against the piece
        // hashes before the transfer can seed.
        ASSERT_TRUE(waitForSnapshot(*engine, [&](const nlohmann::json& s) {
            const nlohmann::json transfer = transferIn(s, t.id);
            return transfer.is_object() && transfer["state"] == "seeding" && allFilesComplete(transfer);
        }));
        // The periodic save is what writes resume data of a transfer nobody touched.
        ASSERT_TRUE(engine->saveSession(&error)) << error;
        const std::string resume = writer.pathForID(t.id, "resume");
        ASSERT_TRUE(fileExists(resume));
        // saveSession waits for the answers it asked for, so nothing is left pending when it
        // returns.
        EXPECT_TRUE(engine->pendingResumeForTesting().empty());
        EXPECT_TRUE(readResume(resume).ti) << "resume data carries the metadata";
        engine->shutdown();
        // The assignment below creates the new engine before it destroys the old one. Without this
        // reset, both would exist at once on one state directory.
        engine.reset();

        // Without its torrent file, only the resume data can bring it back.
        std::filesystem::remove(writer.pathForID(t.id, "torrent"));
        engine = KLVTorrentEngine::create(stateFolder.path(), &error);
        ASSERT_TRUE(engine) << error;
        EXPECT_EQ(engine->handlesForTesting().count(t.id), 1u);
        ASSERT_TRUE(waitForSnapshot(*engine, [&](const nlohmann::json& s) {
            const nlohmann::json transfer = transferIn(s, t.id);
            return transfer.is_object() && transfer["state"] == "seeding" && allFilesComplete(transfer);
        }));
        engine->shutdown();
    }
}

TEST_F(ResumeDataTest, aRestoredPreviewEndsInTheFirstSnapshotWithItsFiles)
{
    const MadeTorrent t = makeTorrent(downloads(), {.fileSizes = {1'000, 2'000}});
    state().writeTorrentFile(t);
    // The record says running and preview at once, the state a preview has if the engine ended
    // before the preview did.
    state().writeManifest({recordFor(t, {.paused = false, .magnet = magnetLinkFor(t), .preview = true})});
    state().writeResumeData(t); // resume data with metadata, as after an earlier run
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Taken once, without waiting: the preview has to be over by the first snapshot, with the file
    // list read from the resume data.
    const nlohmann::json transfer = transferIn(snapshotOf(*engine), t.id);
    EXPECT_EQ(transfer["state"], "paused");
    EXPECT_EQ(transfer["downloadRate"], 0);
    EXPECT_EQ(transfer["etaSeconds"], -1);
    EXPECT_EQ(transfer["files"].size(), 2u);
    // The test has not asked for a save, so the engine itself must have written the end of the
    // preview to the manifest by now.
    const nlohmann::json record = state().readManifest()["torrents"][0];
    EXPECT_FALSE(record.contains("preview"));
    EXPECT_EQ(record["paused"], true);
    // Empty braces ask for none of the costly status fields; the flags are filled in regardless.
    const lt::torrent_status status = engine->handlesForTesting().at(t.id).status({});
    EXPECT_TRUE(status.flags & lt::torrent_flags::paused);
    // In upload mode libtorrent requests no pieces, so a transfer left in it would not download
    // after being resumed.
    EXPECT_FALSE(status.flags & lt::torrent_flags::upload_mode);
}

TEST_F(ResumeDataTest, thePeriodicSaveRunsOnlyAfter20Seconds)
{
    const MadeTorrent t = makeTorrent(downloads());
    state().writeTorrentFile(t);
    state().writeManifest({recordFor(t)});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Shared with the clock, which keeps its own reference, so the test can move the time and the
    // engine can still read the clock after the test body has ended.
    auto offset = std::make_shared<std::chrono::seconds>(0);
    engine->setClockForTesting([offset] { return std::chrono::steady_clock::now() + *offset; });
    // With the manifest gone, its return is the sign that a save has run.
    std::filesystem::remove(state().manifestPath());

    *offset = 19s;
    // Real time runs on top of the offset, so the steps up to here have one second to spare before
    // a save would be due.
    snapshotOf(*engine);
    EXPECT_FALSE(fileExists(state().manifestPath()));
    EXPECT_TRUE(engine->pendingResumeForTesting().empty());

    *offset = 21s;
    snapshotOf(*engine);
    EXPECT_TRUE(fileExists(state().manifestPath()));
    EXPECT_TRUE(fileExists(stateDirectory() + "/session.dat"));
    // The request is out but its answer has not been handled yet; the wait below lets the engine
    // take it and write the file.
    EXPECT_EQ(engine->pendingResumeForTesting().count(t.id), 1u);
    ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->pendingResumeForTesting().empty(); }));
    EXPECT_TRUE(fileExists(state().pathForID(t.id, "resume")));

    // The next save is due 20 seconds after this one, not after the start.
    std::filesystem::remove(state().manifestPath());
    *offset = 35s;
    // 35 seconds is 14 after the save at 21, so none is due, though more than 20 have passed since
    // the start.
    snapshotOf(*engine);
    EXPECT_FALSE(fileExists(state().manifestPath()));
}

// A dropped resume alert used to leave its id pending for good: no new request was ever made for
// it and every orderly save waited out its five seconds.
TEST_F(ResumeDataTest, droppedAlertsReleaseThePendingRequests)
{
    std::vector<nlohmann::json> records;
    for (int i = 0; i < 40; ++i) {
        const MadeTorrent t = makeTorrent(downloads() + "/" + std::to_string(i), {.name = "t" + std::to_string(i)});
        state().writeTorrentFile(t);
        records.push_back(recordFor(t));
    }
    state().writeManifest(records);
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Lets the engine take the alerts of its start while the queue still has its normal size.
    snapshotOf(*engine);
    lt::settings_pack tiny;
    // Far too short for 40 answers, so libtorrent drops some of them.
    tiny.set_int(lt::settings_pack::alert_queue_size, 1);
    engine->sessionForTesting()->apply_settings(tiny);
    // Begins past the 20 seconds, so the very next snapshot starts the periodic save.
    auto offset = std::make_shared<std::chrono::seconds>(21);
    engine->setClockForTesting([offset] { return std::chrono::steady_clock::now() + *offset; });
    snapshotOf(*engine); // the periodic save asks all 40 for resume data
    EXPECT_EQ(engine->pendingResumeForTesting().size(), 40u);
    ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->pendingResumeForTesting().empty(); }, 10s))
        << engine->pendingResumeForTesting().size() << " still pending";

    lt::settings_pack normal;
    // Room for the answers again, so the save below can complete for the transfers whose first
    // answer was lost.
    normal.set_int(lt::settings_pack::alert_queue_size, 2000);
    engine->sessionForTesting()->apply_settings(normal);
    EngineError error;
    EXPECT_TRUE(engine->saveSession(&error)) << error;
    for (const nlohmann::json& record : records)
        EXPECT_TRUE(fileExists(state().pathForID(record["id"], "resume"))) << record["id"];
}

TEST_F(ResumeDataTest, aResumeFileThatCannotBeWrittenIsReported)
{
    const MadeTorrent t = makeTorrent(downloads());
    state().writeTorrentFile(t);
    state().writeManifest({recordFor(t)});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // A folder where the resume file belongs: the rename over it fails, for root as well.
    std::filesystem::create_directories(state().pathForID(t.id, "resume") + "/blocked");
    EngineError error;
    EXPECT_FALSE(engine->saveSession(&error));
    EXPECT_EQ(error.domain, kEngineDomain);
    EXPECT_EQ(error.code, EngineErrorCode::Save);
    EXPECT_NE(error.description, "");
    // The same failure is reported twice: to the caller of the save and in the next snapshot,
    // where an interface that merely polls will find it.
    EXPECT_EQ(snapshotOf(*engine).value("error", ""), error.description);
}

// A resume write that failed stays owed: it is written at a later drain once the disk takes it,
// and the shutdown that could not write it says how many transfers lost their progress.
TEST_F(ResumeDataTest, anUnwrittenResumeFileIsWrittenLaterAndTheShutdownCountsWhatIsStillUnsaved)
{
    std::vector<MadeTorrent> torrents;
    std::vector<nlohmann::json> records;
    for (int i = 0; i < 3; ++i) {
        torrents.push_back(makeTorrent(downloads(), {.name = "t" + std::to_string(i)}));
        state().writeTorrentFile(torrents.back());
        records.push_back(recordFor(torrents.back()));
    }
    state().writeManifest(records);
    const std::string blocked = state().pathForID(torrents[0].id, "resume") + "/blocked";
    // Blocks the first transfer alone, so the test can tell that the other two are still written.
    std::filesystem::create_directories(blocked);
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EngineError error;
    EXPECT_FALSE(engine->saveSession(&error));
    // Still counted although libtorrent has answered, because the file is not on disk.
    EXPECT_EQ(engine->resumeSavesOutstanding(), 1u);
    EXPECT_EQ(snapshotOf(*engine).value("error", ""), error.description);
    EXPECT_TRUE(fileExists(state().pathForID(torrents[1].id, "resume")));

    std::filesystem::remove_all(state().pathForID(torrents[0].id, "resume"));
    // No new save is requested here. Taking snapshots is enough to get the owed file written, and
    // the error has to go away with it.
    ASSERT_TRUE(waitForSnapshot(*engine, [&](const nlohmann::json& s) {
        return fileExists(state().pathForID(torrents[0].id, "resume")) && !s.contains("error");
    }));
    EXPECT_EQ(engine->resumeSavesOutstanding(), 0u);
    EXPECT_TRUE(engine->saveSession(&error)) << error;

    // Both other transfers changed (resumed), neither can be written: the shutdown says so.
    ASSERT_TRUE(engine->setPaused(false, std::vector{torrents[1].id, torrents[2].id}).empty());
    // The file has to be removed first, as create_directories cannot make a folder where a regular
    // file stands. Transfer 0 is already saved and unchanged, hence the count of 2 below.
    for (const int i : {1, 2}) {
        std::filesystem::remove(state().pathForID(torrents[i].id, "resume"));
        std::filesystem::create_directories(state().pathForID(torrents[i].id, "resume") + "/blocked");
    }
    EXPECT_FALSE(engine->shutdown(&error));
    // rfind with position 0 tests for a prefix; the reason that follows it is left open.
    EXPECT_EQ(error.description.rfind("Kelvor could not save the progress of 2 transfers. ", 0), 0u) << error;
    EXPECT_EQ(error.code, EngineErrorCode::Save);
}

TEST_F(ResumeDataTest, aListenFailureIsReportedOnlyWhenNothingListens)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // 192.0.2.1 (a documentation address) is on no interface here: binding it fails locally.
    lt::settings_pack partly;
    // Port 0 lets the system choose a free port. One address works and the other fails, which
    // still counts as listening.
    partly.set_str(lt::settings_pack::listen_interfaces, "127.0.0.1:0,192.0.2.1:0");
    engine->sessionForTesting()->apply_settings(partly);
    ASSERT_TRUE(waitForSnapshot(*engine, [](const nlohmann::json& s) { return s["listening"] == true; }));
    EXPECT_FALSE(snapshotOf(*engine).contains("error"));

    lt::settings_pack none;
    // With the loopback address gone there is nothing left to listen on, so this time the failure
    // must be shown.
    none.set_str(lt::settings_pack::listen_interfaces, "192.0.2.1:0");
    engine->sessionForTesting()->apply_settings(none);
    ASSERT_TRUE(waitForSnapshot(*engine, [](const nlohmann::json& s) {
        return s["listening"] == false &&
               s.value("error", "").rfind("Incoming connections are unavailable: ", 0) == 0;
    }));
}

TEST_F(ResumeDataTest, aFailedPeriodicSaveBecomesTheSnapshotsErrorWithoutFailingIt)
{
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // A folder where the manifest belongs: its write fails, for root as well.
    std::filesystem::create_directories(state().manifestPath() + "/blocked");
    engine->setClockForTesting([] { return std::chrono::steady_clock::now() + 21s; });
    // The save falls due inside this call and fails, yet the snapshot still has to be returned in
    // full, with its empty list of transfers.
    const nlohmann::json snapshot = snapshotOf(*engine);
    EXPECT_EQ(snapshot.value("error", ""),
              "Couldn’t save transfers.json: " + std::error_code(EISDIR, std::generic_category()).message());
    EXPECT_EQ(snapshot["torrents"], nlohmann::json::array());
}

TEST_F(ResumeDataTest, aMagnetRestoredWithoutResumeDataKeepsItsMaskAndItsMetadataOnceItArrives)
{
    // Kept apart from the engine's download folder, so the engine cannot find the payload there
    // and has to get the metadata from the peer.
    TemporaryDirectory payload;
    const MadeTorrent t = makeTorrent(payload.path(), {.fileSizes = {30'000, 20'000, 10'000}});
    SeedPeer seed;
    seed.seed(t.info, t.savePath);
    nlohmann::json record = recordFor(t, {.paused = false, .magnet = magnetLinkFor(t), .savePath = downloads()});
    // Set before the number of files is known, so the engine has to hold on to it until the
    // metadata arrives. It then chooses files 0 and 2 and leaves out file 1.
    record["fileMask"] = "101";
    state().writeManifest({record});
    state().writeResumeBytes(t.id, "not resume data"); // unreadable: the magnet link is the fallback
    const std::vector<bool> wanted = {true, false, true};
    // False until all three files are listed, so it can be polled while the metadata is still
    // missing.
    const auto listsChosenFiles = [&](const nlohmann::json& snapshot) {
        const nlohmann::json transfer = transferIn(snapshot, t.id);
        if (!transfer.is_object() || transfer["files"].size() != wanted.size())
            return false;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (transfer["files"][i]["wanted"] != wanted[i])
                return false;
        }
        return true;
    };

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->recordsForTesting().at(t.id).value("restoreError", ""), "");
    // Running but without metadata, which is a state of its own and not an error.
    EXPECT_EQ(transferIn(snapshotOf(*engine), t.id)["state"], "metadata");
    EngineError error;
    ASSERT_TRUE(engine->connectPeerHost("127.0.0.1", seed.port(), t.id, &error)) << error;
    ASSERT_TRUE(waitForSnapshot(*engine, listsChosenFiles));
    // The metadata's arrival asks for resume data with the metadata in it.
    const std::string resume = state().pathForID(t.id, "resume");
    // The file holds the unreadable bytes at first, so a parse error here means "not yet". This is
    // why readResume, which would fail the test, is not used.
    ASSERT_TRUE(waitForEngine(*engine, [&] {
        const std::string bytes = readFile(resume);
        lt::error_code ec;
        const lt::add_torrent_params params =
            lt::read_resume_data(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec);
        return !ec && params.ti;
    }));
    closeEngine(engine);

    // No peer this time: the file list comes from the resume data alone.
    engine = openEngine();
    ASSERT_TRUE(engine);
    // Checked on the first snapshot without waiting, because the file list has to be there from
    // the start.
    EXPECT_TRUE(listsChosenFiles(snapshotOf(*engine))) << snapshotOf(*engine).dump();
}

// The periodic save leaves the resume file of an unchanged paused transfer alone and rewrites
// the others: a running one, one an operation changed, one whose file is missing.
TEST_F(ResumeDataTest, thePeriodicSaveRewritesOnlyResumeFilesThatCanHaveChanged)
{
    // Each row has one expected outcome, "rewritten", which also covers a file that is created for
    // the first time.
    struct Case {
        const char* name;
        bool paused;
        bool resumeFile;
        bool chooseFiles;   // an operation changes it after the start
        bool rewritten;
    };
    const std::vector<Case> cases = {
        {"paused, unchanged", true, true, false, false},
        {"paused, files chosen", true, true, true, true},
        {"paused, no file yet", true, false, false, true},
        {"running", false, true, false, true},
    };
    std::vector<nlohmann::json> records;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const MadeTorrent t = makeTorrent(downloads() + "/" + std::to_string(i),
                                          {.name = "t" + std::to_string(i), .fileSizes = {20'000, 10'000}});
        state().writeTorrentFile(t);
        if (cases[i].resumeFile)
            state().writeResumeData(t);
        records.push_back(recordFor(t, {.paused = cases[i].paused}));
        ids.push_back(t.id);
    }
    state().writeManifest(records);
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Requests made by the start itself have to be finished before the inodes are noted, or their
    // writes would be taken for the periodic save's.
    ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->pendingResumeForTesting().empty(); }, 10s));
    // Files are replaced by a rename: a rewritten file is a new inode.
    const auto inodeOf = [&](std::size_t i) {
        // 0 stands for a missing file. In the row without one, the change from 0 to a real inode
        // counts as rewritten.
        struct stat file {};
        return ::stat(state().pathForID(ids[i], "resume").c_str(), &file) == 0 ? file.st_ino : ino_t(0);
    };
    std::vector<ino_t> before;
    for (std::size_t i = 0; i < cases.size(); ++i)
        before.push_back(inodeOf(i));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EngineError error;
        if (cases[i].chooseFiles) {
            // Chooses the second file alone. The inodes were noted before this, so a write caused
            // by the operation itself counts as well as one by the periodic save.
            ASSERT_TRUE(engine->selectFiles({1}, ids[i], &error)) << error;
        }
    }
    ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->pendingResumeForTesting().empty(); }, 10s));
    // Past the save interval.
    engine->setClockForTesting([] { return std::chrono::steady_clock::now() + 21s; });
    // Starts the periodic save, which is due now that the clock is 21 seconds ahead.
    snapshotOf(*engine);
    ASSERT_TRUE(waitForEngine(*engine, [&] { return engine->pendingResumeForTesting().empty(); }, 10s));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ino_t now = inodeOf(i);
        // Whatever the row expects, a resume file must exist at the end, so an unchanged 0 cannot
        // pass for "left alone".
        EXPECT_NE(now, ino_t(0));
        EXPECT_EQ(now != before[i], cases[i].rewritten);
        EXPECT_TRUE(snapshotOf(*engine).dump().find("Unable to save") == std::string::npos);
    }
}
