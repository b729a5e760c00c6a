/*
 * Checks how the saved transfer list is read, repaired and written back. Some tests write a
 * transfers.json first, start an engine on that folder, and then look at the snapshot, the
 * engine's records and the files left on disk. Others pass JSON text straight to parseManifest,
 * which sorts its input into usable records, rejected records, a damaged flag and a newer version
 * number. The manifest must be on disk before the engine is created, because loading and setting
 * aside a damaged list happen during creation.
 */
#include "engine/manifest.h"
#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <limits>
#include <optional>
#include <filesystem>

#include <sys/resource.h>

using namespace kelvor::test;

namespace {

// Compared as a whole string with the snapshot's error, so any change to the engine's wording has
// to be made here too.
constexpr const char* kDamaged =
    "The saved transfer list could not be read. Its original copy has been preserved in session storage.";

std::vector<std::string> damagedCopiesIn(const std::string& folder)
{
    std::vector<std::string> copies;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match only at the start of the name, so transfers.json itself
        // is not counted. The directory order is unspecified, which is why callers assert a count
        // of one before they use copies[0].
        if (name.rfind("transfers.json.damaged-", 0) == 0)
            copies.push_back(entry.path().string());
    }
    return copies;
}

} // namespace

using ManifestTest = EngineTest;

TEST_F(ManifestTest, writesRecordsInIDOrderWithSortedKeysAndKeepsUnknownKeys)
{
    const MadeTorrent a = makeTorrent(downloads() + "/a", {.name = "a"});
    const MadeTorrent b = makeTorrent(downloads() + "/b", {.name = "b"});
    state().writeTorrentFile(a);
    state().writeTorrentFile(b);
    nlohmann::json first = recordFor(a);
    first["futureKey"] = {{"nested", 1}};
    // A leftover error from a previous session: it has to disappear once the transfer restores,
    // while the unknown futureKey beside it has to survive the same load and write.
    first["restoreError"] = "from an earlier run";
    // File order opposite to id order.
    const bool aFirst = a.id < b.id;
    state().writeManifest(aFirst ? std::vector{recordFor(b), first} : std::vector{first, recordFor(b)});

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EngineError error;
    ASSERT_TRUE(engine->writeManifest(&error)) << error;
    const std::string text = readFile(state().manifestPath());
    const nlohmann::json manifest = nlohmann::json::parse(text);
    EXPECT_EQ(manifest["version"], 1);
    ASSERT_EQ(manifest["torrents"].size(), 2u);
    EXPECT_LT(manifest["torrents"][0]["id"].get<std::string>(), manifest["torrents"][1]["id"].get<std::string>());
    // Records are written in id order, so a's record is at index 0 exactly when its id is the
    // smaller one.
    const nlohmann::json& written = manifest["torrents"][aFirst ? 0 : 1];
    EXPECT_EQ(written["futureKey"], (nlohmann::json{{"nested", 1}}));
    EXPECT_FALSE(written.contains("restoreError")); // the restore succeeded
    // Sorted keys, pretty-printed: "addedAt" opens every record, "torrents" comes before "version".
    EXPECT_LT(text.find("\"torrents\""), text.find("\"version\""));
    EXPECT_NE(text.find("\n  "), std::string::npos);
}

TEST_F(ManifestTest, aDamagedManifestIsPreservedAndReported)
{
    // Apart from "not json" and the last entry, these are valid JSON of the wrong shape: no
    // top-level object, no "torrents" key, or "torrents" that is not an array. The last has the
    // right shape but holds the byte 0xFF, which is never valid in UTF-8.
    const std::vector<std::string> damaged = {"[]", "not json", "{}", R"({"torrents": {}})", "\"text\"",
                                              "{\"torrents\": [\"\xFF\"]}"};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // A new folder for each text keeps the expected number of copies at one. It is declared
        // before the engine, so it outlives it.
        TemporaryDirectory folder;
        writeFile(folder / "transfers.json", text);
        EngineError error;
        auto engine = KLVTorrentEngine::create(folder.path(), &error);
        ASSERT_TRUE(engine) << error;
        EXPECT_TRUE(engine->recordsForTesting().empty());
        // The report belongs to the whole session and sits at the top level of the snapshot.
        // value() yields "" when the key is absent, so a missing report fails the comparison
        // instead of throwing.
        EXPECT_EQ(snapshotOf(*engine).value("error", ""), kDamaged);
        const auto copies = damagedCopiesIn(folder.path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readFile(copies[0]), text);
        // The copy is kept, so a fresh manifest (of what could be rebuilt: nothing here) replaces it.
        const nlohmann::json fresh = nlohmann::json::parse(readFile(folder / "transfers.json"), nullptr, false);
        // The parse above runs with exceptions off: malformed text gives a discarded value, which
        // fails this comparison rather than aborting the loop.
        EXPECT_EQ(fresh, (nlohmann::json{{"torrents", nlohmann::json::array()}, {"version", 1}}));
        engine->shutdown();
    }
}

