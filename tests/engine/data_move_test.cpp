// Moving a transfer's data: a real download from a loopback seed moved to a folder on another file
// system (/dev/shm, a tmpfs), a move refused because a name is taken there, and the start after a
// move that was asked for and never confirmed (the process killed in between).

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/seed_peer.h"
#include "tests/support/small_file_system.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

// A folder on a different file system from the temporary directory, removed afterwards.
class OtherFileSystemFolder {
public:
    // The path stays empty when no folder could be made. The constructor cannot use ASSERT, so the
    // tests check path() before they rely on it.
    OtherFileSystemFolder()
    {
        // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string
        // of its own.
        std::string pattern = "/dev/shm/kelvor-move-XXXXXX";
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~OtherFileSystemFolder()
    {
        if (!m_path.empty()) {
            // The error_code overload keeps a failed clean-up from throwing out of the destructor.
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// Compares device numbers, which differ between mounted file systems. It is false as well when
// either path cannot be read, so false does not prove that both share one device.
bool onOtherDevice(const std::string& a, const std::string& b)
{
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev != second.st_dev;
}

// Reads the manifest from disk rather than the engine's memory, because what a start after a kill
// can know is what was written there.
nlohmann::json manifestRecord(KLVTorrentEngine& engine, const std::string& id)
{
    const nlohmann::json manifest = nlohmann::json::parse(readFile(engine.manifestPath()));
    for (const nlohmann::json& record : manifest["torrents"]) {
        if (record["id"] == id)
            return record;
    }
    // Becomes a JSON null, which tells "no such record" from an empty one.
    return nullptr;
}

// folder is where the engine put the data; made.savePath still holds the seed's originals, which
// later comparisons use as the truth. id stays empty if the torrent could not be added.
struct Downloaded {
    std::string id;
    std::string folder;
    MadeTorrent made;
};

// Fetches a two-file torrent of 100'000 bytes from the seed and returns once it is seeding. ASSERT
// needs a void function, so failures are recorded with EXPECT and callers must check HasFailure()
// before using the result.
Downloaded download(EngineHarness& harness, SeedPeer& seed, const std::string& name)
{
    Downloaded out;
    out.made = makeTorrent(harness.folder("seed-" + name), {.name = name, .fileSizes = {70'000, 30'000}});
    seed.seed(out.made.info, out.made.savePath);
    // A folder apart from the seed's, so the engine has to fetch the data instead of finding it in
    // place.
    out.folder = harness.folder("downloads-" + name);
    EngineError error;
    const auto id = harness.engine().addTorrentFile(out.made.torrentPath, out.folder, true, &error);
    EXPECT_TRUE(id) << error;
    if (!id)
        return out;
    out.id = *id;
    // The engine dials the seed by its port: nothing else tells it where the seed is.
    EXPECT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), out.id, &error)) << error;
    const auto seeding = harness.waitForState(out.id, "seeding");
    EXPECT_TRUE(seeding.met) << seeding.last.dump();
    return out;
}

} // namespace

