// A library that survives what users' disks do to it: a damaged, empty, missing or foreign
// manifest, damaged resume files, a read-only or strictly masked state directory, and torrents
// that list thousands of trackers.

#include "engine/engine_internal.h"
#include "engine/kept_aside.h"
#include "engine/torrent_engine.h"
#include "engine/tracker_limit.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/create_torrent.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <sys/stat.h>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

// The opening of the notice. The tests look for it with find because what was rebuilt is reported
// in the same error text.
constexpr const char* kDamaged =
    "The saved transfer list could not be read. Its original copy has been preserved in session storage.";

// Every file of the folder whose name starts with prefix.
std::vector<std::string> filesStartingWith(const std::string& folder, const std::string& prefix)
{
    // Returns full paths, sorted because a directory is listed in no particular order. rfind with
    // position 0 matches at the start of the name and nowhere else.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// What varies between the resume files the tests write. The defaults give a paused transfer that
// knows its metadata.
struct Progress {
    bool paused = true;
    std::int64_t addedAt = 1'700'000'000;
    bool withMetadata = true;
};

// Resume data as libtorrent writes it for a finished transfer in the torrent's own folder.
void writeFinishedResume(StateDirectoryWriter& state, const MadeTorrent& made, const Progress& progress)
{
    lt::add_torrent_params params;
    // Without the metadata the file carries the info hashes but no description of the files, like
    // a magnet link saved too early; the engine then needs the .torrent file beside it.
    if (progress.withMetadata)
        params.ti = std::make_shared<lt::torrent_info>(*made.info);
    params.info_hashes = made.info->info_hashes();
    params.save_path = made.savePath;
    params.name = made.info->name();
    params.added_time = progress.addedAt;
    // Assigned, not added, so libtorrent's default flags go too. Among them is auto_managed, which
    // would let its queue pause or start transfers and upset the expected states.
    params.flags = progress.paused ? lt::torrent_flags::paused : lt::torrent_flags_t{};
    // Claims each piece, so a restored transfer can reach progress 1.0 without any peer.
    params.have_pieces.resize(made.info->num_pieces(), true);
    const std::vector<char> bytes = lt::write_resume_data_buf(params);
    state.writeResumeBytes(made.id, std::string(bytes.begin(), bytes.end()));
}

// A condition for waitForSnapshot, so it answers false for a snapshot that is no object or has the
// wrong number of transfers instead of failing the test. The count matters: an empty list would
// otherwise pass the loop.
bool everyTransferDone(const nlohmann::json& snapshot, std::size_t count)
{
    if (!snapshot.is_object() || snapshot["torrents"].size() != count)
        return false;
    for (const auto& t : snapshot["torrents"]) {
        if ((t["state"] != "seeding" && t["state"] != "paused") || t["progress"] != 1.0)
            return false;
    }
    return true;
}

} // namespace

using LibraryRecoveryTest = EngineTest;

