// The network settings: what they make of libtorrent's session settings (offline mode winning),
// and what they do against real peers on loopback: encryption required or not, a real SOCKS5
// proxy with a password, a fixed port and one that is taken, peer exchange per transfer.

#include "engine/session_settings.h"
#include "tests/support/child_process.h"
#include "tests/support/engine_error_printer.h"
#include "tests/support/engine_harness.h"
#include "tests/support/engine_waits.h"
#include "tests/support/seed_peer.h"
#include "tests/support/socks_proxy.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/settings_pack.hpp>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

using namespace kelvor::engine;
using namespace kelvor::test;

namespace {

// Checks network settings in two ways: as a table of expected session settings, with no engine
// running, and through a live engine that meets real peers, a proxy and occupied ports on
// loopback. The live tests share a fixture holding one engine harness and two small torrents; they
// apply settings, add a transfer, dial a peer by port, then wait on what the engine reports.
// Things that must happen are awaited until a condition holds, while things that must not happen
// are watched for a fixed time. Settings usually go in before the peer is dialled, so the
// connection is made under them.
std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The peers the transfer has now, from its details.
nlohmann::json peersOf(KLVTorrentEngine& engine, const std::string& id)
{
    // A transfer with no details yields an empty array, so callers can loop over the result or
    // test it for emptiness without a separate check.
    const std::optional<std::string> details = engine.transferDetailsJSON(id, DetailKind::Peers);
    if (!details)
        return nlohmann::json::array();
    return nlohmann::json::parse(*details).value("peers", nlohmann::json::array());
}

// Polls for `duration`: true when `happened` never held meanwhile. For what must not happen,
// such as a connection that the settings forbid.
bool neverWithin(std::chrono::milliseconds duration, const std::function<bool()>& happened)
{
    // The steady clock keeps the deadline right even if the system time is changed during the
    // wait.
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end) {
        if (happened())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the deadline catches something that happened during the final 50 ms
    // sleep.
    return !happened();
}

// A listening TCP socket on 127.0.0.1, on a port the system picks, held while the object lives.
class TakenPort {
public:
    TakenPort()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port stays 0, which asks the system for a free one at bind; the real
        // number is known only afterwards, from getsockname.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_socket, 1);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    // Closing the socket gives the port back, which the fixed port test relies on to obtain a
    // number that is free again.
    ~TakenPort() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

} // namespace

TEST(NetworkSettingsTable, theChoicesBecomeSessionSettingsAndOfflineModeWins)
{
    // One row of the table. The maps hold only the settings the row is about, and a setting that
    // is not listed is not checked, so a new expectation has to be added to the row explicitly.
    struct Case {
        const char* what;
        NetworkSettings network;
        bool offline;
        std::map<int, std::string> strings;
        std::map<int, bool> flags;
        std::map<int, int> numbers;
        bool ownNamespace = false;
    };
    NetworkSettings fixedOnTun;
    fixedOnTun.port = 51413;
    fixedOnTun.interfaceName = "tun0";
    fixedOnTun.dht = false;
    fixedOnTun.upnp = false;
    NetworkSettings required;
    required.encryption = EncryptionMode::require;
    required.localDiscovery = false;
    NetworkSettings socks;
    socks.proxy = {
        .kind = ProxyKind::socks5, .host = "127.0.0.1", .port = 1080, .user = "ada", .password = "pw", .only = true};
    // Differs from the loopback proxy in its host alone, so the offline row that drops it shows
    // that the host decides.
    NetworkSettings farProxy = socks;
    farProxy.proxy.host = "192.0.2.7";
    using S = lt::settings_pack;
    const std::vector<Case> cases = {
        {"defaults: the engine's fixed table",
         {},
         false,
         {{S::listen_interfaces, "0.0.0.0:0,[::]:0"}, {S::outgoing_interfaces, ""}},
         {{S::enable_dht, true},
          {S::enable_lsd, true},
          {S::enable_upnp, true},
          {S::enable_natpmp, true},
          {S::anonymous_mode, false},
          {S::enable_incoming_tcp, true}},
         {{S::connections_limit, 200},
          {S::proxy_type, S::none},
          {S::in_enc_policy, S::pe_enabled},
          {S::out_enc_policy, S::pe_enabled}}},
        {"a fixed port on one interface",
         fixedOnTun,
         false,
         {{S::listen_interfaces, "tun0:51413"}, {S::outgoing_interfaces, "tun0"}},
         {{S::enable_dht, false}, {S::enable_upnp, false}, {S::enable_natpmp, true}},
         {}},
        {"offline: loopback whatever the interface",
         fixedOnTun,
         true,
         {{S::listen_interfaces, "127.0.0.1:51413"}, {S::outgoing_interfaces, "127.0.0.1"}},
         {{S::enable_dht, false}, {S::enable_lsd, false}, {S::enable_natpmp, false}},
         {}},
        {"offline in a network namespace of the process's own: the interface is bound",
         fixedOnTun,
         true,
         {{S::listen_interfaces, "tun0:51413"}, {S::outgoing_interfaces, "tun0"}},
         {{S::enable_dht, false}, {S::enable_natpmp, false}},
         {},
         true},
        {"encryption required",
         required,
         false,
         {},
         {{S::enable_lsd, false}},
         {{S::in_enc_policy, S::pe_forced}, {S::out_enc_policy, S::pe_forced}}},
        {"SOCKS5 with a password, nothing around it",
         socks,
         false,
         {{S::proxy_hostname, "127.0.0.1"}, {S::proxy_username, "ada"}, {S::proxy_password, "pw"}},
         {{S::proxy_peer_connections, true},
          {S::proxy_tracker_connections, true},
          {S::proxy_hostnames, true},
          {S::enable_incoming_tcp, false},
          {S::enable_outgoing_utp, false},
          {S::enable_dht, false},
          {S::enable_upnp, false}},
         {{S::proxy_type, S::socks5_pw}, {S::proxy_port, 1080}}},
        {"offline: a proxy beyond loopback is not used",
         farProxy,
         true,
         {{S::proxy_hostname, ""}},
         {{S::proxy_peer_connections, false}},
         {{S::proxy_type, S::none}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the pack the session setup produces for the same mode and lays the network
        // choices over it, so a row sees the combined result, including defaults the choices leave
        // alone.
        lt::settings_pack pack = sessionSetupFor(c.offline, {}).params.settings;
        applyNetworkSettings(pack, c.network, c.offline, c.ownNamespace);
        for (const auto& [name, value] : c.strings)
            EXPECT_EQ(pack.get_str(name), value) << lt::name_for_setting(name);
        for (const auto& [name, value] : c.flags)
            EXPECT_EQ(pack.get_bool(name), value) << lt::name_for_setting(name);
        for (const auto& [name, value] : c.numbers)
            EXPECT_EQ(pack.get_int(name), value) << lt::name_for_setting(name);
    }
}

class NetworkSettingsTest : public ::testing::Test {
protected:
    // On failure this records a test failure and returns an empty id, so the test keeps running
    // and later steps fail on that id.
    std::string add(const MadeTorrent& made, const std::string& folder)
    {
        EngineError error;
        const auto id = harness.engine().addTorrentFile(made.torrentPath, harness.folder(folder), true, &error);
        EXPECT_TRUE(id) << error;
        return id.value_or("");
    }

    // Dials the peer directly by its loopback port, so no tracker or discovery is needed. Success
    // means only that the engine took the request; whether a connection follows is for the caller
    // to observe.
    void connect(const std::string& id, const SeedPeer& peer)
    {
        EngineError error;
        EXPECT_TRUE(harness.engine().connectPeerHost("127.0.0.1", peer.port(), id, &error)) << error;
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper only, not the
    // test that called it.
    void apply(const NetworkSettings& network)
    {
        EngineError error;
        ASSERT_TRUE(harness.engine().setNetworkSettings(network, &error)) << error;
    }

    // Must stay declared ahead of the two torrents: members are initialised in declaration order,
    // and both torrents are made in folders the harness provides.
    EngineHarness harness;
    MadeTorrent first = makeTorrent(harness.folder("seed-first"), {.name = "first", .fileSizes = {200'000}});
    MadeTorrent second = makeTorrent(harness.folder("seed-second"), {.name = "second", .fileSizes = {200'000}});
};

// Each transfer has exactly one possible source, so its outcome shows how the engine treated that
// kind of peer.
TEST_F(NetworkSettingsTest, requiredEncryptionRefusesPlainPeersAndConnectsEncryptedOnes)
{
    SeedPeer plainOnly;
    SeedPeer encrypted;
    lt::settings_pack plain;
    // Disabled in both directions, this peer neither offers nor accepts encryption, whichever side
    // opens the connection.
    plain.set_int(lt::settings_pack::in_enc_policy, lt::settings_pack::pe_disabled);
    plain.set_int(lt::settings_pack::out_enc_policy, lt::settings_pack::pe_disabled);
    plainOnly.session().apply_settings(plain);
    lt::settings_pack prefer;
    // This peer accepts plain and encrypted connections alike, so it is the engine's requirement
    // that makes the connection encrypted.
    prefer.set_int(lt::settings_pack::in_enc_policy, lt::settings_pack::pe_enabled);
    prefer.set_int(lt::settings_pack::out_enc_policy, lt::settings_pack::pe_enabled);
    encrypted.session().apply_settings(prefer);
    plainOnly.seed(first.info, first.savePath);
    encrypted.seed(second.info, second.savePath);

    NetworkSettings network;
    network.encryption = EncryptionMode::require;
    apply(network);
    // Slowly, so that the connected peer is seen in the details before the download ends.
    EngineError error;
    ASSERT_TRUE(harness.engine().setDownloadLimit(40'000, 0, &error)) << error;
    const std::string refused = add(first, "refused");
    const std::string accepted = add(second, "accepted");
    connect(refused, plainOnly);
    connect(accepted, encrypted);

    // The encrypted peer connects, flagged so; then the download completes.
    const auto flagged = harness.waitForTransfer(accepted, [&](const nlohmann::json&) {
        // Reads the peer list afresh on every poll instead of using the document passed in,
        // because the encryption flag is looked up per peer.
        for (const nlohmann::json& peer : peersOf(harness.engine(), accepted)) {
            const auto& flags = peer["flags"];
            if (std::find(flags.begin(), flags.end(), "encrypted") != flags.end())
                return true;
        }
        return false;
    });
    ASSERT_TRUE(flagged.met) << peersOf(harness.engine(), accepted).dump();
    // Zero lifts the limit now that the flag has been seen, so the rest of the download is not
    // held back.
    ASSERT_TRUE(harness.engine().setDownloadLimit(0, 0, &error)) << error;
    const auto done = harness.waitForState(accepted, "seeding");
    ASSERT_TRUE(done.met) << done.last.dump();
    // By then the plain peer had as long: it never connected and nothing came from it.
    EXPECT_TRUE(neverWithin(std::chrono::milliseconds(1500), [&] {
        // The byte count backs up the peer list: a peer that connected, sent data and left between
        // two polls would still show there.
        return !peersOf(harness.engine(), refused).empty() || harness.transfer(refused)["completedBytes"] != 0;
    }));
}

TEST_F(NetworkSettingsTest, downloadsThroughASocks5ProxyWithAPasswordAndNeverAroundIt)
{
    if (!programAvailable(SocksProxy::program))
        GTEST_SKIP() << "microsocks is not installed (scripts/bootstrap installs it)";
    SeedPeer seed;
    seed.seed(first.info, first.savePath);
    // The seed's own handle is kept so that the last step can watch from the receiving end, where
    // a connection made around the proxy would appear as a peer.
    const lt::torrent_handle unreached = seed.seed(second.info, second.savePath);

    // A proxy that asks for the password: the download completes through it.
    auto proxy = std::make_unique<SocksProxy>(harness.folder(""), "kelvor", "s3cret p@ss");
    NetworkSettings network;
    network.proxy = {.kind = ProxyKind::socks5,
                     .host = "127.0.0.1",
                     .port = proxy->port(),
                     .user = "kelvor",
                     .password = "s3cret p@ss",
                     .only = true};
    apply(network);
    const std::string through = add(first, "through-proxy");
    connect(through, seed);
    const auto done = harness.waitForState(through, "seeding");
    ASSERT_TRUE(done.met) << done.last.dump() << "\n" << proxy->logPath();

    // The password is in force, but never in the engine's own files.
    EngineError error;
    // Writes the settings out now, while the password is in use, so the search below reads a file
    // made under this proxy.
    ASSERT_TRUE(harness.engine().writeSessionSettings(&error)) << error;
    // Looks for the part of the password before the space, which would match even if the space or
    // the @ were stored in an escaped form.
    EXPECT_EQ(fileText(harness.stateDirectory() + "/session.dat").find("s3cret"), std::string::npos);

    // The proxy gone, with nothing allowed around it: the seed never hears from the engine.
    proxy->stop();
    const std::string around = add(second, "around-proxy");
    // The request itself is still expected to be accepted with the proxy stopped; it is the
    // resulting connection that must not arrive.
    connect(around, seed);
    EXPECT_TRUE(neverWithin(std::chrono::milliseconds(2000), [&] {
        std::vector<lt::peer_info> peers;
        unreached.get_peer_info(peers);
        return !peers.empty();
    }));
    // The same result from the engine's side: no byte of the second torrent came in.
    EXPECT_EQ(harness.transfer(around)["completedBytes"], 0);
}

TEST_F(NetworkSettingsTest, aFixedPortIsUsedAtOnceAndATakenOneIsReportedWithTheSystemsReason)
{
    const auto listening = [&](int port) {
        return waitForSnapshot(harness.engine(), [port](const nlohmann::json& snapshot) {
            // A missing listenPort reads as 0, which matches no real port, so the wait goes on
            // until the engine reports one.
            return snapshot.value("listenPort", 0) == port;
        });
    };
    // Lives until the end of the test, so the port stays occupied throughout and cannot be handed
    // out again as the free port below.
    TakenPort taken;
    NetworkSettings network;
    network.port = taken.port();
    apply(network);
    ASSERT_TRUE(waitForSnapshot(harness.engine(), [](const nlohmann::json& snapshot) {
        return snapshot.contains("listenFailure") && !snapshot.contains("listenPort");
    }));
    const std::string failure = snapshotOf(harness.engine())["listenFailure"];
    // Only a fragment of the system's message is matched, enough to tell an occupied port from
    // another bind error.
    EXPECT_NE(failure.find("in use"), std::string::npos) << failure;

    // A free port: listening on it, and the failure is gone.
    int freePort = 0;
    {
        // The inner scope closes this socket before the settings are applied; still open, it would
        // make the engine fail on this port too.
        TakenPort released;
        freePort = released.port();
    }
    network.port = freePort;
    apply(network);
    ASSERT_TRUE(listening(freePort));
    EXPECT_FALSE(snapshotOf(harness.engine()).contains("listenFailure"));
}

// One transfer is added before the change and one after it, covering both the update of running
// transfers and the setup of new ones. Nothing is polled, so the values must be in place as soon
// as the calls return.
TEST_F(NetworkSettingsTest, peerExchangeAndThePeerLimitReachEveryTransferAtOnce)
{
    const std::string before = add(first, "before");
    NetworkSettings network;
    network.peerExchange = false;
    network.peersPerTransfer = 7;
    apply(network);
    const std::string after = add(second, "after");
    for (const std::string& id : {before, after}) {
        SCOPED_TRACE(id);
        const lt::torrent_handle& handle = harness.engine().handlesForTesting().at(id);
        // The flag is the inverse of the setting: peerExchange false means disable_pex is set.
        EXPECT_TRUE(handle.flags() & lt::torrent_flags::disable_pex);
        EXPECT_EQ(handle.max_connections(), 7);
    }
    // Default settings allow peer exchange, so the flag must also be cleared from a transfer that
    // already had it.
    apply(NetworkSettings{});
    EXPECT_FALSE(harness.engine().handlesForTesting().at(before).flags() & lt::torrent_flags::disable_pex);
}