// The engine never writes an empty manifest: one is a failed write, and the library it held is
// rebuilt from the resume files (library_recovery_test.cpp), not silently emptied.
TEST_F(ManifestTest, anEmptyManifestIsKeptAsideAndReported)
{
    writeFile(state().manifestPath(), "");
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(snapshotOf(*engine).value("error", ""), kDamaged);
    const auto copies = damagedCopiesIn(stateDirectory());
    // The count carries the proof here, since an empty original leaves no content to tell a good
    // copy by.
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), "");
}

// When the copy of a damaged manifest cannot be written, the next manifest write used to replace
// the only copy of the library. The manifest is moved aside instead.
TEST_F(ManifestTest, aDamagedManifestThatCannotBeCopiedIsMovedAside)
{
    // 100,002 bytes, far over the 4096-byte limit set below, and still a bare array, so it is
    // damaged in the same way as "[]".
    const std::string text = "[" + std::string(100'000, ' ') + "]";
    writeFile(state().manifestPath(), text);
    // A file size limit holds for root too: the copy fails with EFBIG, a rename still works.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit drops. The hard limit stays, so the process may raise the soft one
    // again. SIGXFSZ is ignored because its default action would kill the test instead of letting
    // the write fail.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EngineError error;
    // The limit covers just this call and is lifted before the next ASSERT, which could return
    // early and leave later tests unable to write larger files.
    auto engine = KLVTorrentEngine::create(stateDirectory(), &error);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ASSERT_TRUE(engine) << error;
    EXPECT_EQ(snapshotOf(*engine).value("error", ""), kDamaged);
    const auto copies = damagedCopiesIn(stateDirectory());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readFile(copies[0]), text);
    ASSERT_TRUE(engine->writeManifest(&error)) << error;
    // With the limit gone the manifest is written normally, and that write must not touch the file
    // moved aside.
    EXPECT_EQ(readFile(copies[0]), text);
    engine->shutdown();
}

