// The changes document against the full snapshot: folded onto what was sent before, it always
// gives the full snapshot's transfers; it names the transfers an operation reached and those gone,
// and says nothing at all once the library is still.

#include "engine/seeding_goal.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <sys/stat.h>
#include <iterator>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace kelvor::test;

namespace {

using Clock = std::chrono::steady_clock;

lt::add_torrent_params readResume(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lt::error_code ec;
    lt::add_torrent_params params =
        lt::read_resume_data(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec);
    EXPECT_FALSE(ec) << ec.message();
    return params;
}

void writeResume(const std::string& path, const lt::add_torrent_params& params)
{
    const std::vector<char> bytes = lt::write_resume_data_buf(params);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

class SnapshotChangesTest : public ::testing::Test {
protected:
    nlohmann::json changes()
    {
        EngineError error;
        const auto text = harness.engine().snapshotChangesJSON(&error);
        EXPECT_TRUE(text) << error;
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }

    // Applies one changes document to `folded` the way a consumer does.
    static void fold(std::map<std::string, nlohmann::json>& folded, const nlohmann::json& document)
    {
        if (document.value("complete", false))
            folded.clear();
        for (const nlohmann::json& id : document["removed"])
            folded.erase(id.get<std::string>());
        for (nlohmann::json transfer : document["torrents"]) {
            const std::string id = transfer["id"];
            // The seconds seeded move on every second and are sent only with some other change.
            transfer.erase("seedingSeconds");
            // What the torrent says of itself ("about") comes with its files.
            if (!transfer.contains("files")) {
                transfer["files"] = folded.at(id)["files"];
                if (folded.at(id).contains("about"))
                    transfer["about"] = folded.at(id)["about"];
            }
            folded[id] = transfer;
        }
    }

    std::map<std::string, nlohmann::json> fullTransfers()
    {
        std::map<std::string, nlohmann::json> byID;
        const nlohmann::json document = harness.snapshot();
        for (nlohmann::json transfer : document["torrents"]) {
            transfer.erase("seedingSeconds");
            byID[transfer["id"]] = transfer;
        }
        return byID;
    }

    // Folds changes until they agree with the full snapshot (transfers settle after an operation).
    // File progress is sent again only for the transfers shown (none here), so the folded files
    // keep the progress of their first listing: only the rest of each transfer must agree.
    static std::map<std::string, nlohmann::json> withoutFileProgress(std::map<std::string, nlohmann::json> transfers)
    {
        for (auto& [id, transfer] : transfers) {
            if (transfer.contains("files")) {
                for (nlohmann::json& file : transfer["files"])
                    file.erase("completed");
            }
        }
        return transfers;
    }

    testing::AssertionResult agreesWithTheFullSnapshot(std::map<std::string, nlohmann::json>& folded)
    {
        std::map<std::string, nlohmann::json> full;
        for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20); Clock::now() < deadline;) {
            fold(folded, changes());
            full = fullTransfers();
            if (withoutFileProgress(folded) == withoutFileProgress(full))
                return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "folded: " << nlohmann::json(folded).dump()
                                           << "\nfull: " << nlohmann::json(full).dump();
    }

    static std::set<std::string> listedIDs(const nlohmann::json& document, const char* key)
    {
        std::set<std::string> ids;
        for (const nlohmann::json& entry : document[key])
            ids.insert(entry.is_object() ? entry["id"].get<std::string>() : entry.get<std::string>());
        return ids;
    }

    EngineHarness harness;
    std::string downloads = harness.folder("downloads");
};

TEST_F(SnapshotChangesTest, foldedChangesAreTheFullSnapshotAndAStillLibrarySaysNothing)
{
    const MadeTorrent first = makeTorrent(harness.folder("first"), {.name = "first", .fileSizes = {40'000, 20'000}});
    const MadeTorrent second = makeTorrent(harness.folder("second"), {.name = "second", .fileSizes = {30'000, 10'000}});
    const auto firstID = harness.engine().addTorrentFile(first.torrentPath, first.savePath, false);
    const auto secondID = harness.engine().addTorrentFile(second.torrentPath, second.savePath, false);
    ASSERT_TRUE(firstID && secondID);

    const nlohmann::json opening = changes();
    EXPECT_TRUE(opening["complete"].get<bool>());
    EXPECT_EQ(listedIDs(opening, "torrents"), (std::set<std::string>{*firstID, *secondID}));
    for (const nlohmann::json& transfer : opening["torrents"])
        EXPECT_TRUE(transfer.contains("files")) << transfer.dump();
    std::map<std::string, nlohmann::json> folded;
    fold(folded, opening);
    ASSERT_TRUE(agreesWithTheFullSnapshot(folded));

    struct Step {
        const char* name;
        std::function<bool(EngineError*)> operation;
        std::set<std::string> listed;    // transfers the next document must name
        std::set<std::string> removed;
    };
    const std::vector<Step> steps = {
        {"resume", [&](EngineError* e) { return harness.engine().setPaused(false, *firstID, e); }, {*firstID}, {}},
        {"choose files", [&](EngineError* e) { return harness.engine().selectFiles({1}, *secondID, e); }, {*secondID}, {}},
        {"pause", [&](EngineError* e) { return harness.engine().setPaused(true, *firstID, e); }, {*firstID}, {}},
        // What the engine adds of its own travels in the changes as in the full snapshot.
        {"own limits", [&](EngineError* e) { return harness.engine().setTransferLimits(100'000, 50'000, *firstID, e); },
         {*firstID}, {}},
        {"seeding goal",
         [&](EngineError* e) {
             return harness.engine().setSeedingGoal(kelvor::engine::SeedingGoal{kelvor::engine::SeedingGoal::Kind::ratio, 2, 0},
                                                    *firstID, e);
         },
         {*firstID}, {}},
        {"a queue of one slot",
         [&](EngineError* e) {
             harness.engine().setDownloadSlots(1);
             return harness.engine().setPaused(false, *firstID, e) && harness.engine().setPaused(false, *secondID, e);
         },
         {*firstID, *secondID}, {}},
        {"to the top of the queue",
         [&](EngineError* e) { return harness.engine().moveInQueue(*secondID, KLVTorrentEngine::QueueMove::top, e); },
         {}, {}},
        {"no queue", [&](EngineError*) { harness.engine().setDownloadSlots(0); return true; }, {}, {}},
        {"remove", [&](EngineError* e) { return harness.engine().removeTorrent(*secondID, e); }, {}, {*secondID}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        EngineError error;
        ASSERT_TRUE(step.operation(&error)) << error;
        const nlohmann::json next = changes();
        EXPECT_FALSE(next["complete"].get<bool>());
        const std::set<std::string> listed = listedIDs(next, "torrents");
        for (const std::string& id : step.listed)
            EXPECT_TRUE(listed.count(id)) << next.dump();
        EXPECT_EQ(listedIDs(next, "removed"), step.removed) << next.dump();
        fold(folded, next);
        EXPECT_TRUE(agreesWithTheFullSnapshot(folded));

        // Still: nothing is written, and the full snapshot taken meanwhile changes nothing of that.
        const nlohmann::json still = changes();
        EXPECT_TRUE(still["torrents"].empty()) << still.dump();
        EXPECT_TRUE(still["removed"].empty()) << still.dump();
        EXPECT_TRUE(still.contains("downloadRate") && still.contains("listening")) << still.dump();
    }

    // A consumer starting afresh is told everything again, as a complete document.
    harness.engine().restartSnapshotChanges();
    const nlohmann::json again = changes();
    EXPECT_TRUE(again["complete"].get<bool>());
    EXPECT_EQ(listedIDs(again, "torrents"), std::set<std::string>{*firstID});
}

TEST_F(SnapshotChangesTest, aQuietSeedCostsNothingUntilItsSeedingTimeIsUp)
{
    const MadeTorrent made = makeTorrent(harness.folder("seed"), {.name = "seed", .fileSizes = {60'000}});
    const auto id = harness.engine().addTorrentFile(made.torrentPath, made.savePath, true);
    ASSERT_TRUE(id);
    std::map<std::string, nlohmann::json> folded;
    for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
         folded.count(*id) == 0 || folded[*id]["state"] != "seeding";) {
        ASSERT_LT(Clock::now(), deadline) << nlohmann::json(folded).dump();
        fold(folded, changes());
    }
    // Settled: checking's end and the first announce have been told.
    ASSERT_TRUE(agreesWithTheFullSnapshot(folded));
    for (int poll = 0; poll < 3; ++poll) {
        const nlohmann::json still = changes();
        EXPECT_TRUE(still["torrents"].empty()) << still.dump();
    }

    // A seed with an hour's goal that has seeded all but a few seconds of it (across a restart,
    // from its resume data): its time comes up with nothing reported by libtorrent, and it stops.
    EngineError error;
    ASSERT_TRUE(harness.engine().setSeedingGoal(kelvor::engine::SeedingGoal{kelvor::engine::SeedingGoal::Kind::time, 0, 60},
                                                *id, &error)) << error;
    harness.shutdown();
    const std::string resumePath = harness.stateDirectory() + "/torrents/" + *id + ".resume";
    lt::add_torrent_params params = readResume(resumePath);
    params.seeding_time = 60 * 60 - 8;
    writeResume(resumePath, params);
    harness.restart();
    folded.clear();
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (folded.count(*id) == 0 || folded[*id]["state"] != "seeding") {
        ASSERT_LT(Clock::now(), deadline) << nlohmann::json(folded).dump();
        fold(folded, changes());
    }
    while (folded[*id]["state"] == "seeding" && Clock::now() < deadline)
        fold(folded, changes());
    EXPECT_EQ(folded[*id]["state"], "paused") << folded[*id].dump();
    EXPECT_TRUE(folded[*id].contains("seedGoalMet")) << folded[*id].dump();
}

} // namespace

namespace {

TEST_F(SnapshotChangesTest, fileProgressIsSentAgainOnlyForTheTransferShown)
{
    SeedPeer seed;
    const MadeTorrent made = makeTorrent(harness.folder("payload"), {.name = "payload", .fileSizes = {600'000, 600'000}});
    seed.seed(made.info, made.savePath);
    EngineError error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, downloads, true, &error);
    ASSERT_TRUE(id) << error;
    // Slow enough that its progress moves over many polls.
    ASSERT_TRUE(harness.engine().setTransferLimits(150'000, 0, *id, &error)) << error;
    ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), *id, &error)) << error;

    std::map<std::string, nlohmann::json> folded;
    // What operations touched is looked at for a few polls; after that, not shown, the transfer is
    // sent as its bytes move, without its file list.
    for (int poll = 0; poll < 4; ++poll)
        fold(folded, changes());
    int movedWithoutFiles = 0;
    for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
         movedWithoutFiles < 2 && Clock::now() < deadline;) {
        const nlohmann::json document = changes();
        for (const nlohmann::json& transfer : document["torrents"]) {
            EXPECT_FALSE(transfer.contains("files")) << transfer.dump();
            movedWithoutFiles += transfer["completedBytes"] != folded[*id]["completedBytes"];
        }
        fold(folded, document);
    }
    ASSERT_EQ(movedWithoutFiles, 2) << folded[*id].dump();

    // Shown, its list comes with today's progress, and again as it moves.
    harness.engine().setShownTransfers({*id});
    int withFiles = 0;
    for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
         withFiles < 3 && Clock::now() < deadline;) {
        const nlohmann::json document = changes();
        for (const nlohmann::json& transfer : document["torrents"])
            withFiles += transfer.contains("files");
        fold(folded, document);
    }
    EXPECT_EQ(withFiles, 3) << folded[*id].dump();
    std::int64_t listed = 0;
    for (const nlohmann::json& file : folded[*id]["files"])
        listed += file["completed"].get<std::int64_t>();
    EXPECT_LE(listed, folded[*id]["completedBytes"].get<std::int64_t>());
    EXPECT_GT(listed, 0);
}

} // namespace

