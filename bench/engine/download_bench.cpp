// A 256 MiB one-file download from a loopback seed in its own process: the engine (snapshotted
// once a second, as the store does) against a bare libtorrent session, in alternating pairs of runs
// judged by the median of each pair's ratio;
// then the engine under a 2,000,000 B/s download limit, and under a 1,000,000 B/s limit of the
// transfer's own.

#include "bench/common/measure.h"
#include "engine/torrent_engine.h"
#include "tests/support/seed_peer.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/ip_filter.hpp>
#include <libtorrent/peer_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr std::int64_t kPayloadSize = 256 * 1024 * 1024;
constexpr int kRuns = 9;
constexpr std::int64_t kLimit = 2'000'000;
constexpr std::int64_t kTransferLimit = 1'000'000;
// Measured from the first data on. Under a limit, libtorrent's uTP connection stalls once for about
// 4 s some 3.5 s in (bare sessions alike); over 15 s that one stall reads as 10 % below the limit,
// over 45 s the rate is the long-run one the limit is about.
constexpr auto kLimitSpan = std::chrono::seconds(45);
constexpr auto kRunDeadline = std::chrono::seconds(300);

double cpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::string programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// The seed process: started once, fed the torrent, told to stop by closing its standard input.
class SeedProcess {
public:
    SeedProcess(const std::string& torrentPath, const std::string& payloadFolder)
    {
        int toChild[2], fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            throw std::runtime_error("pipe failed");
        const std::string program = programFolder() + "/download_seed";
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(toChild[0], STDIN_FILENO);
            ::dup2(fromChild[1], STDOUT_FILENO);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            ::execl(program.c_str(), program.c_str(), torrentPath.c_str(), payloadFolder.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_input = toChild[1];
        FILE* output = ::fdopen(fromChild[0], "r");
        if (!output || std::fscanf(output, "PORT %d", &m_port) != 1)
            throw std::runtime_error("the seed process did not start (" + program + ")");
        std::fclose(output);
    }
    ~SeedProcess()
    {
        ::close(m_input);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_port = 0;
};

// Each run writes 256 MiB; the next one starts only once that has reached the disk, so that no
// run pays for the write-back of the one before.
void settleDisk()
{
    ::sync();
}

struct Run {
    double seconds;
    double cpu;
    std::string transport;
};

// Polls the handle (a status query every 10 ms, the same for both sides) until it seeds. Returns
// the transport of the seed's connection as first seen ("uTP" or "TCP").
std::string waitUntilSeeding(const lt::torrent_handle& handle)
{
    const auto start = Clock::now();
    std::string transport = "?";
    while (!handle.status().is_seeding) {
        if (Clock::now() - start > kRunDeadline)
            throw std::runtime_error("download did not finish within the deadline");
        if (transport == "?") {
            std::vector<lt::peer_info> peers;
            handle.get_peer_info(peers);
            if (!peers.empty())
                transport = (peers.front().flags & lt::peer_info::utp_socket) ? "uTP" : "TCP";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return transport;
}

// Snapshots the engine once a second on a thread of its own, as the store's worker does, until
// destroyed. The engine is touched by nothing else meanwhile; the measuring thread only queries
// its transfer's libtorrent handle, which is safe from any thread. Its own writes (resume data,
// the manifest) are durable and may wait for the disk behind the download's data; on the worker's
// thread that delays the next snapshot, not the download.
class SnapshotLoop {
public:
    explicit SnapshotLoop(KLVTorrentEngine& engine)
        : m_thread([this, &engine] {
              auto next = Clock::now() + std::chrono::seconds(1);
              while (!m_stop) {
                  if (Clock::now() >= next) {
                      engine.snapshotJSON();
                      next += std::chrono::seconds(1);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          })
    {
    }
    ~SnapshotLoop()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A run starts once its session listens: before that, an outgoing uTP connection (which uses the
// listen socket) can fail and fall back only after a timeout.
void waitUntilListening(lt::session& session)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!session.is_listening() || session.listen_port() == 0) {
        if (Clock::now() >= deadline)
            throw std::runtime_error("the downloading session does not listen");
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::unique_ptr<KLVTorrentEngine> openEngine(const std::string& state)
{
    EngineError error;
    auto engine = KLVTorrentEngine::create(state, &error);
    if (!engine)
        throw std::runtime_error("engine: " + error.description);
    waitUntilListening(*engine->sessionForTesting());
    return engine;
}

std::string addToEngine(KLVTorrentEngine& engine, const MadeTorrent& made, const std::string& destination,
                        int port)
{
    EngineError error;
    const auto id = engine.addTorrentFile(made.torrentPath, destination, true, &error);
    if (!id || !engine.connectPeerHost("127.0.0.1", port, *id, &error))
        throw std::runtime_error("engine add: " + error.description);
    return *id;
}

Run engineRun(const MadeTorrent& made, const std::string& base, int port)
{
    const std::string state = base + "/engine-state", destination = base + "/engine-download";
    auto engine = openEngine(state);
    const double cpu = cpuSeconds();
    const auto start = Clock::now();
    const std::string id = addToEngine(*engine, made, destination, port);
    const lt::torrent_handle handle = engine->handlesForTesting().at(id);
    std::string transport;
    {
        SnapshotLoop worker(*engine);
        transport = waitUntilSeeding(handle);
    }
    const Run run{std::chrono::duration<double>(Clock::now() - start).count(), cpuSeconds() - cpu, transport};
    engine->shutdown();
    engine.reset();
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(destination);
    settleDisk();
    return run;
}

// Adds the torrent to a bare session, started, and points it at the seed.
lt::torrent_handle downloadFromSeed(lt::session& session, const MadeTorrent& made, const std::string& destination,
                                    int port)
{
    lt::add_torrent_params params;
    params.ti = std::make_shared<lt::torrent_info>(made.torrentPath);
    params.save_path = destination;
    params.flags &= ~(lt::torrent_flags::paused | lt::torrent_flags::auto_managed);
    const lt::torrent_handle handle = session.add_torrent(std::move(params));
    handle.connect_peer({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    return handle;
}

Run bareRun(const MadeTorrent& made, const std::string& base, int port)
{
    const std::string destination = base + "/bare-download";
    auto session = std::make_unique<lt::session>(lt::session_params(SeedPeer::loopbackSettings()));
    waitUntilListening(*session);
    const double cpu = cpuSeconds();
    const auto start = Clock::now();
    const lt::torrent_handle handle = downloadFromSeed(*session, made, destination, port);
    const std::string transport = waitUntilSeeding(handle);
    const Run run{std::chrono::duration<double>(Clock::now() - start).count(), cpuSeconds() - cpu, transport};
    session.reset();
    std::filesystem::remove_all(destination);
    settleDisk();
    return run;
}

void report(const std::string& name, const std::vector<Run>& runs)
{
    std::vector<double> seconds, cpu;
    for (const Run& run : runs) {
        seconds.push_back(run.seconds);
        cpu.push_back(run.cpu);
    }
    const double mid = median(seconds);
    std::printf("%-6s median %.3f s (%.0f MB/s), spread %.3f .. %.3f s; CPU median %.3f s\n", name.c_str(),
                mid, double(kPayloadSize) / mid / 1e6, *std::min_element(seconds.begin(), seconds.end()),
                *std::max_element(seconds.begin(), seconds.end()), median(cpu));
}

// The rate under a download limit: between the first and the last change of the downloaded-byte
// counter in the span after the first data. Counters move in bursts, so a fixed window would read
// anything from about 0.8 to 1.03 of the same limit.
double observedRate(const lt::torrent_handle& handle, const char* label, std::int64_t limit = kLimit)
{
    std::int64_t firstBytes = 0, lastBytes = 0;
    Clock::time_point firstChange{}, lastChange{};
    double longestPause = 0, pauseAt = 0;
    const auto start = Clock::now();
    while (firstBytes == 0 || lastChange - firstChange < kLimitSpan) {
        if (Clock::now() - start > kRunDeadline)
            throw std::runtime_error("no data under the limit within the deadline");
        const std::int64_t bytes = handle.status().total_payload_download;
        if (bytes != lastBytes) {
            const auto now = Clock::now();
            const double pause = std::chrono::duration<double>(now - lastChange).count();
            if (firstBytes != 0 && pause > longestPause) {
                longestPause = pause;
                pauseAt = std::chrono::duration<double>(lastChange - firstChange).count();
            }
            lastBytes = bytes;
            lastChange = now;
            if (firstBytes == 0) {
                firstBytes = bytes;
                firstChange = lastChange;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double seconds = std::chrono::duration<double>(lastChange - firstChange).count();
    const double observed = double(lastBytes - firstBytes) / seconds;
    std::printf("limit  %-6s %lld B/s: observed %.0f B/s over %.2f s (%.3f x), longest pause %.2f s at %.2f s\n",
                label, static_cast<long long>(limit), observed, seconds, observed / double(limit),
                longestPause, pauseAt);
    std::fflush(stdout);
    return observed;
}

double engineUnderLimit(const MadeTorrent& made, const std::string& base, int port)
{
    const std::string state = base + "/limit-state", destination = base + "/limit-download";
    auto engine = openEngine(state);
    EngineError error;
    if (!engine->setDownloadLimit(kLimit, 0, &error))
        throw std::runtime_error("limit: " + error.description);
    const std::string id = addToEngine(*engine, made, destination, port);
    const lt::torrent_handle handle = engine->handlesForTesting().at(id);
    double observed = 0;
    {
        SnapshotLoop worker(*engine);
        observed = observedRate(handle, "engine");
    }
    engine->shutdown();
    engine.reset();
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(destination);
    return observed;
}

// The engine with no session limit and the transfer's own limit set as soon as it is added.
double engineUnderTransferLimit(const MadeTorrent& made, const std::string& base, int port)
{
    const std::string state = base + "/transfer-limit-state", destination = base + "/transfer-limit-download";
    auto engine = openEngine(state);
    EngineError error;
    const std::string id = addToEngine(*engine, made, destination, port);
    if (!engine->setTransferLimits(kTransferLimit, 0, id, &error))
        throw std::runtime_error("transfer limit: " + error.description);
    const lt::torrent_handle handle = engine->handlesForTesting().at(id);
    double observed = 0;
    {
        SnapshotLoop worker(*engine);
        observed = observedRate(handle, "own", kTransferLimit);
    }
    engine->shutdown();
    engine.reset();
    std::filesystem::remove_all(state);
    std::filesystem::remove_all(destination);
    return observed;
}

// For reference: a bare session limited the same way, with a peer class filter that puts every
// address in the global class (without it loopback peers are not limited at all).
double bareUnderLimit(const MadeTorrent& made, const std::string& base, int port)
{
    const std::string destination = base + "/bare-limit-download";
    lt::settings_pack settings = SeedPeer::loopbackSettings();
    settings.set_int(lt::settings_pack::download_rate_limit, static_cast<int>(kLimit));
    auto session = std::make_unique<lt::session>(lt::session_params(settings));
    lt::ip_filter filter;
    filter.add_rule(boost::asio::ip::make_address("0.0.0.0"), boost::asio::ip::make_address("255.255.255.255"),
                    1u << static_cast<std::uint32_t>(lt::session::global_peer_class_id));
    filter.add_rule(boost::asio::ip::make_address("::"),
                    boost::asio::ip::make_address("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"),
                    1u << static_cast<std::uint32_t>(lt::session::global_peer_class_id));
    session->set_peer_class_filter(filter);
    waitUntilListening(*session);
    const lt::torrent_handle handle = downloadFromSeed(*session, made, destination, port);
    const double observed = observedRate(handle, "bare");
    session.reset();
    std::filesystem::remove_all(destination);
    return observed;
}

} // namespace

int main()
{
    try {
        // Loopback only; the engine must never start its DHT, UPnP or discovery here.
        ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
        TemporaryDirectory base;
        std::printf("making a %lld-byte torrent...\n", static_cast<long long>(kPayloadSize));
        const MadeTorrent made = makeTorrent(base / "seed", {.name = "payload.bin",
                                                             .fileSizes = {kPayloadSize},
                                                             .pieceSize = 256 * 1024});
        settleDisk();
        SeedProcess seed(made.torrentPath, made.savePath);

        // The seed checks each piece the first time it sends it, and the payload must first reach
        // the page cache: one unmeasured download, so that neither side's first run pays for that.
        const Run warmUp = bareRun(made, base.path(), seed.port());
        std::printf("warm-up: bare %.3f s (%s)\n", warmUp.seconds, warmUp.transport.c_str());

        std::vector<Run> engineRuns, bareRuns;
        for (int round = 0; round < kRuns; ++round) {
            // Alternate which side goes first, so that neither always meets a warmer seed.
            if (round % 2 == 0) {
                engineRuns.push_back(engineRun(made, base.path(), seed.port()));
                bareRuns.push_back(bareRun(made, base.path(), seed.port()));
            } else {
                bareRuns.push_back(bareRun(made, base.path(), seed.port()));
                engineRuns.push_back(engineRun(made, base.path(), seed.port()));
            }
            std::printf("round %d: engine %.3f s (%s), bare %.3f s (%s)\n", round + 1,
                        engineRuns.back().seconds, engineRuns.back().transport.c_str(),
                        bareRuns.back().seconds, bareRuns.back().transport.c_str());
            std::fflush(stdout);
        }
        report("engine", engineRuns);
        report("bare", bareRuns);
        // Each round's two runs follow each other within seconds, so they meet the same load from
        // the rest of the machine; the median of the rounds' ratios cancels what drifts between
        // rounds, which the ratio of the two medians does not.
        std::vector<double> engineSeconds, bareSeconds, roundRatios;
        for (std::size_t round = 0; round < engineRuns.size(); ++round) {
            engineSeconds.push_back(engineRuns[round].seconds);
            bareSeconds.push_back(bareRuns[round].seconds);
            roundRatios.push_back(engineRuns[round].seconds / bareRuns[round].seconds);
        }
        const double ratio = median(roundRatios);
        std::printf("ratio of the medians %.3f; rounds' ratios %.3f .. %.3f\n",
                    median(engineSeconds) / median(bareSeconds),
                    *std::min_element(roundRatios.begin(), roundRatios.end()),
                    *std::max_element(roundRatios.begin(), roundRatios.end()));
        bareUnderLimit(made, base.path(), seed.port());
        const double observed = engineUnderLimit(made, base.path(), seed.port());
        const double error = std::fabs(observed / double(kLimit) - 1.0);
        const double transferObserved = engineUnderTransferLimit(made, base.path(), seed.port());
        const double transferError = std::fabs(transferObserved / double(kTransferLimit) - 1.0);

        std::printf("BAR download_over_bare %.3f <= 1.15\n", ratio);
        std::printf("BAR limit_error %.3f <= 0.1\n", error);
        std::printf("BAR transfer_limit_error %.3f <= 0.1\n", transferError);
        return ratio <= 1.15 && error <= 0.1 && transferError <= 0.1 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "download_bench: %s\n", e.what());
        return 1;
    }
}