// Fifty sound resume files, one damaged one and a manifest cut off mid-record. The list has to
// come from the resume files alone, since the manifest's only record breaks off before its id.
TEST_F(LibraryRecoveryTest, aDamagedManifestIsRebuiltFromEveryResumeFileWithItsProgress)
{
    constexpr int kCount = 50;
    std::vector<MadeTorrent> made;
    for (int i = 0; i < kCount; ++i) {
        // Each torrent has a folder of its own, so a right savePath can only come from its own
        // resume file and not from a folder shared by all.
        made.push_back(makeTorrent(downloads() + "/t" + std::to_string(i),
                                   {.name = "t" + std::to_string(i), .fileSizes = {20'000 + i}}));
        // Every tenth was saved before its metadata arrived; its torrent file supplies it.
        const bool withMetadata = i % 10 != 0;
        // Even numbers are paused and the others run. 0, 10, 20, 30 and 40 go without metadata,
        // and addedAt rises by one second each, which fixes the order checked at the end.
        writeFinishedResume(state(), made.back(),
                            {.paused = i % 2 == 0, .addedAt = 1'700'000'000 + i, .withMetadata = withMetadata});
        if (!withMetadata)
            state().writeTorrentFile(made.back());
    }
    // Forty letters a have the form of an id, but there is no .torrent file to go with them. The
    // file is reported and set aside and adds no record, so the count stays at 50.
    const std::string damagedResume = state().pathForID(std::string(40, 'a'), "resume");
    writeFile(damagedResume, "not resume data");
    writeFile(state().manifestPath(), "{\"torrents\": [{\"id\": ");

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    ASSERT_EQ(engine->recordsForTesting().size(), std::size_t(kCount));
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& record = engine->recordsForTesting().at(made[i].id);
        EXPECT_EQ(record["name"], made[i].info->name());
        EXPECT_EQ(record["savePath"], made[i].savePath);
        EXPECT_EQ(record["paused"], i % 2 == 0);
        EXPECT_EQ(record["addedAt"].get<double>(), 1'700'000'000 + i);
        EXPECT_FALSE(record.contains("restoreError")) << record.dump();
    }
    // The records are there as soon as the engine opens, but the states settle only when
    // libtorrent has taken up the transfers, hence the wait.
    EXPECT_TRUE(waitForSnapshot(*engine, [&](const nlohmann::json& s) { return everyTransferDone(s, kCount); }));
    const nlohmann::json snapshot = snapshotOf(*engine);
    const std::string message = snapshot.value("error", "");
    EXPECT_NE(message.find(kDamaged), std::string::npos) << message;
    EXPECT_NE(message.find("rebuilt the list of 50 transfers"), std::string::npos) << message;
    EXPECT_NE(message.find("1 saved progress file was damaged"), std::string::npos) << message;
    // Newest first, as they were added.
    EXPECT_EQ(snapshot["torrents"][0]["id"], made.back().id);

    // The damaged resume file is kept under another name, the damaged manifest too, and a fresh
    // manifest holds the rebuilt library.
    EXPECT_FALSE(fileExists(damagedResume));
    // What follows "damaged-" varies from run to run, so the copy is found by its prefix.
    const auto keptResume = filesStartingWith(stateDirectory() + "/torrents", std::string(40, 'a') + ".resume.damaged-");
    ASSERT_EQ(keptResume.size(), 1u);
    EXPECT_EQ(readFile(keptResume[0]), "not resume data");
    const auto keptManifest = filesStartingWith(stateDirectory(), "transfers.json.damaged-");
    ASSERT_EQ(keptManifest.size(), 1u);
    EXPECT_EQ(readFile(keptManifest[0]), "{\"torrents\": [{\"id\": ");
    // Read while the engine is still open: the rebuilt list is saved during the start and does not
    // wait for a shutdown.
    const nlohmann::json manifest = state().readManifest();
    ASSERT_TRUE(manifest.is_object());
    EXPECT_EQ(manifest["version"], 1);
    EXPECT_EQ(manifest["torrents"].size(), std::size_t(kCount));
}

TEST_F(LibraryRecoveryTest, anUnreadableEmptyOrMissingManifestIsKeptAsideAndRebuilt)
{
    struct Case {
        std::string label;
        std::function<void(const std::string& manifest)> make; // null: no manifest at all
        // False only when there was no manifest, as there is then nothing to rename.
        bool keptAside;
    };
    // A file of 0 bytes counts as damage and not as an empty library, or the transfer would vanish
    // without a word. The folder has something inside it, so it cannot simply be removed as an
    // empty one; it has to be moved aside whole.
    const std::vector<Case> cases = {
        {"0 bytes", [](const std::string& m) { writeFile(m, ""); }, true},
        {"truncated", [](const std::string& m) { writeFile(m, "{\"torrents\": [{\"id\": \"ab"); }, true},
        // Opened without blocking: a FIFO with no writer must not hang the start.
        {"FIFO", [](const std::string& m) { ASSERT_EQ(::mkfifo(m.c_str(), 0600), 0); }, true},
        {"folder", [](const std::string& m) { fs::create_directories(m + "/inside"); }, true},
        {"missing", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new state directory for each case, so that copies and manifests from one case are not
        // counted in the next. The engine is therefore created directly and not through the
        // fixture, which has its own directory.
        TemporaryDirectory folder;
        StateDirectoryWriter writer(folder.path());
        const MadeTorrent made = makeTorrent(downloads() + "/" + c.label, {.name = "one"});
        writeFinishedResume(writer, made, {.paused = false});
        if (c.make)
            c.make(writer.manifestPath());
        EngineError error;
        auto engine = KLVTorrentEngine::create(folder.path(), &error);
        ASSERT_TRUE(engine) << error;
        ASSERT_EQ(engine->recordsForTesting().count(made.id), 1u);
        EXPECT_EQ(engine->recordsForTesting().at(made.id)["paused"], false);
        const std::string message = snapshotOf(*engine).value("error", "");
        EXPECT_NE(message.find("rebuilt the list of 1 transfer from saved progress."), std::string::npos) << message;
        // The notice about rebuilding appears in all the cases, a missing manifest included; the
        // copy is what tells them apart.
        EXPECT_EQ(filesStartingWith(folder.path(), "transfers.json.damaged-").size(), c.keptAside ? 1u : 0u);
        const nlohmann::json manifest = writer.readManifest();
        ASSERT_TRUE(manifest.is_object());
        ASSERT_EQ(manifest["torrents"].size(), 1u);
        EXPECT_EQ(manifest["torrents"][0]["id"], made.id);
        engine->shutdown();
    }
}

TEST_F(LibraryRecoveryTest, damagedCopiesMadeInOneSecondNeverReplaceEachOther)
{
    const std::vector<std::string> texts = {"first", "second", "third"};
    // Each start sets the bad text aside and leaves a readable manifest, which the next round
    // overwrites with other bad text. The rounds are quick enough that a name made from the time
    // alone could come up twice.
    for (const std::string& text : texts) {
        writeFile(state().manifestPath(), text);
        EngineError error;
        auto engine = KLVTorrentEngine::create(stateDirectory(), &error);
        ASSERT_TRUE(engine) << error;
        engine->shutdown();
    }
    // Compares contents, not just the number of files: had one copy replaced another, its text
    // would be missing from the set.
    std::set<std::string> kept;
    for (const std::string& copy : filesStartingWith(stateDirectory(), "transfers.json.damaged-"))
        kept.insert(readFile(copy));
    EXPECT_EQ(kept, std::set<std::string>(texts.begin(), texts.end()));

    // The names themselves: taken ones are skipped.
    const std::string path = stateDirectory() + "/x";
    const std::string first = kelvor::engine::unusedAsideName(path, "damaged");
    // Creating the file is what makes the first name taken; the second call must then find
    // another.
    writeFile(first, "");
    const std::string second = kelvor::engine::unusedAsideName(path, "damaged");
    EXPECT_NE(first, second);
    EXPECT_EQ(second.rfind(path + ".damaged-", 0), 0u);
}

TEST_F(LibraryRecoveryTest, recordsWithInvalidIdsAreKeptAsideAndReported)
{
    const MadeTorrent made = makeTorrent(downloads());
    state().writeTorrentFile(made);
    // Three ways to be unusable: an id of the right length, 40, with one upper-case letter; an
    // object without an id; and something that is no object.
    const std::vector<nlohmann::json> invalid = {
        {{"id", std::string(39, 'a') + "A"}, {"name", "upper case"}, {"savePath", "/x"}},
        {{"name", "no id at all"}},
        "not an object",
    };
    // The valid record comes first and the bad ones follow in order. One bad record must not cost
    // the others, and the kept file has to list the rejected ones in this same order.
    std::vector<nlohmann::json> records = {recordFor(made)};
    records.insert(records.end(), invalid.begin(), invalid.end());
    state().writeManifest(records);

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->recordsForTesting().size(), 1u);
    const auto kept = filesStartingWith(stateDirectory(), "transfers.json.rejected-");
    ASSERT_EQ(kept.size(), 1u);
    // The rejected records are kept whole, fields and all, so they can still be repaired by hand.
    EXPECT_EQ(nlohmann::json::parse(readFile(kept[0])), nlohmann::json(invalid));
    const std::string message = snapshotOf(*engine).value("error", "");
    EXPECT_NE(message.find("3 saved transfers were unreadable"), std::string::npos) << message;
    // The notice gives the copy's file name without its folder, so the user can find it.
    EXPECT_NE(message.find(kelvor::engine::fileNameOf(kept[0])), std::string::npos) << message;
    // Kept aside, so the manifest now holds only what the engine can read.
    EXPECT_EQ(state().readManifest()["torrents"].size(), 1u);
}

// A repeated id used to replace the first record without a word, and a field of the wrong type
// was reset silently. The first record counts; the repeat and the original of the repaired record
// are kept aside, reported once.
TEST_F(LibraryRecoveryTest, repeatedIdsAndWronglyTypedFieldsAreKeptAsideAndReportedOnce)
{
    const MadeTorrent a = makeTorrent(downloads() + "/a", {.name = "a"});
    const MadeTorrent b = makeTorrent(downloads() + "/b", {.name = "b"});
    state().writeTorrentFile(a);
    state().writeTorrentFile(b);
    // The same id with another name and folder, so it shows which of the two records was taken.
    nlohmann::json repeat = recordFor(a);
    repeat["name"] = "the repeat";
    repeat["savePath"] = "/elsewhere";
    nlohmann::json wronglyTyped = recordFor(b);
    wronglyTyped["name"] = 42;
    // The order matters twice: the first record with an id is the one that counts, and the
    // rejected file lists the others as they came.
    state().writeManifest({recordFor(a), repeat, wronglyTyped});

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Two, not one: b stays in the library with its name repaired, while its original record goes
    // to the rejected file. The repeat of a goes there too and adds no transfer.
    ASSERT_EQ(engine->recordsForTesting().size(), 2u);
    EXPECT_EQ(engine->recordsForTesting().at(a.id)["savePath"], recordFor(a)["savePath"]);
    const auto kept = filesStartingWith(stateDirectory(), "transfers.json.rejected-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(readFile(kept[0])), nlohmann::json({repeat, wronglyTyped}));
    const std::string message = snapshotOf(*engine).value("error", "");
    EXPECT_NE(message.find("1 saved transfer repeated the id of one listed before"), std::string::npos) << message;
    EXPECT_NE(message.find("1 saved transfer had fields of the wrong type"), std::string::npos) << message;
    EXPECT_NE(message.find(kelvor::engine::fileNameOf(kept[0])), std::string::npos) << message;
    closeEngine(engine);

    // The first start saved the repaired list, so a second finds nothing to complain about: same
    // two transfers, no notice and no further copy.
    engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_FALSE(snapshotOf(*engine).contains("error")) << snapshotOf(*engine).dump();
    EXPECT_EQ(engine->recordsForTesting().size(), 2u);
    EXPECT_EQ(filesStartingWith(stateDirectory(), "transfers.json.rejected-").size(), 1u);
}

TEST_F(LibraryRecoveryTest, aManifestOfANewerVersionIsNeverRewritten)
{
    const MadeTorrent made = makeTorrent(downloads());
    state().writeTorrentFile(made);
    // "newerData" stands for a field this engine does not know. Rewriting the file would lose it,
    // so the test compares the whole text afterwards.
    nlohmann::json manifest = {{"version", 99}, {"torrents", {recordFor(made)}}, {"newerData", {1, 2}}};
    state().writeManifestText(manifest.dump());
    EngineError error;
    // The start fails outright instead of treating the file as damaged; a rebuild would replace a
    // list that is perfectly good for the newer version.
    auto engine = KLVTorrentEngine::create(stateDirectory(), &error);
    ASSERT_FALSE(engine);
    EXPECT_EQ(error.code, 2) << error;
    EXPECT_NE(error.description.find("newer version of Kelvor (list format 99)"), std::string::npos) << error;
    EXPECT_EQ(readFile(state().manifestPath()), manifest.dump());
    // The dot at the end of the prefix leaves out transfers.json itself and matches the damaged
    // and rejected copies, of which there must be none.
    EXPECT_TRUE(filesStartingWith(stateDirectory(), "transfers.json.").empty());
    // No session file either: the refusal comes before the engine has saved anything of its own.
    EXPECT_FALSE(fileExists(stateDirectory() + "/session.dat"));
}

TEST_F(LibraryRecoveryTest, aReadOnlyStateDirectoryStillShowsTheLibrary)
{
    const MadeTorrent made = makeTorrent(downloads());
    state().writeTorrentFile(made);
    state().writeManifest({recordFor(made)});
    {
        // A first, writable run puts the limits 5000 and 6000 into session.dat, so that setting
        // the same values later needs no write. It is closed before the folder is mounted
        // read-only.
        KLVTorrentEngine* first = openEngine();
        ASSERT_TRUE(first);
        ASSERT_TRUE(first->setDownloadLimit(5000, 6000));
        closeEngine(first);
    }
    struct Case {
        std::string label;
        bool lockFilePresent;
    };
    // The case with the lock file comes first because the other deletes it for good. The deletion
    // has to happen before the mount, after which nothing in the folder can be removed.
    for (const Case& c : {Case{"lock file present", true}, Case{"no lock file", false}}) {
        SCOPED_TRACE(c.label);
        if (!c.lockFilePresent)
            fs::remove(stateDirectory() + "/kelvor.lock");
        ReadOnlyMount mount(stateDirectory());
        // Not each system lets a test make such a mount; the reason is then given and the rest
        // skipped.
        if (!mount.active())
            GTEST_SKIP() << "no read-only state directory: " << mount.refusal();
        EngineError error;
        auto engine = KLVTorrentEngine::create(stateDirectory(), &error);
        ASSERT_TRUE(engine) << error;
        EXPECT_TRUE(engine->setDownloadLimit(5000, 6000, &error)) << error; // as saved: nothing to write
        const nlohmann::json snapshot = snapshotOf(*engine);
        EXPECT_FALSE(transferIn(snapshot, made.id).is_null()) << snapshot.dump();
        EXPECT_EQ(snapshot["downloadLimit"], 5000);
        // Without the file, the lock on the directory itself still guards the library: no warning.
        EXPECT_FALSE(snapshot.contains("error")) << snapshot.dump();
        // New limits are in force though they cannot be kept; that shows, naming the file.
        EXPECT_FALSE(engine->setDownloadLimit(7000, 8000, &error));
        // EROFS is what the system reports for a write to a read-only file system. Its text is
        // taken from strerror so that the expected message follows the platform's wording.
        EXPECT_EQ(error.description, "Couldn’t save session.dat: " + std::string(std::strerror(EROFS)));
        const nlohmann::json after = snapshotOf(*engine);
        // The call returned false, yet the new limit applies to this run, and the same message
        // shows in the snapshot. session.dat still says 5000, which the next case relies on.
        EXPECT_EQ(after["downloadLimit"], 7000);
        EXPECT_EQ(after.value("error", ""), error.description);
        // Ended while the folder is still read-only, so the limits 7000 and 8000 cannot reach
        // session.dat.
        engine->shutdown();
    }
}

TEST_F(LibraryRecoveryTest, stateFoldersAreUsableUnderAStrictUmask)
{
    const std::string folder = stateDirectory() + "/deep/state";
    // A mask of 0777 strips each permission bit from whatever is created, so a folder gets its
    // access only if the engine sets the mode itself. The mask belongs to the whole process and is
    // put back before the first ASSERT, which could leave the test early.
    const mode_t previous = ::umask(0777);
    EngineError error;
    auto engine = KLVTorrentEngine::create(folder, &error);
    ::umask(previous);
    ASSERT_TRUE(engine) << error;
    for (const std::string& path : {stateDirectory() + "/deep", folder, folder + "/torrents"})
        EXPECT_EQ(fileMode(path), 0700u) << path;
    const MadeTorrent made = makeTorrent(downloads());
    // Adding a torrent shows that the folders can really be written to, beyond having the right
    // mode.
    ASSERT_TRUE(engine->addTorrentFile(made.torrentPath, downloads(), false, &error)) << error;
    EXPECT_TRUE(fileExists(folder + "/torrents/" + made.id + ".torrent"));
    engine->shutdown();

    // Folders an earlier start left without the owner's access get it back; others' bits stay.
    ASSERT_EQ(::chmod((folder + "/torrents").c_str(), 0050), 0);
    // The old engine object lives until the new one is assigned to the variable, so the shutdown
    // above must already have let the folder go.
    engine = KLVTorrentEngine::create(folder, &error);
    ASSERT_TRUE(engine) << error;
    // The owner's 0700 is added to the 0050 that was there, giving 0750: the group's access is
    // neither widened nor taken away.
    EXPECT_EQ(fileMode(folder + "/torrents"), 0750u);
    EXPECT_EQ(engine->recordsForTesting().count(made.id), 1u);
    engine->shutdown();
}

TEST_F(LibraryRecoveryTest, aTransferKeepsAtMostTheTrackerLimitAndSaysSo)
{
    // With a limit of 200, 1000 listed trackers leave 800 out; that is the number expected in the
    // notices.
    constexpr std::size_t kListed = 1000;
    const auto trackerURL = [](std::size_t i) {
        // Loopback only, and the transfers stay paused: nothing is ever announced.
        return "http://127.0.0.1:9/announce/" + std::to_string(i);
    };
    const MadeTorrent magnetTorrent = makeTorrent(downloads() + "/m", {.name = "magnet"});
    std::string link = magnetLinkFor(magnetTorrent, "magnet");
    for (std::size_t i = 0; i < kListed; ++i)
        link += "&tr=" + trackerURL(i);
    const MadeTorrent fileTorrent = makeTorrent(downloads() + "/f", {.name = "file"});
    // Built from the existing metadata. Trackers lie outside the info dictionary, so adding them
    // does not change the torrent's identity.
    lt::create_torrent creator(*fileTorrent.info);
    // Four tiers of 250 trackers each. Any one tier is already above the limit, so the limit has
    // to hold for the total and not per tier.
    for (std::size_t i = 0; i < kListed; ++i)
        creator.add_tracker(trackerURL(i), static_cast<int>(i % 4));
    std::vector<char> bytes;
    lt::bencode(std::back_inserter(bytes), creator.generate());
    const std::string manyTrackers = downloads() + "/many-trackers.torrent";
    writeFile(manyTrackers, std::string(bytes.begin(), bytes.end()));

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const std::string expected = std::to_string(kListed - kelvor::engine::kTrackerLimit);
    struct Case {
        std::string label;
        std::function<std::optional<std::string>(EngineError*)> add;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"magnet link", [&](EngineError* e) { return engine->addMagnet(link, downloads(), false, e); }, "magnet"},
        {"torrent file", [&](EngineError* e) { return engine->addTorrentFile(manyTrackers, downloads(), false, e); },
         "file"},
    };
    std::vector<std::string> ids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EngineError error;
        const auto id = c.add(&error);
        ASSERT_TRUE(id) << error;
        // Kept in the order of the cases: ids[0] is the magnet link's transfer, which the restart
        // below depends on.
        ids.push_back(*id);
        EXPECT_EQ(engine->handlesForTesting().at(*id).trackers().size(), kelvor::engine::kTrackerLimit);
        // An exact match, unlike most checks of this text: after the second add the notice is
        // about that torrent alone, and the first add's notice is gone.
        EXPECT_EQ(snapshotOf(*engine).value("error", ""),
                  "“" + c.name + "” lists more trackers than Kelvor uses: it kept the first 200 and left out " +
                      expected + ".");
    }
    // A record that can only restore from its magnet link is bounded at start as well.
    closeEngine(engine);
    // Without its resume file the transfer comes back from the link, which still lists all 1000
    // trackers. The limit must therefore be applied again, and the same 800 are reported as left
    // out.
    ASSERT_TRUE(fs::remove(state().pathForID(ids[0], "resume")));
    engine = openEngine();
    ASSERT_TRUE(engine);
    for (const std::string& id : ids)
        EXPECT_EQ(engine->handlesForTesting().at(id).trackers().size(), kelvor::engine::kTrackerLimit) << id;
    EXPECT_NE(snapshotOf(*engine).value("error", "").find("left out " + expected + "."), std::string::npos);
}

// A FIFO without a writer in place of any state file used to block the start for good.
TEST_F(LibraryRecoveryTest, noStateFileThatIsAFIFOBlocksTheStart)
{
    struct Case {
        std::string label;
        // RESUME is a placeholder for the torrent's own resume file, whose name is not known until
        // the torrent is made inside the loop.
        std::string file; // relative to the state directory
        std::function<void(KLVTorrentEngine&, const MadeTorrent&)> check;
    };
    const std::vector<Case> cases = {
        {"session.dat", "session.dat",
         [](KLVTorrentEngine& engine, const MadeTorrent&) {
             // Losing the session file costs the settings and not the start: the defaults are used
             // and the notice says so.
             EXPECT_EQ(snapshotOf(engine).value("error", ""),
                       "Session settings could not be restored. Default settings are in use.");
         }},
        {"resume file", "torrents/RESUME",
         [](KLVTorrentEngine& engine, const MadeTorrent& made) {
             // Restored from its torrent file instead.
             EXPECT_EQ(engine.handlesForTesting().count(made.id), 1u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TemporaryDirectory folder;
        StateDirectoryWriter writer(folder.path());
        const MadeTorrent made = makeTorrent(downloads() + "/" + c.label);
        writer.writeTorrentFile(made);
        writer.writeManifest({recordFor(made)});
        std::string file = folder / c.file;
        // Replaces the six letters of the placeholder with the id and its extension; the
        // session.dat case has no placeholder and stays as it is.
        if (const std::size_t at = file.find("RESUME"); at != std::string::npos)
            file.replace(at, 6, made.id + ".resume");
        // mkfifo fails if the name exists. No engine has run in this directory yet, so neither a
        // session file nor a resume file is in the way.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << std::strerror(errno);
        EngineError error;
        auto engine = KLVTorrentEngine::create(folder.path(), &error);
        ASSERT_TRUE(engine) << error;
        c.check(*engine, made);
        engine->shutdown();
    }
}

// A transfer whose progress file is damaged or was never written comes back from its torrent file:
// in the folder the damaged manifest still names, else the folder the others use; paused, and
// checked once resumed.
TEST_F(LibraryRecoveryTest, aRebuildBringsBackTransfersWhoseProgressIsDamagedOrMissingFromTheirTorrentFiles)
{
    // Three transfers with sound progress, all in the downloads folder. They make it the folder
    // the others use, which is where the damaged one has to be looked for.
    std::vector<MadeTorrent> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(makeTorrent(downloads(), {.name = "kept" + std::to_string(i), .fileSizes = {30'000 + i}}));
        writeFinishedResume(state(), made.back(), {.paused = false, .addedAt = 1'700'000'000 + i});
    }
    // Neither its resume file nor the manifest can say where its data is, so its savePath has to
    // be worked out from the three above.
    const MadeTorrent damaged = makeTorrent(downloads(), {.name = "damaged", .fileSizes = {25'000}});
    state().writeTorrentFile(damaged);
    const std::string damagedResume = state().pathForID(damaged.id, "resume");
    // A bencoded dictionary that stops after its first key. It starts correctly, so the damage is
    // only found by parsing on.
    writeFile(damagedResume, "d4:half");
    // In a folder of its own and with no resume file at all. Only the readable part of the cut-off
    // manifest names that folder, so a right savePath proves that the record was recovered from
    // there.
    const MadeTorrent unsaved = makeTorrent(downloads() + "/elsewhere", {.name = "unsaved", .fileSizes = {35'000}});
    state().writeTorrentFile(unsaved);
    // Cut off in the middle of the next record, as a torn write leaves it.
    writeFile(state().manifestPath(), "{\"torrents\": [{\"addedAt\": 1, \"id\": \"" + unsaved.id +
                                          "\", \"name\": \"unsaved\", \"paused\": false, \"savePath\": " +
                                          nlohmann::json(unsaved.savePath).dump() + "}, {\"id\": \"" +
                                          made[0].id.substr(0, 10));

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Three from their resume files, one whose progress is damaged and one that never had any.
    ASSERT_EQ(engine->recordsForTesting().size(), 5u);
    for (const MadeTorrent* back : {&damaged, &unsaved}) {
        SCOPED_TRACE(back->info->name());
        const nlohmann::json& record = engine->recordsForTesting().at(back->id);
        EXPECT_EQ(record["name"], back->info->name());
        EXPECT_EQ(record["savePath"], back->savePath);
        // Paused even for the transfer whose manifest record says false: without progress nothing
        // shows what its files contain, so it waits for the user instead of starting by itself.
        EXPECT_EQ(record["paused"], true);
        EXPECT_FALSE(record.contains("restoreError")) << record.dump();
    }
    const std::string message = snapshotOf(*engine).value("error", "");
    EXPECT_NE(message.find("rebuilt the list of 5 transfers"), std::string::npos) << message;
    EXPECT_NE(message.find("2 of them have no readable progress"), std::string::npos) << message;
    EXPECT_FALSE(fileExists(damagedResume));
    const auto kept = filesStartingWith(stateDirectory() + "/torrents", damaged.id + ".resume.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(readFile(kept[0]), "d4:half");

    // Resumed, each is checked against its files and seeds them; nothing was fetched.
    EngineError error;
    ASSERT_TRUE(engine->setPaused(false, std::vector<std::string>{damaged.id, unsaved.id}, &error).empty()) << error;
    // All five must end up complete: the three restored with their progress and the two that are
    // checked against the data on disk.
    EXPECT_TRUE(waitForSnapshot(*engine, [&](const nlohmann::json& s) { return everyTransferDone(s, 5); }))
        << snapshotOf(*engine).dump();
    // Nothing downloaded means that the pieces were found by the check in the folder the rebuild
    // chose; with a wrong folder there would be no data to seed.
    for (const MadeTorrent* back : {&damaged, &unsaved})
        EXPECT_EQ(engine->handlesForTesting().at(back->id).status().all_time_download, 0);
}