namespace {

// The inode of the file: a durable write replaces the file, so a new inode is a new write.
ino_t inodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(SnapshotChangesTest, aQuietSeedsResumeFileIsWrittenOnlyNowAndThen)
{
    const MadeTorrent made = makeTorrent(harness.folder("quiet"), {.name = "quiet", .fileSizes = {30'000}});
    const auto id = harness.engine().addTorrentFile(made.torrentPath, made.savePath, true);
    ASSERT_TRUE(id);
    const std::string resume = harness.stateDirectory() + "/torrents/" + *id + ".resume";
    std::map<std::string, nlohmann::json> folded;
    for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
         folded[*id]["state"] != "seeding" || inodeOf(resume) == 0;) {
        ASSERT_LT(Clock::now(), deadline) << folded[*id].dump();
        fold(folded, changes());
    }
    // What the add and the first look owe is written by the next periodic save.
    auto offset = std::make_shared<std::chrono::seconds>(21);
    harness.engine().setClockForTesting([offset] { return Clock::now() + *offset; });
    for (int poll = 0; poll < 3; ++poll)
        changes();
    const ino_t settled = inodeOf(resume);

    // Periodic saves come and go; the seed changes in nothing but its seconds.
    for (int save = 2; save <= 4; ++save) {
        *offset = std::chrono::seconds(21 * save);
        for (int poll = 0; poll < 3; ++poll)
            EXPECT_TRUE(changes()["torrents"].empty());
    }
    EXPECT_EQ(inodeOf(resume), settled);

    harness.engine().setClockForTesting(nullptr);
}

} // namespace
