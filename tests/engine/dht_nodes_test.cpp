#include "engine/torrent_engine.h"

#include "tests/support/engine_test_fixture.h"
#include "tests/support/engine_waits.h"

#include <libtorrent/session.hpp>
#include <libtorrent/settings_pack.hpp>

#include <gtest/gtest.h>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

// DHT on loopback only: no bootstrap routers, so a node knows only the peers it is told about.
// Applied with DHT still off; dhtOn() follows in a second step, so the DHT can never start with
// libtorrent's default routers (outside hosts) in force.
lt::settings_pack loopbackDHT(const std::string& interfaces)
{
    lt::settings_pack settings;
    settings.set_str(lt::settings_pack::listen_interfaces, interfaces);
    settings.set_str(lt::settings_pack::outgoing_interfaces, "127.0.0.1");
    settings.set_str(lt::settings_pack::dht_bootstrap_nodes, "");
    settings.set_bool(lt::settings_pack::enable_lsd, false);
    settings.set_bool(lt::settings_pack::enable_upnp, false);
    settings.set_bool(lt::settings_pack::enable_natpmp, false);
    settings.set_bool(lt::settings_pack::dht_restrict_routing_ips, false);
    settings.set_bool(lt::settings_pack::dht_ignore_dark_internet, false);
    settings.set_bool(lt::settings_pack::enable_dht, false);
    return settings;
}

lt::settings_pack dhtOn()
{
    lt::settings_pack settings;
    settings.set_bool(lt::settings_pack::enable_dht, true);
    return settings;
}

} // namespace

using DHTNodesTest = EngineTest;

// libtorrent answers one DHT statistics request with one alert per DHT node, and runs one DHT
// node per listen socket. Taking only the last alert's count under-reported the nodes known.
TEST_F(DHTNodesTest, countsTheNodesOfEveryDHTNodeInOneDrain)
{
    lt::session_params helperParams;
    helperParams.settings = loopbackDHT("127.0.0.1:0");
    lt::session helper(std::move(helperParams));
    helper.apply_settings(dhtOn());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (helper.listen_port() == 0 && std::chrono::steady_clock::now() < deadline) {
        helper.wait_for_alert(100ms); // woken by its listen_succeeded alert
        std::vector<lt::alert*> ignored;
        helper.pop_alerts(&ignored);
    }
    ASSERT_NE(helper.listen_port(), 0) << "the helper DHT session never listened";

    KLVTorrentEngine* engine = openEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(snapshotOf(*engine)["dhtNodes"], 0);
    engine->sessionForTesting()->apply_settings(loopbackDHT("127.0.0.1:0,127.0.0.2:0"));
    engine->sessionForTesting()->apply_settings(dhtOn());
    engine->sessionForTesting()->add_dht_node({"127.0.0.1", helper.listen_port()});

    auto offset = std::make_shared<std::chrono::seconds>(0);
    engine->setClockForTesting([offset] { return std::chrono::steady_clock::now() + *offset; });
    // Each round: a periodic save asks for statistics, the next snapshot counts them.
    ASSERT_TRUE(waitForSnapshot(
        *engine,
        [&](const nlohmann::json& snapshot) {
            *offset += 21s;
            engine->sessionForTesting()->add_dht_node({"127.0.0.1", helper.listen_port()});
            // Each engine node can know two others (the helper and its sibling): more than two
            // can only be the sum over both nodes.
            return snapshot["dhtNodes"] >= 3;
        },
        20s));
    helper.abort();
}
