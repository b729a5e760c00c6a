/*
 * Puts manifests, torrent files and resume files into a state directory, starts an engine on it
 * and checks what was restored. All files have to be in place before openEngine, since the restore
 * has already happened when it returns. A record that comes back has a handle in the engine; one
 * that does not keeps its record, with a restoreError text, and is shown in the snapshot as a
 * transfer in the state "error". The tests therefore compare three views of one id: the handles,
 * the records and the snapshot. Tests that start several engines in a row close one before
 * preparing the next.
 */
#include "engine/torrent_engine.h"
#include "engine/transfer_id.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/torrent_info.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>

using namespace kelvor::test;

namespace {

// Compared word for word with the record's restoreError, so a change of the engine's wording has
// to be made here too.
constexpr const char* kInvalidFolder = "The saved download folder is invalid.";
constexpr const char* kInvalidMask = "The saved file selection is invalid.";

// Gets the expected text by letting libtorrent parse the same bytes, so the test follows the
// wording of the linked library. Pass bytes that do not parse: for a good torrent this returns the
// message of a cleared error code.
std::string libtorrentParseMessage(const std::string& bytes)
{
    lt::error_code ec;
    // The overload with an error code reports a bad torrent through ec, where the one without it
    // would throw. The from_span tag selects parsing from memory.
    lt::torrent_info info(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec,
                          lt::from_span);
    return ec.message();
}

// Returns a set, so two objects compare equal whatever order their keys are in, and a missing key
// shows up as clearly as an extra one.
std::set<std::string> keysOf(const nlohmann::json& object)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}

// The keys a placeholder and a live transfer have in common. Tests add "error" or "seedingSeconds"
// to a copy and compare for equality, so a new key in the snapshot must be added here as well.
const std::set<std::string> kTransferKeys = {
    "id", "name", "state", "totalBytes", "completedBytes", "progress", "downloadRate", "uploadRate",
    "uploadPeers", "peers", "seeds", "uploadedBytes", "downloadedBytes", "ratio", "etaSeconds",
    "savePath", "addedAt", "files"};

} // namespace

using RestoreTest = EngineTest;

