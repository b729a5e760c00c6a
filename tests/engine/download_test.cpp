// Transfers that move real data: the engine, in offline mode, downloads from a seeding libtorrent
// session on 127.0.0.1 that it reaches with connectPeerHost.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace kelvor::test;
namespace fs = std::filesystem;

namespace {

// Relative paths of the torrent's real files, by index (pad files left empty).
std::vector<std::string> filePaths(const MadeTorrent& made)
{
    const lt::file_storage& files = made.info->files();
    std::vector<std::string> paths;
    for (const lt::file_index_t index : files.file_range())
        paths.push_back(files.pad_file_at(index) ? "" : files.file_path(index));
    return paths;
}

// Adds up the lengths of regular files at any depth. A folder that does not exist counts as 0,
// because the directory iterator would throw on it. These are file lengths, not allocated blocks,
// so a sparse file counts in full.
std::uintmax_t bytesUnder(const std::string& folder)
{
    std::uintmax_t total = 0;
    if (!fs::exists(folder))
        return 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            total += entry.file_size();
    }
    return total;
}

// Gives each test a fresh engine and a loopback seed that already offers both torrents. A test
// adds a transfer, passes the result to connect() so that it has a source of data, waits for a
// state, and compares the files on disk with the seed's copies.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        seed.seed(single.info, single.savePath);
        seed.seed(multi.info, multi.savePath);
    }

    // Takes the outcome of an add call, with the error that call filled in, and points the new
    // transfer at the seed. The add call may be nested in the argument list: error is a reference,
    // so it is read only after the add has written to it. A failed add returns an empty string,
    // because a fatal assertion cannot be used in a function that returns a value; callers check
    // for that themselves. A failed connection is recorded as a test failure, but the ID is still
    // returned.
    std::string connect(const std::optional<std::string>& id, const EngineError& error)
    {
        EXPECT_TRUE(id) << error;
        if (!id)
            return "";
        EngineError connectError;
        EXPECT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), *id, &connectError))
            << connectError;
        return *id;
    }

    // The wanted list is indexed by torrent file index, pad files included, so multi needs six
    // entries rather than three. An empty list means that every real file is expected. A file not
    // wanted must be absent altogether, not just incomplete.
    void expectPayloadIn(const MadeTorrent& made, const std::string& destination,
                         const std::vector<bool>& wanted = {})
    {
        const auto paths = filePaths(made);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (paths[i].empty())
                continue;
            SCOPED_TRACE(paths[i]);
            if (wanted.empty() || wanted[i])
                EXPECT_EQ(readFileOnceWritten(destination + "/" + paths[i], readFile(made.savePath + "/" + paths[i])),
                          readFile(made.savePath + "/" + paths[i]));
            else
                EXPECT_FALSE(fs::exists(destination + "/" + paths[i]));
        }
    }

    // Must stay ahead of the torrents below: members are initialized in declaration order, and
    // both torrents ask the harness for their folders.
    EngineHarness harness;
    SeedPeer seed;
    MadeTorrent single = makeTorrent(harness.folder("seed-single"),
                                     {.name = "single", .fileSizes = {300'000}});
    // Hybrid, so that its files are followed by pad files: 0, 2, 4 are real, 1, 3, 5 pads.
    MadeTorrent multi = makeTorrent(harness.folder("seed-multi"),
                                    {.version = TorrentVersion::Hybrid, .name = "multi",
                                     .fileSizes = {40'000, 70'000, 30'000}});
};

TEST_F(DownloadTest, downloadsTorrentFilesAndMagnetLinksCompletely)
{
    struct Case {
        std::string name;
        const MadeTorrent* made;
        bool magnet;
    };
    const std::vector<Case> cases = {
        {"one-file torrent file", &single, false},
        {"many-file hybrid magnet link", &multi, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's position in the vector names its folder, so the cases share no data. This
        // works only while the loop takes each case by reference.
        const std::string destination = harness.folder("downloads-" + std::to_string(&c - cases.data()));
        EngineError error;
        // The display name may not steer where data goes; only the metadata's name does.
        const auto id = c.magnet
            ? harness.engine().addMagnet(magnetLinkFor(*c.made, "..%2Fescape"), destination, true, &error)
            : harness.engine().addTorrentFile(c.made->torrentPath, destination, true, &error);
        // The returned ID is not needed here, but a failed add only records a failure inside
        // connect(), so the assertion below is what stops the test before the ID is dereferenced.
        connect(id, error);
        ASSERT_TRUE(id);
        const auto wait = harness.waitForState(*id, "seeding");
        ASSERT_TRUE(wait.met) << wait.last.dump();
        EXPECT_DOUBLE_EQ(wait.last["progress"].get<double>(), 1.0);
        EXPECT_EQ(wait.last["completedBytes"], wait.last["totalBytes"]);
        expectPayloadIn(*c.made, destination);
        // %2F is an encoded slash, so the link's display name reads "../escape", a path that would
        // climb out of the destination if it were used.
        EXPECT_FALSE(fs::exists(harness.folder("escape")));
        EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["name"], c.made->info->name());
    }
}

TEST_F(DownloadTest, fetchesOnlyMetadataForFileChoiceThenTheChosenFiles)
{
    const std::string destination = harness.folder("choice");
    EngineError error;
    const auto id = harness.engine().previewMagnet(magnetLinkFor(multi), destination, &error);
    ASSERT_TRUE(id) << error;
    // Checked before a peer is connected: with no source for the metadata, the transfer cannot
    // have moved on yet.
    EXPECT_EQ(harness.transfer(*id)["state"], "metadata");
    connect(id, error);

    // Once the metadata is in, the transfer stops by itself and waits for the choice, with its
    // files listed.
    const auto listed = harness.waitForTransfer(*id, [](const nlohmann::json& t) {
        return t["state"] == "paused" && !t["files"].empty();
    });
    ASSERT_TRUE(listed.met) << listed.last.dump();
    EXPECT_EQ(listed.last["files"].size(), 3u); // pad files are not listed
    EXPECT_EQ(bytesUnder(destination), 0u) << "payload reached the destination during file choice";
    // The preview marker is gone and the transfer is now an ordinary paused one, so it takes
    // setPaused(false) below to start the payload.
    const nlohmann::json& record = harness.engine().recordsForTesting().at(*id);
    EXPECT_FALSE(record.contains("preview"));
    EXPECT_EQ(record["paused"], true);

    // Index 1 is a pad file, which the user is never shown, so the whole selection is refused,
    // including the valid index 0.
    EXPECT_FALSE(harness.engine().selectFiles({0, 1}, *id, &error));
    EXPECT_EQ(error.description, "The file list changed. Select the files again.");
    ASSERT_TRUE(harness.engine().selectFiles({0, 4}, *id, &error)) << error;
    // The mask has one digit per torrent file, pads included: indexes 0 and 4 of six give 100010.
    EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["fileMask"], "100010");
    ASSERT_TRUE(harness.engine().setPaused(false, *id, &error)) << error;

    const auto done = harness.waitForState(*id, "seeding");
    ASSERT_TRUE(done.met) << done.last.dump();
    expectPayloadIn(multi, destination, {true, false, false, false, true, false});
    // Unlike the six-entry list above, this one follows the transfer's listed files, which leave
    // out the pads: torrent indexes 0, 2 and 4 become 0, 1 and 2.
    const std::vector<bool> wanted = {true, false, true};
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(done.last["files"][i]["wanted"], wanted[i]) << done.last["files"][i].dump();

    // The choice has to come back from what was saved, in the record's mask as well as in the
    // files reported as wanted.
    harness.restart();
    EXPECT_EQ(harness.engine().recordsForTesting().at(*id)["fileMask"], "100010");
    const auto again = harness.waitForState(*id, "seeding");
    ASSERT_TRUE(again.met) << again.last.dump();
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(again.last["files"][i]["wanted"], wanted[i]) << again.last["files"][i].dump();
}

TEST_F(DownloadTest, ignoresASelectOnlyListThatSelectsNothing)
{
    // so=5-2 and so=-1 select nothing as written; so=9 names only files this torrent lacks.
    const std::vector<std::pair<std::string, std::vector<bool>>> cases = {
        {"&so=5-2", {true, true, true}},
        {"&so=-1", {true, true, true}},
        {"&so=9", {true, true, true}},
        {"&so=4", {false, false, true}},
    };
    for (const auto& [selectOnly, wanted] : cases) {
        SCOPED_TRACE(selectOnly);
        const std::string destination = harness.folder("select-only");
        EngineError error;
        const auto id = harness.engine().addMagnet(magnetLinkFor(multi) + selectOnly, destination, true, &error);
        connect(id, error);
        ASSERT_TRUE(id);
        // Until the files are known to want nothing, the transfer can look finished for a moment.
        const auto done = harness.waitForTransfer(*id, [](const nlohmann::json& t) {
            return t["state"] == "seeding" && t["completedBytes"].get<std::int64_t>() > 0;
        });
        ASSERT_TRUE(done.met) << done.last.dump();
        ASSERT_EQ(done.last["files"].size(), wanted.size()) << done.last.dump();
        for (std::size_t i = 0; i < wanted.size(); ++i)
            EXPECT_EQ(done.last["files"][i]["wanted"], wanted[i]) << done.last["files"][i].dump();
        // Every case uses the same torrent and folder. Removing the transfer keeps its data, so
        // the folder is deleted too; otherwise the next case would find files left by this one.
        ASSERT_TRUE(harness.engine().removeTorrent(*id));
        fs::remove_all(destination);
    }
}

TEST_F(DownloadTest, recheckFindsACorruptByteAndDownloadsItAgain)
{
    const std::string destination = harness.folder("recheck");
    EngineError error;
    const std::string id = connect(harness.engine().addTorrentFile(single.torrentPath, destination, true, &error), error);
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(harness.waitForState(id, "seeding").met);

    const std::string path = destination + "/single";
    {
        // The block closes the stream, so the changed byte is written out before the file is
        // compared and rechecked.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(100'000);
        const char byte = static_cast<char>(file.get());
        // Reading moved the position on to 100,001, and a file stream needs a seek between a read
        // and a write. Inverting all the bits makes certain that the byte differs.
        file.seekp(100'000);
        file.put(static_cast<char>(~byte));
    }
    ASSERT_NE(readFile(path), readFile(single.savePath + "/single"));
    ASSERT_TRUE(harness.engine().recheckTorrent(id, &error)) << error;
    // The transfer was already "seeding" before the recheck, so waiting for that state straight
    // away could succeed on the old one. Seeing it leave that state first makes the wait below
    // prove a repair.
    const auto noticed = harness.waitForTransfer(id, [](const nlohmann::json& t) {
        return t["state"] == "checking" ||
               (t["state"] == "downloading" && t["progress"].get<double>() < 1.0);
    });
    ASSERT_TRUE(noticed.met) << noticed.last.dump();
    const auto repaired = harness.waitForState(id, "seeding");
    ASSERT_TRUE(repaired.met) << repaired.last.dump();
    EXPECT_EQ(readFileOnceWritten(path, readFile(single.savePath + "/single")), readFile(single.savePath + "/single"));

    // A paused transfer reports "paused" while it is checked.
    ASSERT_TRUE(harness.engine().setPaused(true, id, &error)) << error;
    ASSERT_TRUE(harness.engine().recheckTorrent(id, &error)) << error;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(harness.transfer(id)["state"], "paused");
}

TEST_F(DownloadTest, removingKeepsTheDataWhichAnotherAddFinds)
{
    const std::string destination = harness.folder("remove");
    EngineError error;
    const std::string id = connect(harness.engine().addTorrentFile(multi.torrentPath, destination, true, &error), error);
    ASSERT_FALSE(id.empty());
    // Waits for the resume file as well, so that its absence after the removal shows it was
    // deleted rather than not yet written.
    const auto done = harness.waitForTransfer(id, [&](const nlohmann::json& t) {
        return t["state"] == "seeding" && fs::exists(harness.engine().pathForID(id, "resume"));
    });
    ASSERT_TRUE(done.met) << done.last.dump();
    ASSERT_TRUE(fs::exists(harness.engine().pathForID(id, "torrent")));

    ASSERT_TRUE(harness.engine().removeTorrent(id, &error)) << error;
    EXPECT_FALSE(fs::exists(harness.engine().pathForID(id, "resume")));
    EXPECT_FALSE(fs::exists(harness.engine().pathForID(id, "torrent")));
    EXPECT_TRUE(harness.transfer(id).is_null());
    // Only the engine's own files for the transfer go; the payload must still be complete.
    expectPayloadIn(multi, destination);

    // No peer this time: the data on disk alone completes it.
    const auto again = harness.engine().addTorrentFile(multi.torrentPath, destination, true, &error);
    ASSERT_TRUE(again) << error;
    const auto found = harness.waitForState(*again, "seeding");
    ASSERT_TRUE(found.met) << found.last.dump();
}

TEST_F(DownloadTest, aDownloadLimitHoldsForLoopbackPeers)
{
    // Set in one run, in force in the next before anything applies limits again.
    constexpr std::int64_t limit = 100'000;
    ASSERT_TRUE(harness.engine().setDownloadLimit(limit, 0));
    harness.restart();
    // At 100,000 bytes per second, 4,000,000 bytes take about 40 s, longer than the 30 s deadline,
    // so a transfer that reaches "seeding" below has broken the limit.
    const MadeTorrent big = makeTorrent(harness.folder("seed-big"), {.name = "big", .fileSizes = {4'000'000}});
    seed.seed(big.info, big.savePath);
    EngineError error;
    const std::string id = connect(harness.engine().addTorrentFile(big.torrentPath, harness.folder("limited"), true, &error), error);
    ASSERT_FALSE(id.empty());

    // The counter moves in bursts of whole pieces: measure between its first and last change.
    using Clock = std::chrono::steady_clock;
    std::optional<std::pair<Clock::time_point, std::int64_t>> first, last;
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    // Ends once the samples span 6 s, or at the deadline. Reading last is valid whenever first is
    // set, because last is always assigned before it.
    while (Clock::now() < deadline && (!first || last->first - first->first < std::chrono::seconds(6))) {
        const auto object = harness.transfer(id);
        const std::int64_t bytes = object.value("downloadedBytes", std::int64_t(0));
        ASSERT_NE(object.value("state", ""), "seeding") << "finished despite the limit: " << object.dump();
        // Only a changed counter makes a new sample, so idle time after the latest burst does not
        // lower the measured rate.
        if (bytes > 0 && (!last || bytes != last->second)) {
            last = {Clock::now(), bytes};
            if (!first)
                first = last;
        }
        harness.engine().sessionForTesting()->wait_for_alert(std::chrono::milliseconds(50));
    }
    // Accepts 5 s rather than 6, since the loop may have ended at the deadline with a slightly
    // shorter span.
    ASSERT_TRUE(first && last && last->first - first->first >= std::chrono::seconds(5))
        << "no 5 s of data within the deadline";
    const double seconds = std::chrono::duration<double>(last->first - first->first).count();
    // Bytes that came before the first sample are left out. Going from 100,000 to 700,000 over 6 s
    // gives 100,000 B/s; the check allows up to 130,000, which leaves room for bursts at either
    // end.
    const double rate = double(last->second - first->second) / seconds;
    EXPECT_LT(rate, 1.3 * limit) << "observed " << rate << " B/s over " << seconds << " s";
    EXPECT_GT(rate, 0.0);
}

} // namespace
