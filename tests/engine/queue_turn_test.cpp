// The queue at launch and when a turn comes: a transfer waiting for its slot never announces
// itself (no started and stopped pair for nothing), so when its turn comes it reaches its seed at
// once instead of after libtorrent's reconnect back-off; resuming many keeps to the slots at once;
// a transfer idle past the stalled limit lets the next one start. Real loopback tracker and seed.

#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_waits.h"
#include "tests/support/loopback_tracker.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

std::string stateOf(KLVTorrentEngine& engine, const std::string& id)
{
    return transferIn(snapshotOf(engine), id).value("state", "absent");
}

struct QueueLibrary {
    std::string holder; // downloads with no peer at all, so it keeps its slot
    std::string waiter; // queued behind it, with a tracker that names the seed
};

// With one slot: the holder takes it, the waiter is queued; both records say "not paused".
QueueLibrary makeQueue(EngineHarness& harness, SeedPeer& seed, LoopbackTracker& tracker)
{
    const MadeTorrent holder = makeTorrent(harness.folder("seed-holder"), {.name = "holder", .fileSizes = {300'000}});
    const MadeTorrent waiter = makeTorrent(harness.folder("seed-waiter"), {.name = "waiter", .fileSizes = {300'000}});
    seed.seed(waiter.info, waiter.savePath);
    tracker.answerWithPeer(seed.port());
    KLVTorrentEngine& engine = harness.engine();
    engine.setDownloadSlots(1);
    QueueLibrary library;
    EngineError error;
    const auto first = engine.addTorrentFile(holder.torrentPath, harness.folder("downloads"), true, &error);
    EXPECT_TRUE(first) << error;
    const auto second = engine.addTorrentFile(waiter.torrentPath, harness.folder("downloads"), true, &error);
    EXPECT_TRUE(second) << error;
    if (!first || !second)
        return library;
    EXPECT_TRUE(engine.addTracker(tracker.url(), *second, &error)) << error;
    library = {*first, *second};
    EXPECT_TRUE(waitForEngine(engine, [&] { return stateOf(engine, library.waiter) == "queued"; }));
    return library;
}

} // namespace

TEST(QueueTurnTest, aQueuedTransferStaysSilentAtLaunchAndReachesItsSeedAtOnceWhenItsTurnComes)
{
    EngineHarness harness;
    SeedPeer seed;
    LoopbackTracker tracker;
    const QueueLibrary library = makeQueue(harness, seed, tracker);
    ASSERT_FALSE(HasFailure());
    harness.shutdown();
    EXPECT_TRUE(tracker.events().empty()) << "the queued transfer announced itself before its turn";

    // As the application starts it: preferences first, then the restore.
    EngineError error;
    auto engine = KLVTorrentEngine::create(harness.stateDirectory(), &error, true);
    ASSERT_TRUE(engine) << error;
    engine->setDownloadSlots(1);
    engine->restoreSome(1h);
    const auto settled = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < settled) {
        EXPECT_EQ(stateOf(*engine, library.waiter), "queued");
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(tracker.events().empty()) << nlohmann::json(tracker.events()).dump();

    // The holder is paused: the waiter's turn, and its download, come within seconds.
    ASSERT_TRUE(engine->setPaused(true, library.holder, &error)) << error;
    EXPECT_TRUE(waitForEngine(*engine, [&] { return stateOf(*engine, library.waiter) == "seeding"; }, 15s))
        << transferIn(snapshotOf(*engine), library.waiter).dump();
    const std::vector<std::string> events = tracker.events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "started");
    EXPECT_EQ(std::count(events.begin(), events.end(), "stopped"), 0) << nlohmann::json(events).dump();
    engine->shutdown();
}

TEST(QueueTurnTest, resumingEveryTransferStartsOnlyAsManyAsThereAreSlots)
{
    EngineHarness harness;
    SeedPeer seed;
    LoopbackTracker tracker;
    const QueueLibrary library = makeQueue(harness, seed, tracker);
    ASSERT_FALSE(HasFailure());
    KLVTorrentEngine& engine = harness.engine();
    const std::vector<std::string> both = {library.holder, library.waiter};
    EngineError error;
    ASSERT_TRUE(engine.setPaused(true, both, &error).empty()) << error;
    ASSERT_TRUE(engine.setPaused(false, both, &error).empty()) << error;
    // At once, before any poll: the waiter was never let run.
    EXPECT_TRUE(engine.handlesForTesting().at(library.waiter).flags() & lt::torrent_flags::paused);
    EXPECT_FALSE(engine.handlesForTesting().at(library.holder).flags() & lt::torrent_flags::paused);
    EXPECT_EQ(stateOf(engine, library.waiter), "queued");
    EXPECT_TRUE(tracker.events().empty()) << nlohmann::json(tracker.events()).dump();
}

TEST(QueueTurnTest, aTransferIdlePastTheStalledLimitLetsTheNextOneStart)
{
    EngineHarness harness;
    SeedPeer seed;
    LoopbackTracker tracker;
    const QueueLibrary library = makeQueue(harness, seed, tracker);
    ASSERT_FALSE(HasFailure());
    KLVTorrentEngine& engine = harness.engine();
    engine.setStalledLimit(std::chrono::minutes(5));
    // Five minutes without a byte, seen through the engine's clock.
    engine.setClockForTesting([] { return std::chrono::steady_clock::now() + 6min; });
    EXPECT_TRUE(waitForEngine(engine, [&] { return stateOf(engine, library.waiter) == "seeding"; }, 15s))
        << transferIn(snapshotOf(engine), library.waiter).dump();
    // The idle one keeps running beside it.
    EXPECT_EQ(stateOf(engine, library.holder), "downloading");
    engine.setClockForTesting(nullptr);
}