// One transfer moves while another is refused, then both are checked on disk, in the manifest and
// after a restart.
TEST(DataMoveTest, dataMovesToAnotherFileSystemOnlyAfterConfirmationAndNeverOverAnExistingName)
{
    EngineHarness harness;
    SeedPeer seed;
    OtherFileSystemFolder other;
    ASSERT_FALSE(other.path().empty()) << "no folder could be made under /dev/shm";
    const Downloaded moved = download(harness, seed, "moved");
    const Downloaded blocked = download(harness, seed, "blocked");
    ASSERT_FALSE(HasFailure());
    // A warning, not a failure: every expectation below holds on a single file system too, though
    // the move may then be a plain rename.
    if (!onOtherDevice(other.path(), moved.folder))
        GTEST_LOG_(WARNING) << "/dev/shm is on the same file system as the temporary folder";
    KLVTorrentEngine& engine = harness.engine();

    // The blocked one's target already holds a folder of its name, with a file of its own.
    const std::string taken = other.path() + "/taken";
    // The torrent's top folder is called "blocked", so this name collides even though no file
    // inside matches one of the torrent's.
    writeFile(taken + "/blocked/note.txt", "mine");

    const std::string target = other.path() + "/moved-here";
    EngineError error;
    // True means the move was accepted, not that it is done; the outcome comes later through the
    // snapshots. The collision below is refused at once, by the call itself.
    ASSERT_TRUE(engine.moveData(target, moved.id, &error)) << error;
    EXPECT_FALSE(engine.moveData(taken, blocked.id, &error));
    EXPECT_EQ(error.description, "Couldn’t move the data: “blocked” is already in " + taken +
                                     ". The data stays in its folder.");
    EXPECT_EQ(manifestRecord(engine, moved.id)["movingTo"], target) << "the target is written before the move";
    // Until the move is confirmed the record keeps the old folder and names the target beside it.
    // A start after a kill needs both to look for the data.
    EXPECT_EQ(manifestRecord(engine, moved.id)["savePath"], moved.folder);

    // Both conditions are needed: "moving" also disappears when a move fails, and the new savePath
    // is what shows success.
    const auto arrived = harness.waitForTransfer(moved.id, [&](const nlohmann::json& t) {
        return t["savePath"] == target && !t.contains("moving");
    });
    ASSERT_TRUE(arrived.met) << arrived.last.dump();
    EXPECT_FALSE(harness.transfer(blocked.id).contains("moving"));

    struct Expectation {
        const Downloaded* transfer;
        std::string folder;     // where the data and the record must be
        std::string elsewhere;  // where no data of it may be
    };
    // For the blocked transfer elsewhere is left empty, which skips the absence check; its own
    // folder is where its data must still be.
    const std::vector<Expectation> expectations = {
        {&moved, target, moved.folder},
        {&blocked, blocked.folder, ""},
    };
    for (const Expectation& expected : expectations) {
        SCOPED_TRACE(expected.transfer->made.info->name());
        const nlohmann::json record = manifestRecord(engine, expected.transfer->id);
        EXPECT_EQ(record["savePath"], expected.folder);
        EXPECT_FALSE(record.contains("movingTo")) << record.dump();
        const lt::file_storage& files = expected.transfer->made.info->files();
        for (const lt::file_index_t index : files.file_range()) {
            // Compared with the seed's files, so a truncated or mixed-up copy fails even when its
            // name is right.
            EXPECT_EQ(readFile(files.file_path(index, expected.folder)),
                      readFile(files.file_path(index, expected.transfer->made.savePath)));
            if (!expected.elsewhere.empty())
                EXPECT_FALSE(fileExists(files.file_path(index, expected.elsewhere)));
        }
    }
    // The file that was there first must survive the refused move untouched.
    EXPECT_EQ(readFile(taken + "/blocked/note.txt"), "mine");

    // Both are still complete where they are after a restart, without fetching anything again.
    harness.restart();
    for (const Expectation& expected : expectations) {
        SCOPED_TRACE(expected.transfer->made.info->name());
        const auto seeding = harness.waitForState(expected.transfer->id, "seeding");
        ASSERT_TRUE(seeding.met) << seeding.last.dump();
        EXPECT_EQ(seeding.last["savePath"], expected.folder);
    }
}