// All the bad records go into one manifest and one engine start, which also shows that a record
// that fails does not keep the ones after it from being handled.
TEST_F(RestoreTest, everyRestoreFailureIsKeptAsAPlaceholderWithItsText)
{
    // Four files, so that the mask "0000" below has the right length and is refused for choosing
    // nothing.
    const MadeTorrent four = makeTorrent(downloads() + "/four", {.name = "four", .fileSizes = {1000, 2000, 3000, 4000}});
    // Valid bencoding, but "info" is the integer 3 where a torrent has a dictionary, so it is the
    // torrent that gets rejected and not the encoding.
    const std::string garbage = "d4:infoi3ee";
    struct Case {
        std::string label;
        std::string id;
        nlohmann::json changes; // over a record with an absolute folder and no magnet
        // Puts the case's files on disk before the engine starts; null when the record alone
        // causes the failure.
        std::function<void(const std::string& id)> files;
        // An empty text stands for "some error, whatever its wording".
        std::string expected;
    };
    // Forty equal characters have the length of a SHA-1 hash in hex, and a different character per
    // case keeps the records apart. The mask case takes the real id of its torrent, because its
    // torrent file has to be found and parsed before the mask matters.
    const auto id = [](char c) { return std::string(40, c); };
    const std::vector<Case> cases = {
        {"relative folder", id('1'), {{"savePath", "downloads"}}, nullptr, kInvalidFolder},
        {"folder not text", id('2'), {{"savePath", 5}}, nullptr, kInvalidFolder},
        {"nothing to restore from", id('3'), {}, nullptr,
         std::error_code(ENOENT, std::generic_category()).message()},
        {"torrent file unreadable", id('4'), {},
         [&](const std::string& i) { writeFile(state().pathForID(i, "torrent"), garbage); },
         libtorrentParseMessage(garbage)},
        // Read as adding reads it: a FIFO without a writer must not stall the engine's start.
        {"torrent file is a FIFO", id('6'), {},
         [&](const std::string& i) {
             // mkfifo does not create missing parent folders, so the folder has to exist first.
             std::filesystem::create_directories(state().path() + "/torrents");
             ASSERT_EQ(::mkfifo(state().pathForID(i, "torrent").c_str(), 0600), 0) << std::strerror(errno);
         },
         std::error_code(ENODEV, std::generic_category()).message()},
        {"magnet without a hash", id('5'), {{"magnet", "magnet:?dn=nothing"}}, nullptr, ""},
        {"mask of zeros", four.id, {{"fileMask", "0000"}}, [&](const std::string&) { state().writeTorrentFile(four); },
         kInvalidMask},
    };
    std::vector<nlohmann::json> records;
    for (const Case& c : cases) {
        nlohmann::json record = {{"id", c.id}, {"name", c.label}, {"paused", true}, {"addedAt", 1}, {"savePath", downloads()}};
        // Overwrites or adds single fields. A case written with {} holds a null value here, which
        // has no items, so its record stays as built above.
        for (const auto& [key, value] : c.changes.items())
            record[key] = value;
        records.push_back(record);
        if (c.files)
            c.files(c.id);
    }
    state().writeManifest(records);
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const nlohmann::json snapshot = snapshotOf(*engine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Nothing may run in the session for a failed record, yet at() on the next line throws if
        // the record itself was dropped.
        EXPECT_EQ(engine->handlesForTesting().count(c.id), 0u);
        const std::string restoreError = engine->recordsForTesting().at(c.id).value("restoreError", "");
        if (!c.expected.empty())
            EXPECT_EQ(restoreError, c.expected);
        else
            EXPECT_NE(restoreError, "");
        const nlohmann::json transfer = transferIn(snapshot, c.id);
        ASSERT_FALSE(transfer.is_null());
        EXPECT_EQ(transfer["state"], "error");
        EXPECT_EQ(transfer["error"], restoreError);
        EXPECT_EQ(transfer["etaSeconds"], -1);
        EXPECT_EQ(transfer["files"], nlohmann::json::array());
        // A placeholder has "error" but no "seedingSeconds", which is reported for live transfers.
        std::set<std::string> expectedKeys = kTransferKeys;
        expectedKeys.insert("error");
        EXPECT_EQ(keysOf(transfer), expectedKeys);
        // The comparison is numeric, so a progress or ratio of 0.0 passes as well as an integer 0.
        for (const char* zero : {"totalBytes", "completedBytes", "downloadRate", "uploadRate", "uploadPeers",
                                 "peers", "seeds", "uploadedBytes", "downloadedBytes", "progress", "ratio"})
            EXPECT_EQ(transfer[zero], 0) << zero;
    }
    // The texts reach the manifest, so the placeholder survives the next start as well.
    EngineError error;
    ASSERT_TRUE(engine->writeManifest(&error)) << error;
    EXPECT_EQ(state().readManifest()["torrents"].size(), cases.size());
}

// A valid mask is text with one digit per file, made of 0 and 1, with at least one 1. "0000"
// breaks just the last rule, "10x1" the one about digits, "101" and "10110" the one about length.
// An empty text is refused too, and not taken for a missing mask.
TEST_F(RestoreTest, validatesTheFileMask)
{
    const MadeTorrent four = makeTorrent(downloads(), {.fileSizes = {1000, 2000, 3000, 4000}});
    state().writeTorrentFile(four);
    const std::vector<std::pair<nlohmann::json, bool>> cases = {
        {"000", false}, {"0000", false}, {"10x1", false}, {"101", false}, {"10110", false}, {"", false},
        {5, false}, {"1011", true}, {"0001", true}};
    for (const auto& [mask, valid] : cases) {
        SCOPED_TRACE(mask.dump());
        nlohmann::json record = recordFor(four);
        record["fileMask"] = mask;
        // Written anew in each round, so the engine starts from this mask and not from what the
        // engine before it left in the manifest.
        state().writeManifest({record});
        KLVTorrentEngine* engine = openEngine();
        ASSERT_TRUE(engine);
        EXPECT_EQ(engine->handlesForTesting().count(four.id), valid ? 1u : 0u);
        if (!valid) {
            EXPECT_EQ(engine->recordsForTesting().at(four.id).value("restoreError", ""), kInvalidMask);
        } else {
            const nlohmann::json transfer = transferIn(snapshotOf(*engine), four.id);
            ASSERT_EQ(transfer["files"].size(), 4u);
            // Digit i belongs to file i: with "1011" the files 0, 2 and 3 are wanted and file 1 is
            // not.
            for (std::size_t i = 0; i < 4; ++i)
                EXPECT_EQ(transfer["files"][i]["wanted"], mask.get<std::string>()[i] == '1') << i;
        }
        // Closed before the next round rewrites the manifest under it.
        closeEngine(engine);
    }
}

