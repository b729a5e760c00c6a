// A 256 MiB one-file download from a loopback seed, through a real SOCKS5 proxy with a password
// (Debian's microsocks on 127.0.0.1) against the same download direct, in alternating pairs of
// runs judged by the median of each pair's ratio. Both go through the engine with the same
// settings but the proxy, over TCP both.
//
// Each run is timed from its first payload byte to its last: on loopback the whole download
// takes well under a second, so the add, the connection (through the proxy: its handshake and
// the password) and the seed's first unchoke, a fixed cost of either path, were a large and
// uneven share of the span and made the ratio swing from run to run. The time from the add is
// printed beside it.

#include "bench/common/measure.h"
#include "engine/torrent_engine.h"
#include "tests/support/child_process.h"
#include "tests/support/seed_peer.h"
#include "tests/support/socks_proxy.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/peer_info.hpp>
#include <libtorrent/settings_pack.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

using namespace kelvor::bench;
using namespace kelvor::engine;
using namespace kelvor::test;

namespace {

constexpr std::int64_t kPayloadSize = 256 * 1024 * 1024;
constexpr int kRounds = 9;
constexpr auto kRunDeadline = std::chrono::seconds(300);

struct Run {
    double seconds = 0;      // first payload byte to the last
    double fromAdd = 0;      // the add to the last byte
    std::string transport = "?";
};

Run download(const MadeTorrent& made, const std::string& base, int seedPort, const NetworkSettings& network)
{
    const std::string state = base + "/state", destination = base + "/download";
    EngineError error;
    auto engine = KLVTorrentEngine::create(state, &error, false, network);
    if (!engine)
        throw std::runtime_error("engine: " + error.description);
    // A SOCKS5 proxy carries the peer connection over TCP: the direct run uses TCP as well, so
    // that the ratio is the proxy's cost and not the difference between TCP and uTP.
    lt::settings_pack tcpOnly;
    tcpOnly.set_bool(lt::settings_pack::enable_outgoing_utp, false);
    engine->sessionForTesting()->apply_settings(tcpOnly);
    const auto start = Clock::now();
    const auto id = engine->addTorrentFile(made.torrentPath, destination, true, &error);
    if (!id || !engine->connectPeerHost("127.0.0.1", seedPort, *id, &error))
        throw std::runtime_error("engine add: " + error.description);
    const lt::torrent_handle handle = engine->handlesForTesting().at(*id);
    Run run;
    auto lastSnapshot = Clock::now();
    std::optional<Clock::time_point> firstByte;
    while (true) {
        const lt::torrent_status status = handle.status(lt::torrent_handle::query_accurate_download_counters);
        if (!firstByte && status.total_payload_download > 0)
            firstByte = Clock::now();
        if (status.is_seeding)
            break;
        if (Clock::now() - start > kRunDeadline)
            throw std::runtime_error("download did not finish within the deadline");
        if (run.transport == "?") {
            std::vector<lt::peer_info> peers;
            handle.get_peer_info(peers);
            if (!peers.empty())
                run.transport = (peers.front().flags & lt::peer_info::utp_socket) ? "uTP" : "TCP";
        }
        // Snapshotted once a second, as the store does.
        if (Clock::now() - lastSnapshot > std::chrono::seconds(1)) {
            engine->snapshotJSON();
            lastSnapshot = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto end = Clock::now();
    run.fromAdd = std::chrono::duration<double>(end - start).count();
    run.seconds = std::chrono::duration<double>(end - firstByte.value_or(start)).count();
    engine->shutdown();
    engine.reset();
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(destination);
    ::sync();
    return run;
}

} // namespace

int main()
{
    try {
        if (!programAvailable(SocksProxy::program)) {
            std::fprintf(stderr, "proxy_download_bench: microsocks is not installed (scripts/bootstrap)\n");
            return 1;
        }
        ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
        TemporaryDirectory base;
        const MadeTorrent made =
            makeTorrent(base / "seed", {.name = "payload.bin", .fileSizes = {kPayloadSize}, .pieceSize = 256 * 1024});
        ::sync();
        SeedPeer seed;
        seed.seed(made.info, made.savePath, {.skipCheck = true, .deadline = std::chrono::seconds(120)});
        SocksProxy proxy(base.path(), "kelvor", "bench password");

        NetworkSettings direct;
        NetworkSettings proxied;
        proxied.proxy = {.kind = ProxyKind::socks5,
                         .host = "127.0.0.1",
                         .port = proxy.port(),
                         .user = "kelvor",
                         .password = "bench password"};
        // One unmeasured run: the payload reaches the page cache and the seed checks its pieces.
        const Run warmUp = download(made, base.path(), seed.port(), direct);
        std::printf("warm-up: direct %.3f s (%s)\n", warmUp.seconds, warmUp.transport.c_str());

        std::vector<double> ratios, fromAddRatios, directSeconds, proxySeconds;
        for (int round = 0; round < kRounds; ++round) {
            Run viaProxy, plain;
            if (round % 2 == 0) {
                viaProxy = download(made, base.path(), seed.port(), proxied);
                plain = download(made, base.path(), seed.port(), direct);
            } else {
                plain = download(made, base.path(), seed.port(), direct);
                viaProxy = download(made, base.path(), seed.port(), proxied);
            }
            std::printf("round %d: proxy %.3f s (%s; %.3f s from the add), direct %.3f s (%s; %.3f s)\n", round + 1,
                        viaProxy.seconds, viaProxy.transport.c_str(), viaProxy.fromAdd, plain.seconds,
                        plain.transport.c_str(), plain.fromAdd);
            std::fflush(stdout);
            ratios.push_back(viaProxy.seconds / plain.seconds);
            fromAddRatios.push_back(viaProxy.fromAdd / plain.fromAdd);
            proxySeconds.push_back(viaProxy.seconds);
            directSeconds.push_back(plain.seconds);
        }
        std::printf("proxy median %.3f s (%.0f MB/s), direct median %.3f s (%.0f MB/s)\n", median(proxySeconds),
                    double(kPayloadSize) / median(proxySeconds) / 1e6, median(directSeconds),
                    double(kPayloadSize) / median(directSeconds) / 1e6);
        std::printf("from the add to the last byte: proxy over direct %.3f (median of pairs)\n", median(fromAddRatios));
        const double ratio = median(ratios);
        std::printf("BAR proxy_download_over_direct %.3f <= 1.2\n", ratio);
        return ratio <= 1.2 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "proxy_download_bench: %s\n", e.what());
        return 1;
    }
}