// Rebuilds by hand what a kill can leave on disk at three points of a move, then checks that the
// start settles on one folder, with complete data and nothing left in the other.
TEST(DataMoveTest, aStartAfterAnUnconfirmedMoveUsesTheFolderThatHoldsTheData)
{
    // AfterTheMove has all the data in the target, BeforeItBegan all of it in the old folder, and
    // HalfWay some in each.
    enum class Killed { AfterTheMove, BeforeItBegan, HalfWay };
    struct Case {
        const char* name;
        Killed killed;
        const char* told; // what the start says of it
    };
    // Halfway expects the same words as moved: the start completes such a move instead of undoing
    // it.
    for (const Case& c : {Case{"moved", Killed::AfterTheMove, "finished moving"},
                          Case{"untouched", Killed::BeforeItBegan, "interrupted before it began"},
                          Case{"halfway", Killed::HalfWay, "finished moving"}}) {
        SCOPED_TRACE(c.name);
        EngineHarness harness;
        SeedPeer seed;
        OtherFileSystemFolder other;
        ASSERT_FALSE(other.path().empty());
        const Downloaded transfer = download(harness, seed, c.name);
        ASSERT_FALSE(HasFailure());
        // Shut down first, so the manifest read below is the engine's last word and the edit is
        // not overwritten.
        harness.shutdown();

        // As a kill leaves it: the manifest names the target, the record still the old folder.
        const std::string target = other.path() + "/target";
        nlohmann::json manifest = nlohmann::json::parse(readFile(harness.engine().manifestPath()));
        for (nlohmann::json& record : manifest["torrents"]) {
            if (record["id"] == transfer.id)
                record["movingTo"] = target;
        }
        writeFile(harness.engine().manifestPath(), manifest.dump(2));
        // The target exists in all three cases, even the untouched one, so its presence alone
        // cannot tell where the data is.
        fs::create_directories(target);
        const std::string expected = c.killed == Killed::BeforeItBegan ? transfer.folder : target;
        const lt::file_storage& moved = transfer.made.info->files();
        if (c.killed == Killed::AfterTheMove) {
            // Across file systems libtorrent copies and then deletes, as this does.
            fs::copy(transfer.folder, target, fs::copy_options::recursive);
            fs::remove_all(transfer.folder);
            // The old folder is put back empty: it is the download folder, which exists whether or
            // not the torrent's data is still in it.
            fs::create_directories(transfer.folder);
        } else if (c.killed == Killed::HalfWay) {
            // The first file moved; the second copied only in part, its original still in place.
            const std::string first = moved.file_path(lt::file_index_t(0));
            const std::string second = moved.file_path(lt::file_index_t(1));
            // copy_file does not create missing folders, and the torrent's files lie in a folder
            // with its name.
            fs::create_directories(fs::path(target + "/" + first).parent_path());
            fs::copy_file(transfer.folder + "/" + first, target + "/" + first);
            fs::remove(transfer.folder + "/" + first);
            // The target now has all 70'000 bytes of the first file but 1'000 of the second file's
            // 30'000, whose whole copy is in the old folder. Neither folder is complete, so the
            // start has to keep the first and replace the second.
            writeFile(target + "/" + second, readFile(transfer.folder + "/" + second).substr(0, 1000));
        }

        harness.restart();
        const auto seeding = harness.waitForState(transfer.id, "seeding");
        ASSERT_TRUE(seeding.met) << seeding.last.dump();
        EXPECT_EQ(seeding.last["savePath"], expected);
        // Together with the state, this rules out a transfer that seeds with part of its files
        // missing.
        EXPECT_EQ(seeding.last["completedBytes"], seeding.last["totalBytes"]);
        const nlohmann::json& record = harness.engine().recordsForTesting().at(transfer.id);
        EXPECT_EQ(record["savePath"], expected);
        // The question is settled at this start; a target left in the record would raise it again
        // at the next one.
        EXPECT_FALSE(record.contains("movingTo"));
        const lt::file_storage& files = transfer.made.info->files();
        for (const lt::file_index_t index : files.file_range())
            EXPECT_EQ(readFile(files.file_path(index, expected)), readFile(files.file_path(index, transfer.made.savePath)));
        // Whole in one place: nothing of it is left in the other.
        const std::string left = expected == target ? transfer.folder : target;
        EXPECT_FALSE(fs::exists(left + "/" + transfer.made.info->name())) << left;
        // The notice arrives in the snapshot's "error" field even when the move was finished
        // successfully.
        const std::string told = harness.snapshot().value("error", "");
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        // The transfer was downloaded before the shutdown, yet the count is 0 after the start, so
        // any bytes in it would have been fetched since.
        EXPECT_EQ(seeding.last["downloadedBytes"], 0) << "data was fetched again";
    }
}

