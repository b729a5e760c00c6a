// A download bound to one network interface, over veth pairs into a second network namespace the
// test makes (root only; skipped otherwise): it flows through that interface, never through a
// second path to the same seed, stops as soon as the interface is deleted and says so, and
// resumes by itself each time the interface is made again.

#include "engine/session_settings.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_waits.h"
#include "tests/support/network_namespaces.h"
#include "tests/support/seed_peer.h"
#include "tests/support/torrent_maker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include <libtorrent/session.hpp>


using namespace kelvor::engine;
using namespace kelvor::test;

namespace {

constexpr int kSeedPort = 6881;

std::int64_t completedBytes(EngineHarness& harness, const std::string& id)
{
    return harness.transfer(id).value("completedBytes", std::int64_t(0));
}

std::size_t peerCount(KLVTorrentEngine& engine, const std::string& id)
{
    const std::optional<std::string> details = engine.transferDetailsJSON(id, DetailKind::Peers);
    if (!details)
        return 0;
    return nlohmann::json::parse(*details).value("peers", nlohmann::json::array()).size();
}

// The seed on one port on every address of its namespace (libtorrent picks one per address
// otherwise), its sockets made anew; the namespace is the test's own, so nothing else has it.
void listenEverywhere(lt::session& session)
{
    lt::settings_pack closed;
    closed.set_str(lt::settings_pack::listen_interfaces, "");
    session.apply_settings(closed);
    lt::settings_pack everyAddress;
    everyAddress.set_str(lt::settings_pack::listen_interfaces, "0.0.0.0:" + std::to_string(kSeedPort));
    // Bound to no address: libtorrent refuses incoming peers on an address it does not send from.
    everyAddress.set_str(lt::settings_pack::outgoing_interfaces, "");
    session.apply_settings(everyAddress);
}

} // namespace

TEST(InterfaceBindingTest, trafficStaysOnTheBoundInterfaceStopsWhenItGoesAndResumesWhenItReturns)
{
    if (const std::string refusal = enterPrivateNetworkNamespace(); !refusal.empty())
        GTEST_SKIP() << "no network namespace of the test's own: " << refusal;
    FarNamespace far;
    if (!far.refusal().empty())
        GTEST_SKIP() << "no second network namespace: " << far.refusal();
    VethPair bound("kvbound", "kvbound-far", "10.211.1", far);
    VethPair other("kvother", "kvother-far", "10.211.2", far);
    for (VethPair* pair : {&bound, &other}) {
        if (const std::string refusal = pair->create(); !refusal.empty())
            GTEST_SKIP() << refusal;
    }
    const long long otherSentAtStart = other.nearPacketsSent();
    ASSERT_GE(otherSentAtStart, 0);

    EngineHarness harness;
    const MadeTorrent made =
        makeTorrent(harness.folder("seed"), {.name = "bound", .fileSizes = {6'000'000}, .pieceSize = 64 * 1024});
    // The seed listens on every address of the far namespace: both veth pairs reach it.
    std::unique_ptr<SeedPeer> seed;
    far.run([&] {
        seed = std::make_unique<SeedPeer>("0.0.0.0");
        listenEverywhere(seed->session());
        seed->seed(made.info, made.savePath);
    });
    ASSERT_TRUE(seed);

    NetworkSettings network;
    network.interfaceName = "kvbound";
    EngineError error;
    ASSERT_TRUE(harness.engine().setNetworkSettings(network, &error)) << error;
    // Slowly, so that each loss of the interface comes in the middle of the download.
    ASSERT_TRUE(harness.engine().setDownloadLimit(400'000, 0, &error)) << error;
    const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder("download"), true, &error);
    ASSERT_TRUE(id) << error;
    // The seed by both paths: only the bound one may be taken.
    for (VethPair* pair : {&other, &bound})
        ASSERT_TRUE(harness.engine().connectPeerHost(pair->farAddress(), kSeedPort, *id, &error)) << error;

    const auto flowing = [&] {
        const std::int64_t before = completedBytes(harness, *id);
        return harness.waitForTransfer(*id, [&](const nlohmann::json& transfer) {
            return transfer.value("completedBytes", std::int64_t(0)) >= before + 100'000;
        });
    };
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto moving = flowing();
        ASSERT_TRUE(moving.met) << moving.last.dump();

        bound.remove();
        // Within a poll: said so, and no peer left.
        ASSERT_TRUE(waitForSnapshot(harness.engine(), [&](const nlohmann::json& snapshot) {
            return snapshot.value("interfaceGone", "") == "kvbound" && peerCount(harness.engine(), *id) == 0;
        }));
        // Nothing arrives while it is gone: the bytes stay where they were.
        const std::int64_t held = completedBytes(harness, *id);
        const auto stillHeld = harness.waitForTransfer(
            *id, [&](const nlohmann::json& transfer) { return transfer.value("completedBytes", held) != held; },
            std::chrono::seconds(2));
        EXPECT_FALSE(stillHeld.met) << stillHeld.last.dump();

        if (const std::string refusal = bound.create(); !refusal.empty())
            FAIL() << refusal;
        // The seed's own end was made anew too (a peer beyond a real VPN keeps its network): its
        // sockets follow, so that only the engine's side is under test.
        far.run([&] { listenEverywhere(seed->session()); });
        // Back without anything asked of the engine.
        const auto resumed = flowing();
        ASSERT_TRUE(resumed.met) << resumed.last.dump();
        EXPECT_FALSE(snapshotOf(harness.engine()).contains("interfaceGone"));
    }

    ASSERT_TRUE(harness.engine().setDownloadLimit(0, 0, &error)) << error;
    const auto done = harness.waitForState(*id, "seeding", std::chrono::seconds(60));
    ASSERT_TRUE(done.met) << done.last.dump();
    // The second path was never used, not even for a connection attempt.
    EXPECT_EQ(other.nearPacketsSent(), otherSentAtStart);

    harness.shutdown();
    far.run([&] { seed.reset(); });
}
