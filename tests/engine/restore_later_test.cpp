// An engine that restores its library a chunk at a time: the snapshots show the transfers restored
// so far with how far restoring got, operations reach transfers not restored yet, and a shutdown in
// the middle keeps every record and leaves the files of the others as they were.

#include "engine/torrent_engine.h"

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

constexpr int kTransfers = 6;

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> idsIn(const nlohmann::json& document)
{
    std::vector<std::string> ids;
    for (const nlohmann::json& torrent : document.at("torrents"))
        ids.push_back(torrent.at("id").get<std::string>());
    return ids;
}

} // namespace

class RestoreLaterTest : public EngineTest {
protected:
    void SetUp() override
    {
        std::vector<nlohmann::json> records;
        for (int i = 0; i < kTransfers; ++i) {
            const MadeTorrent t = makeTorrent(downloads(), {.name = "r" + std::to_string(i), .fileSizes = {20'000}});
            state().writeTorrentFile(t);
            state().writeResumeData(t);
            records.push_back(recordFor(t, {.paused = true, .addedAt = 1'700'000'000.0 + i}));
            m_ids.push_back(t.id);
            m_made.push_back(t);
        }
        state().writeManifest(records);
    }

    void TearDown() override
    {
        if (m_engine)
            m_engine->shutdown();
    }

    KLVTorrentEngine& openLater()
    {
        EngineError error;
        m_engine = KLVTorrentEngine::create(stateDirectory(), &error, true);
        EXPECT_TRUE(m_engine) << error;
        return *m_engine;
    }

    // Newest first, as the list shows them.
    std::vector<std::string> newestFirst(int count) const
    {
        return {m_ids.rbegin(), m_ids.rbegin() + count};
    }

    std::vector<std::string> m_ids; // oldest first
    std::vector<MadeTorrent> m_made;
    std::unique_ptr<KLVTorrentEngine> m_engine;
};

TEST_F(RestoreLaterTest, snapshotsShowTheTransfersRestoredSoFarNewestFirstWithTheCount)
{
    KLVTorrentEngine& engine = openLater();
    ASSERT_EQ(engine.transfersToRestore(), std::size_t(kTransfers));
    EXPECT_TRUE(engine.handlesForTesting().empty());

    nlohmann::json snapshot = snapshotOf(engine);
    EXPECT_TRUE(snapshot.at("torrents").empty());
    EXPECT_EQ(snapshot.at("restoring"), (nlohmann::json{{"restored", 0}, {"total", kTransfers}}));
    // The changes document says the same, and tells the rest as new transfers once restored.
    const nlohmann::json first = nlohmann::json::parse(*engine.snapshotChangesJSON());
    EXPECT_TRUE(first.at("complete").get<bool>());
    EXPECT_TRUE(first.at("torrents").empty());
    EXPECT_EQ(first.at("restoring").at("restored"), 0);

    // With no time to spare, each call restores one transfer.
    for (int restored = 1; restored <= kTransfers; ++restored) {
        SCOPED_TRACE(restored);
        EXPECT_EQ(engine.restoreSome(0ms), std::size_t(kTransfers - restored));
        snapshot = snapshotOf(engine);
        EXPECT_EQ(idsIn(snapshot), newestFirst(restored));
        const nlohmann::json changes = nlohmann::json::parse(*engine.snapshotChangesJSON());
        // Complete while nothing was sent yet (an empty list says so too).
        EXPECT_EQ(changes.at("complete").get<bool>(), restored == 1);
        EXPECT_EQ(idsIn(changes), std::vector<std::string>{m_ids[std::size_t(kTransfers - restored)]});
        EXPECT_TRUE(changes.at("torrents").at(0).contains("files"));
        if (restored < kTransfers) {
            EXPECT_EQ(snapshot.at("restoring"), (nlohmann::json{{"restored", restored}, {"total", kTransfers}}));
            EXPECT_EQ(changes.at("restoring"), snapshot.at("restoring"));
        } else {
            EXPECT_FALSE(snapshot.contains("restoring"));
            EXPECT_FALSE(changes.contains("restoring"));
        }
    }
    EXPECT_EQ(engine.handlesForTesting().size(), std::size_t(kTransfers));
    EXPECT_EQ(engine.restoreSome(0ms), 0u);
}

// Each operation restores its transfer first and then does what it does to any other.
TEST_F(RestoreLaterTest, anOperationOnATransferNotRestoredYetRestoresItFirst)
{
    struct Case {
        std::string label;
        std::function<bool(KLVTorrentEngine&, const std::string& id, EngineError*)> operation;
        std::function<void(KLVTorrentEngine&, const std::string& id)> check;
    };
    const std::vector<Case> cases = {
        {"resume", [](KLVTorrentEngine& e, const std::string& id, EngineError* error) { return e.setPaused(false, id, error); },
         [](KLVTorrentEngine& e, const std::string& id) {
             EXPECT_FALSE(e.recordsForTesting().at(id).at("paused").get<bool>());
             EXPECT_TRUE(waitForSnapshot(e, [&](const nlohmann::json& s) {
                 return transferIn(s, id).value("state", "") != "paused";
             }));
         }},
        {"resume many",
         [](KLVTorrentEngine& e, const std::string& id, EngineError* error) {
             return e.setPaused(false, std::vector<std::string>{id}, error).empty();
         },
         [](KLVTorrentEngine& e, const std::string& id) {
             EXPECT_FALSE(e.recordsForTesting().at(id).at("paused").get<bool>());
         }},
        {"own limits",
         [](KLVTorrentEngine& e, const std::string& id, EngineError* error) {
             return e.setTransferLimits(50'000, 0, id, error);
         },
         [](KLVTorrentEngine& e, const std::string& id) {
             EXPECT_EQ(e.handlesForTesting().at(id).download_limit(), 50'000);
         }},
        // Last: the library has one transfer fewer after it.
        {"remove", [](KLVTorrentEngine& e, const std::string& id, EngineError* error) { return e.removeTorrent(id, error); },
         [](KLVTorrentEngine& e, const std::string& id) {
             EXPECT_FALSE(e.recordsForTesting().count(id));
             EXPECT_FALSE(e.handlesForTesting().count(id));
             EXPECT_TRUE(transferIn(snapshotOf(e), id).is_null());
         }},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.label);
        KLVTorrentEngine& engine = openLater();
        // One of the oldest, which restoring in order would reach last; a transfer of its own each.
        const std::string& id = m_ids.at(i);
        EngineError error;
        ASSERT_TRUE(c.operation(engine, id, &error)) << error;
        EXPECT_EQ(engine.transfersToRestore(), std::size_t(kTransfers - 1));
        c.check(engine, id);
        // The rest are restored as usual, the operated one not twice.
        while (engine.restoreSome(0ms) > 0) {
        }
        EXPECT_EQ(engine.recordsForTesting().size(), engine.handlesForTesting().size());
        EXPECT_FALSE(snapshotOf(engine).contains("restoring"));
        ASSERT_TRUE(engine.shutdown(&error)) << error;
        m_engine.reset();
    }
}

TEST_F(RestoreLaterTest, shutdownWhileRestoringKeepsEveryTransferAndTheOthersFilesUntouched)
{
    std::map<std::string, std::string> resumeBefore;
    for (const std::string& id : m_ids)
        resumeBefore[id] = fileBytes(state().pathForID(id, "resume"));
    const nlohmann::json manifestBefore = state().readManifest();

    KLVTorrentEngine& engine = openLater();
    engine.restoreSome(0ms);
    engine.restoreSome(0ms);
    std::map<std::string, std::filesystem::file_time_type> writtenAt;
    for (const std::string& id : m_ids)
        writtenAt[id] = std::filesystem::last_write_time(state().pathForID(id, "resume"));
    EngineError error;
    ASSERT_TRUE(engine.shutdown(&error)) << error;
    m_engine.reset();

    // Every record is still listed, the unrestored ones exactly as read.
    const nlohmann::json manifest = state().readManifest();
    ASSERT_EQ(manifest.at("torrents").size(), std::size_t(kTransfers));
    for (const std::string& id : m_ids) {
        if (id == m_ids.back() || id == m_ids[m_ids.size() - 2])
            continue; // restored, and saved as any other
        SCOPED_TRACE(id);
        EXPECT_EQ(fileBytes(state().pathForID(id, "resume")), resumeBefore[id]);
        EXPECT_EQ(std::filesystem::last_write_time(state().pathForID(id, "resume")), writtenAt[id]);
        bool listed = false;
        for (const nlohmann::json& record : manifest.at("torrents")) {
            if (record.at("id") == id) {
                listed = true;
                for (const nlohmann::json& before : manifestBefore.at("torrents")) {
                    if (before.at("id") == id)
                        EXPECT_EQ(record, before);
                }
            }
        }
        EXPECT_TRUE(listed);
    }

    // The next start has them all.
    KLVTorrentEngine* again = openEngine();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->handlesForTesting().size(), std::size_t(kTransfers));
    EXPECT_EQ(idsIn(snapshotOf(*again)).size(), std::size_t(kTransfers));
}

// Adding looks for the same torrent under its other hash among the transfers in the session, so
// the ones still waiting are brought back first; a duplicate of one of them is refused as ever.
TEST_F(RestoreLaterTest, anAddWhileRestoringBringsBackTheRestFirst)
{
    KLVTorrentEngine& engine = openLater();
    EngineError error;
    EXPECT_FALSE(engine.addTorrentFile(m_made.front().torrentPath, downloads(), false, &error));
    EXPECT_EQ(error.code, EngineErrorCode::Duplicate) << error;
    EXPECT_EQ(engine.transfersToRestore(), std::size_t(kTransfers));

    const MadeTorrent fresh = makeTorrent(downloads(), {.name = "fresh", .fileSizes = {30'000}});
    ASSERT_TRUE(engine.addTorrentFile(fresh.torrentPath, downloads(), false, &error)) << error;
    EXPECT_EQ(engine.transfersToRestore(), 0u);
    EXPECT_EQ(idsIn(snapshotOf(engine)).size(), std::size_t(kTransfers + 1));
}

// "Pause all" during the start: the transfers not restored yet come back paused.
TEST_F(RestoreLaterTest, pausingTheTransfersNotRestoredYetBringsThemBackPaused)
{
    std::vector<nlohmann::json> records;
    for (std::size_t i = 0; i < m_made.size(); ++i)
        records.push_back(recordFor(m_made[i], {.paused = false, .addedAt = 1'700'000'000.0 + double(i)}));
    state().writeManifest(records);

    KLVTorrentEngine& engine = openLater();
    engine.restoreSome(0ms);
    EngineError error;
    ASSERT_TRUE(engine.setUnrestoredPaused(true, &error)) << error;
    EXPECT_EQ(engine.transfersToRestore(), std::size_t(kTransfers - 1));
    for (const nlohmann::json& record : state().readManifest().at("torrents")) {
        SCOPED_TRACE(record.at("id").get<std::string>());
        EXPECT_EQ(record.value("paused", false), record.at("id") != m_ids.back());
    }
    while (engine.restoreSome(0ms) > 0) {
    }
    const nlohmann::json snapshot = snapshotOf(engine);
    for (const std::string& id : m_ids) {
        SCOPED_TRACE(id);
        EXPECT_EQ(transferIn(snapshot, id).value("state", "") == "paused", id != m_ids.back());
    }
}