TEST_F(ManifestTest, normalizesLoadedRecordsAndSetsInvalidOnesApart)
{
    const std::string id = std::string(39, 'a') + "1";
    struct Case {
        std::string label;
        nlohmann::json record;
        nlohmann::json expected; // the normalised fields; null: the record is dropped
    };
    // Builds a valid record with some fields changed. A null value removes the key: {"name",
    // nullptr} gives a record without a name, not one whose name is null.
    const auto base = [&](nlohmann::json changes) {
        nlohmann::json record = {{"id", id}, {"name", "n"}, {"paused", true}, {"addedAt", 5}, {"savePath", "/x"}};
        for (auto& [key, value] : changes.items()) {
            if (value.is_null())
                record.erase(key);
            else
                record[key] = value;
        }
        return record;
    };
    // A wrong type or a missing field is replaced by a default, while a bad id rejects the record,
    // since nothing can stand in for it. Numbers are kept as they are: paused 0 stays 0 and
    // addedAt 1.5 is not rounded.
    const std::vector<Case> cases = {
        {"name not text", base({{"name", 7}}), {{"name", "Unavailable transfer"}}},
        {"name missing", base({{"name", nullptr}}), {{"name", "Unavailable transfer"}}},
        {"paused text", base({{"paused", "no"}}), {{"paused", true}}},
        {"paused missing", base({{"paused", nullptr}}), {{"paused", true}}},
        {"paused number kept", base({{"paused", 0}}), {{"paused", 0}}},
        {"paused false kept", base({{"paused", false}}), {{"paused", false}}},
        {"addedAt text", base({{"addedAt", "yesterday"}}), {{"addedAt", 0}}},
        {"addedAt boolean", base({{"addedAt", true}}), {{"addedAt", 0}}},
        {"addedAt fraction kept", base({{"addedAt", 1.5}}), {{"addedAt", 1.5}}},
        {"savePath not text", base({{"savePath", 3}}), {{"savePath", ""}}},
        {"upper-case id", base({{"id", std::string(39, 'a') + "A"}}), nullptr},
        {"41 digits", base({{"id", std::string(41, 'a')}}), nullptr},
        {"id not text", base({{"id", 12}}), nullptr},
        {"not an object", nlohmann::json::array({id}), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const nlohmann::json manifest = {{"version", 1}, {"torrents", {c.record}}};
        const auto loaded = kelvor::engine::parseManifest(manifest.dump());
        // One bad record does not condemn the list; damage concerns the manifest's overall shape.
        EXPECT_FALSE(loaded.damaged);
        if (c.expected.is_null()) {
            EXPECT_TRUE(loaded.records.empty());
            // The rejected entry comes back unaltered, even when it is not an object.
            EXPECT_EQ(loaded.rejected, std::vector<nlohmann::json>{c.record});
            continue;
        }
        EXPECT_TRUE(loaded.rejected.empty());
        ASSERT_EQ(loaded.records.size(), 1u);
        for (const auto& [key, value] : c.expected.items()) {
            EXPECT_EQ(loaded.records[0][key], value) << key;
            // Checks the type as well, so that a paused value of 0 stays a number and does not
            // turn into false.
            EXPECT_EQ(loaded.records[0][key].is_boolean(), value.is_boolean()) << key;
        }
    }
}

// A boolean addedAt used to reach the snapshot as "addedAt":true, which no decoder above takes.
TEST_F(ManifestTest, aBooleanAddedAtBecomesZeroInTheSnapshot)
{
    const MadeTorrent t = makeTorrent(downloads());
    state().writeTorrentFile(t);
    nlohmann::json record = recordFor(t);
    record["addedAt"] = true;
    state().writeManifest({record});
    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    const nlohmann::json transfer = transferIn(snapshotOf(*engine), t.id);
    ASSERT_FALSE(transfer.is_null());
    EXPECT_TRUE(transfer["addedAt"].is_number());
    EXPECT_EQ(transfer["addedAt"], 0);
}

TEST_F(ManifestTest, idValidity)
{
    // Valid ids have exactly 40 or 64 characters, all lower-case hex digits. The failing cases
    // miss by one step: one character too many or too few, one capital, or "g", the first letter
    // past the hex range.
    const std::vector<std::pair<std::string, bool>> cases = {
        {std::string(40, 'a'), true}, {std::string(64, '0'), true}, {std::string(39, 'a') + "A", false},
        {std::string(41, 'a'), false}, {std::string(63, 'f'), false}, {std::string(39, 'a') + "g", false},
        {"", false}};
    for (const auto& [id, valid] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(KLVTorrentEngine::validID(id), valid);
    }
}

TEST_F(ManifestTest, onlyAVersionAboveOneMarksAManifestAsNewer)
{
    const std::string id(40, 'b');
    const nlohmann::json record = {{"id", id}, {"name", "n"}, {"paused", true}, {"addedAt", 5}, {"savePath", "/x"}};
    struct Case {
        nlohmann::json version; // null: no version key
        std::optional<std::int64_t> newer;
    };
    // Only an integer above 1 counts as newer: the text "2" and the fraction 1.5 load as the
    // current format. The largest unsigned 64-bit value does not fit the signed result and is
    // clamped to the signed maximum rather than wrapping to -1.
    const std::vector<Case> cases = {
        {nullptr, std::nullopt}, {1, std::nullopt},  {0, std::nullopt},   {-3, std::nullopt},
        {"2", std::nullopt},     {1.5, std::nullopt}, {2, 2},             {99, 99},
        {std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.dump());
        nlohmann::json manifest = {{"torrents", {record}}};
        if (!c.version.is_null())
            manifest["version"] = c.version;
        const auto loaded = kelvor::engine::parseManifest(manifest.dump());
        EXPECT_FALSE(loaded.damaged);
        EXPECT_EQ(loaded.newerVersion, c.newer);
        // Records of a newer format are not loaded, even when they look valid, as this one does.
        EXPECT_EQ(loaded.records.size(), c.newer ? 0u : 1u);
    }
    // A newer format may keep its records elsewhere: still newer, not damaged.
    const auto other = kelvor::engine::parseManifest(R"({"version": 2, "transfers": {}})");
    // Without its version this object would count as damaged, like "{}", for want of a "torrents"
    // array; the version therefore has to be judged before the shape.
    EXPECT_FALSE(other.damaged);
    EXPECT_EQ(other.newerVersion, 2);
}