TEST_F(RestoreTest, padFilesCountInTheMaskAndAreLeftOutOfTheSnapshot)
{
    // A hybrid torrent aligns its files to piece boundaries by putting pad files between them.
    // These sizes leave gaps that need such padding.
    const MadeTorrent hybrid =
        makeTorrent(downloads(), {.version = TorrentVersion::Hybrid, .fileSizes = {10'000, 20'000, 5'000}});
    // Without a pad file the rest of the test would pass and prove nothing.
    ASSERT_GT(hybrid.padFiles, 0);
    state().writeTorrentFile(hybrid);
    const int files = hybrid.info->num_files();
    // One digit for each entry in the torrent, pad files included. A mask with digits for the
    // payload files alone would be too short.
    std::string mask;
    for (int i = 0; i < files; ++i)
        mask += hybrid.info->files().pad_file_at(lt::file_index_t(i)) ? '0' : '1';
    nlohmann::json record = recordFor(hybrid);
    record["fileMask"] = mask;
    state().writeManifest({record});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const nlohmann::json transfer = transferIn(snapshotOf(*engine), hybrid.id);
    ASSERT_EQ(transfer["files"].size(), static_cast<std::size_t>(files - hybrid.padFiles)) << transfer.dump();
    // The position in the snapshot's list skips pad files, so entry 2 is file2 although its index
    // in the torrent is higher.
    EXPECT_EQ(transfer["files"][0]["name"], "payload/file0.bin");
    EXPECT_EQ(transfer["files"][2]["name"], "payload/file2.bin");
    // The "index" field keeps the torrent's own numbering, pad files counted, so it can be looked
    // up in the torrent's file list directly.
    for (const nlohmann::json& file : transfer["files"])
        EXPECT_FALSE(hybrid.info->files().pad_file_at(lt::file_index_t(file["index"].get<int>())));
}

// A stray resume file (another torrent's, copied under this name) used to bring that other
// torrent back under this id. It is ignored, and the record's own torrent file is used.
TEST_F(RestoreTest, resumeDataOfAnotherTorrentIsIgnored)
{
    const MadeTorrent mine = makeTorrent(downloads() + "/mine", {.name = "mine"});
    const MadeTorrent other = makeTorrent(downloads() + "/other", {.name = "other"});
    state().writeTorrentFile(mine);
    state().writeResumeData(other);
    // The content still describes the other torrent; just the file name now claims to be this one.
    std::filesystem::rename(state().pathForID(other.id, "resume"), state().pathForID(mine.id, "resume"));
    state().writeManifest({recordFor(mine)});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    ASSERT_EQ(engine->handlesForTesting().count(mine.id), 1u);
    // Checks the hash of the running torrent, since the map key would be right even with the wrong
    // torrent behind it.
    EXPECT_EQ(kelvor::engine::transferIDFor(engine->handlesForTesting().at(mine.id).info_hashes()), mine.id);
    EXPECT_EQ(engine->sessionForTesting()->get_torrents().size(), 1u);
}

// Adding accepts torrent files up to 64 MiB, so the fallback restore must take a large one too
// (it reads the bytes itself, under the same limit, and parses them from memory).
TEST_F(RestoreTest, aTorrentFileOver10MBRestoresFromItsBytes)
{
    // 9,000,000,000 bytes in pieces of 16,384 make 549,317 pieces. At 20 bytes for a SHA-1 hash
    // that is about 10.99 million bytes, just over 10 MiB (10,485,760). The payload is not
    // written, so the test needs no 9 GB of disk.
    const MadeTorrent large = makeTorrent(
        downloads(), {.name = "large", .fileSizes = {9'000'000'000}, .pieceSize = 16 * 1024, .writePayload = false});
    ASSERT_GT(large.bytes.size(), 10u * 1024 * 1024);
    state().writeTorrentFile(large);
    state().writeManifest({recordFor(large)});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->recordsForTesting().at(large.id).value("restoreError", ""), "");
    EXPECT_EQ(engine->handlesForTesting().count(large.id), 1u);
}

TEST_F(RestoreTest, magnetRecordsRestoreWhateverTheSchemeCase)
{
    const MadeTorrent t = makeTorrent(downloads());
    for (const std::string scheme : {"magnet:", "MAGNET:", "Magnet:"}) {
        SCOPED_TRACE(scheme);
        std::string link = magnetLinkFor(t, "shown");
        // "magnet:" is 7 characters long, as are the other two spellings, so the rest of the link
        // stays intact.
        link.replace(0, 7, scheme);
        state().writeManifest({recordFor(t, {.magnet = link})});
        KLVTorrentEngine* engine = openEngine();
        ASSERT_TRUE(engine);
        EXPECT_EQ(engine->recordsForTesting().at(t.id).value("restoreError", ""), "");
        const nlohmann::json transfer = transferIn(snapshotOf(*engine), t.id);
        EXPECT_EQ(transfer["state"], "paused");
        // No peer supplies the metadata, so the files are unknown, and the list is empty rather
        // than absent.
        EXPECT_EQ(transfer["files"], nlohmann::json::array());
        // A live transfer also reports its time spent seeding.
        std::set<std::string> expectedKeys = kTransferKeys;
        expectedKeys.insert("seedingSeconds");
        EXPECT_EQ(keysOf(transfer), expectedKeys);
        closeEngine(engine);
    }
}

// A magnet link's display name is whatever bytes the link carried. "dn=%FF" used to make the
// snapshot and the manifest writer throw, failing every poll and every save for good.
TEST_F(RestoreTest, aNameThatIsNotUTF8NeitherFailsTheSnapshotNorTheManifest)
{
    const MadeTorrent t = makeTorrent(downloads());
    state().writeManifest({recordFor(t, {.magnet = magnetLinkFor(t, "bad%FFname")})});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const nlohmann::json transfer = transferIn(snapshotOf(*engine), t.id);
    ASSERT_FALSE(transfer.is_null());
    // EF BF BD is U+FFFD, the replacement character, in UTF-8: the single byte FF, which is not
    // valid there, becomes one such character and the text around it is kept.
    EXPECT_EQ(transfer["name"], "bad\xEF\xBF\xBDname");
    EngineError error;
    ASSERT_TRUE(engine->saveSession(&error)) << error;
    EXPECT_EQ(state().readManifest()["torrents"][0]["name"], "bad\xEF\xBF\xBDname");
}

// The expected list is t4 (1004), t3 (1003), then the three with 1000 in the order of their ids,
// and last the record whose time is not a number.
TEST_F(RestoreTest, transfersAreListedNewestFirstAndEqualTimesKeepTheirOrder)
{
    std::vector<nlohmann::json> records;
    std::vector<std::pair<std::string, double>> added;
    for (int i = 0; i < 5; ++i) {
        const MadeTorrent t = makeTorrent(downloads() + "/" + std::to_string(i), {.name = "t" + std::to_string(i)});
        state().writeTorrentFile(t);
        const double addedAt = i < 3 ? 1'000 : 1'000 + i; // three share one time
        records.push_back(recordFor(t, {.addedAt = addedAt}));
        added.emplace_back(t.id, addedAt);
    }
    // Fails to restore because of its relative folder, so the order has to cover placeholders too.
    records.push_back({{"id", std::string(40, 'e')}, {"savePath", "relative"}, {"addedAt", "later"}});
    state().writeManifest(records);
    std::stable_sort(added.begin(), added.end());                 // id order...
    // Has to be stable, and has to come second: transfers with equal times then stay in the id
    // order made by the first sort.
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    added.emplace_back(std::string(40, 'e'), 0);                  // ...a text addedAt sorts last
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    // Asked more than once, because a list that changed its order between polls would make the
    // rows jump.
    for (int poll = 0; poll < 3; ++poll) {
        const nlohmann::json snapshot = snapshotOf(*engine);
        std::vector<std::string> order;
        for (const nlohmann::json& transfer : snapshot["torrents"])
            order.push_back(transfer["id"]);
        std::vector<std::string> expected;
        for (const auto& [id, time] : added)
            expected.push_back(id);
        EXPECT_EQ(order, expected) << "poll " << poll;
    }
}