// The move is accepted and fails later, when writing. The transfer must then be as it was before,
// and the target empty.
TEST(DataMoveTest, aMoveThatRunsOutOfSpaceLeavesTheDataWhereItWasAndSaysWhy)
{
    EngineHarness harness;
    const std::string tiny = harness.folder("tiny");
    // 64k is 65'536 bytes, less than the torrent's first file of 70'000, so the space runs out
    // whichever file is copied first or however the copies overlap.
    SmallFileSystem small(tiny, "64k");
    if (!small.active())
        GTEST_SKIP() << "a tmpfs could not be mounted (" << small.refusal() << "); run as root to test a full target";
    SeedPeer seed;
    const Downloaded transfer = download(harness, seed, "large");
    ASSERT_FALSE(HasFailure());
    KLVTorrentEngine& engine = harness.engine();

    EngineError error;
    ASSERT_TRUE(engine.moveData(tiny, transfer.id, &error)) << error;
    // The end of "moving" is the answer, for success and failure alike; savePath below tells which
    // it was.
    const auto answered = harness.waitForTransfer(transfer.id, [](const nlohmann::json& t) { return !t.contains("moving"); });
    ASSERT_TRUE(answered.met) << answered.last.dump();
    EXPECT_EQ(answered.last["savePath"], transfer.folder);
    // moveData had already returned true, so the snapshot is where the reason for the later
    // failure can be read.
    const nlohmann::json snapshot = harness.snapshot();
    ASSERT_TRUE(snapshot.contains("error")) << snapshot.dump();
    EXPECT_NE(snapshot["error"].get<std::string>().find("Couldn’t move the data of “large”"), std::string::npos)
        << snapshot["error"];
    const nlohmann::json record = manifestRecord(engine, transfer.id);
    EXPECT_EQ(record["savePath"], transfer.folder);
    // With the target gone from the record, the next start does not take this for an interrupted
    // move.
    EXPECT_FALSE(record.contains("movingTo"));
    const lt::file_storage& files = transfer.made.info->files();
    for (const lt::file_index_t index : files.file_range())
        EXPECT_EQ(readFile(files.file_path(index, transfer.folder)), readFile(files.file_path(index, transfer.made.savePath)));
    std::string leftOver;
    // Lists folders as well as files, so an empty folder left by the failed move is caught too.
    for (const auto& entry : fs::recursive_directory_iterator(tiny))
        leftOver += entry.path().string() + " ";
    EXPECT_EQ(leftOver, "") << "the failed move left its partial copies";

    // Still complete where it is: the engine rechecks nothing and seeds on.
    harness.restart();
    const auto seeding = harness.waitForState(transfer.id, "seeding");
    ASSERT_TRUE(seeding.met) << seeding.last.dump();
    EXPECT_EQ(seeding.last["savePath"], transfer.folder);
}

// Refusals here come from moveData itself, before any data moves, and the transfer stays usable:
// the same one is moved successfully at the end.
TEST(DataMoveTest, aMoveIsRefusedWithTheRealReasonAndMakesItsFolderAsTheUsersProgramsWould)
{
    EngineHarness harness;
    SeedPeer seed;
    const Downloaded transfer = download(harness, seed, "refused");
    ASSERT_FALSE(HasFailure());
    KLVTorrentEngine& engine = harness.engine();
    // The torrent's top folder inside the download folder, named after the torrent. Moving the
    // data here would put that folder inside itself.
    const std::string own = transfer.folder + "/refused";

    struct Case {
        std::string label;
        std::string target;
        std::string reason; // empty: the move is accepted
    };
    std::vector<Case> cases = {
        {"its own folder", own, "into its own folder"},
        {"a folder inside its own", own + "/inner", "into its own folder"},
    };
    const std::string readOnly = harness.folder("read-only");
    fs::create_directories(readOnly);
    // Stays mounted to the end of the test, so the cases below meet a file system that refuses the
    // new folder.
    ReadOnlyMount mount(readOnly);
    if (mount.active())
        cases.push_back({"a read-only file system", readOnly + "/new", "Read-only file system"});
    else
        GTEST_LOG_(WARNING) << "no read-only mount here (" << mount.refusal() << "); that case is left out";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EngineError error;
        EXPECT_FALSE(engine.moveData(c.target, transfer.id, &error));
        // Looks for the reason within the message, as the text around it names the transfer or
        // folder.
        EXPECT_NE(error.description.find(c.reason), std::string::npos) << error.description;
        // A refused move may not create its target on the way to refusing it.
        EXPECT_FALSE(fs::exists(own + "/inner"));
    }

    // A folder the move creates gets what the umask leaves of 0777, as the user's own would.
    const mode_t previous = ::umask(022);
    const std::string made = harness.folder("made/for/the/data");
    EngineError error;
    // The result is held in a variable so that the umask is restored before ASSERT_TRUE can leave
    // the test.
    const bool moved = engine.moveData(made, transfer.id, &error);
    ::umask(previous);
    ASSERT_TRUE(moved) << error;
    // Checks the outermost and the innermost folder of the new path, since parents made on the way
    // could get a different mode from the last one.
    for (const std::string& folder : {harness.folder("made"), made}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        // The mask 0777 drops the file type and special bits, leaving the permissions to compare.
        EXPECT_EQ(info.st_mode & 0777, 0755u) << folder;
    }
    // Waiting for the move to end shows that the folder was not just made but also took the data.
    const auto answered = harness.waitForTransfer(transfer.id, [](const nlohmann::json& t) { return !t.contains("moving"); });
    ASSERT_TRUE(answered.met) << answered.last.dump();
    EXPECT_EQ(answered.last["savePath"], made);
}
