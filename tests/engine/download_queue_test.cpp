// The download queue over real transfers: with one download slot, transfers wait as "queued" and
// take their turns in queue order; the order can be changed and survives a restart; the user's
// paused flag is never the queue's.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_waits.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace kelvor::test;
using QueueMove = KLVTorrentEngine::QueueMove;

namespace {

// Each transfer's state (with its queue place when queued) in one snapshot, by id.
std::map<std::string, std::string> statesIn(const nlohmann::json& snapshot)
{
    std::map<std::string, std::string> states;
    for (const nlohmann::json& transfer : snapshot["torrents"]) {
        std::string state = transfer["state"];
        if (transfer.contains("queuePlace"))
            state += " " + std::to_string(transfer["queuePlace"].get<int>());
        states[transfer["id"]] = state;
    }
    return states;
}

std::string describe(const std::map<std::string, std::string>& states, const std::vector<std::string>& ids)
{
    std::string text;
    for (const std::string& id : ids)
        text += (text.empty() ? "" : ", ") + (states.count(id) ? states.at(id) : std::string("absent"));
    return text;
}

} // namespace

TEST(DownloadQueueTest, threeQueuedDownloadsFinishOneAfterAnotherInOrder)
{
    EngineHarness harness;
    SeedPeer seed;
    std::vector<MadeTorrent> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(makeTorrent(harness.folder("seed-" + std::to_string(i)),
                                   {.name = "queued-" + std::to_string(i), .fileSizes = {600'000}}));
        seed.seed(made.back().info, made.back().savePath);
    }
    harness.engine().setDownloadSlots(1);
    std::vector<std::string> ids;
    for (const MadeTorrent& torrent : made) {
        EngineError error;
        const auto id = harness.engine().addTorrentFile(torrent.torrentPath, harness.folder("downloads"), true, &error);
        ASSERT_TRUE(id) << error;
        ASSERT_TRUE(harness.engine().connectPeerHost("127.0.0.1", seed.port(), *id, &error)) << error;
        ids.push_back(*id);
    }
    // Queued by the queue, not paused by the user.
    for (const std::string& id : ids)
        EXPECT_EQ(harness.engine().recordsForTesting().at(id)["paused"], false);

    std::vector<std::string> finished;
    std::string last;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (finished.size() < ids.size()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "finished " << finished.size() << "; last " << last;
        const auto states = statesIn(harness.snapshot());
        last = describe(states, ids);
        int downloading = 0;
        std::vector<std::string> waiting; // the unfinished after the first, in the order added
        for (const std::string& id : ids) {
            const std::string& state = states.at(id);
            if (state == "seeding") {
                if (std::find(finished.begin(), finished.end(), id) == finished.end())
                    finished.push_back(id);
                continue;
            }
            if (state == "downloading" || state == "metadata")
                ++downloading;
            if (downloading + waiting.size() > 0 || state.rfind("queued", 0) != 0)
                waiting.push_back(state);
        }
        ASSERT_LE(downloading, 1) << last;
        // Behind the one that downloads, the rest wait, numbered in the order they were added.
        for (std::size_t k = 1; k < waiting.size(); ++k)
            ASSERT_EQ(waiting[k], "queued " + std::to_string(k)) << last;
        harness.engine().sessionForTesting()->wait_for_alert(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(finished, ids);
}

TEST(DownloadQueueTest, movesChangeTheTurnsThePausedFlagStaysTheUsersAndTheOrderSurvivesARestart)
{
    EngineHarness harness;
    // Without a seed these never finish: each keeps its slot or its place.
    std::vector<std::string> ids;
    harness.engine().setDownloadSlots(1);
    for (int i = 0; i < 4; ++i) {
        std::filesystem::create_directories(harness.folder("t-" + std::to_string(i)));
        const MadeTorrent made = makeTorrent(harness.folder("t-" + std::to_string(i)),
                                             {.name = "waiting-" + std::to_string(i), .fileSizes = {100'000}, .writePayload = false});
        EngineError error;
        const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("downloads"), true, &error);
        ASSERT_TRUE(id) << error;
        ids.push_back(*id);
    }
    const auto expectStates = [&](const std::vector<std::string>& expected, const char* when) {
        SCOPED_TRACE(when);
        std::string last;
        const auto wait = waitForSnapshot(harness.engine(), [&](const nlohmann::json& snapshot) {
            const auto states = statesIn(snapshot);
            std::vector<std::string> seen;
            for (const std::string& id : ids)
                seen.push_back(states.count(id) ? states.at(id) : "absent");
            last = describe(states, ids);
            return seen == expected;
        });
        EXPECT_TRUE(wait) << last;
    };
    expectStates({"downloading", "queued 1", "queued 2", "queued 3"}, "as added");

    struct Case {
        std::size_t which;
        QueueMove move;
        std::vector<std::string> states;
    };
    // States of the four in the order added; the queue's order is in each comment.
    const std::vector<Case> cases = {
        {3, QueueMove::up, {"downloading", "queued 1", "queued 3", "queued 2"}},      // 0 1 3 2
        {2, QueueMove::top, {"queued 1", "queued 2", "downloading", "queued 3"}},     // 2 0 1 3
        {2, QueueMove::top, {"queued 1", "queued 2", "downloading", "queued 3"}},     // already first
        {2, QueueMove::bottom, {"downloading", "queued 1", "queued 3", "queued 2"}},  // 0 1 3 2
        {1, QueueMove::down, {"downloading", "queued 2", "queued 3", "queued 1"}},    // 0 3 1 2
        {2, QueueMove::down, {"downloading", "queued 2", "queued 3", "queued 1"}},    // already last
    };
    for (const Case& c : cases) {
        EngineError error;
        ASSERT_TRUE(harness.engine().moveInQueue(ids[c.which], c.move, &error)) << error;
        expectStates(c.states, "after a move");
    }
    // The user pauses the one downloading: the next takes the slot; no
    // other transfer's paused flag changes.
    EngineError error;
    ASSERT_TRUE(harness.engine().setPaused(true, ids[0], &error)) << error;
    expectStates({"paused", "queued 1", "queued 2", "downloading"}, "after the user paused the first");
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_EQ(harness.engine().recordsForTesting().at(ids[i])["paused"], false);
    // Resumed, it takes its turn again: it is first in the queue.
    ASSERT_TRUE(harness.engine().setPaused(false, ids[0], &error)) << error;
    expectStates({"downloading", "queued 2", "queued 3", "queued 1"}, "after the user resumed it");
    EXPECT_FALSE(harness.engine().moveInQueue("no-such-transfer", QueueMove::up, &error));
    EXPECT_EQ(error.code, EngineErrorCode::Unavailable);

    harness.restart();
    harness.engine().setDownloadSlots(1);
    expectStates({"downloading", "queued 2", "queued 3", "queued 1"}, "after a restart");
    for (const std::string& id : ids)
        EXPECT_EQ(harness.engine().recordsForTesting().at(id)["paused"], false);

    // Off: everything downloads.
    harness.engine().setDownloadSlots(0);
    expectStates({"downloading", "downloading", "downloading", "downloading"}, "with the queue off");
    // Removing frees its place: with two slots, the next two run.
    harness.engine().setDownloadSlots(2);
    expectStates({"downloading", "queued 1", "queued 2", "downloading"}, "with two slots");
    ASSERT_TRUE(harness.engine().removeTorrent(ids[0], &error)) << error;
    expectStates({"absent", "downloading", "queued 1", "downloading"}, "after a removal");
}
