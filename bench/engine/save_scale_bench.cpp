// Saving at scale, engine side: pausing and resuming 1,000 transfers in one operation, one
// periodic save of 5,000 idle paused transfers (nothing changed, so nothing may be written), each
// the median of several rounds in this process with libtorrent's answers included; and the
// orderly save of 10,000 transfers, which must write every resume file.

#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "engine/torrent_engine.h"
#include "tests/support/temporary_directory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kPauseTransfers = 1000;
constexpr int kIdleTransfers = 5000;
constexpr int kOrderlyTransfers = 10'000;
constexpr int kRounds = 7;

std::unique_ptr<KLVTorrentEngine> openLibrary(const TemporaryDirectory& state, const TemporaryDirectory& payload,
                                              int transfers)
{
    writePausedLibrary(state.path(), payload.path(),
                       {.transfers = transfers, .filesEach = 1, .namePrefix = "transfer-"});
    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(state.path(), &error);
    if (!engine || engine->handlesForTesting().size() != std::size_t(transfers)) {
        std::fprintf(stderr, "engine creation failed: %s\n", error.description.c_str());
        std::exit(1);
    }
    return engine;
}

// Until every resume request is answered and written; false after a generous deadline.
bool settle(KLVTorrentEngine& engine)
{
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (engine.resumeSavesOutstanding() > 0) {
        if (Clock::now() > deadline)
            return false;
        engine.sessionForTesting()->wait_for_alert(std::chrono::milliseconds(100));
        engine.drainAlertsForTesting();
    }
    return true;
}

double pauseAll()
{
    TemporaryDirectory state;
    TemporaryDirectory payload;
    std::unique_ptr<KLVTorrentEngine> engine = openLibrary(state, payload, kPauseTransfers);
    engine->snapshotJSON();
    std::vector<std::string> ids;
    for (const auto& [id, handle] : engine->handlesForTesting())
        ids.push_back(id);

    std::vector<double> pausing;
    std::vector<double> resuming;
    std::vector<double> calls; // the operation alone, before its resume files are written
    for (int round = 0; round < kRounds; ++round) {
        for (const bool paused : {false, true}) {
            const Clock::time_point start = Clock::now();
            EngineError error;
            if (!engine->setPaused(paused, ids, &error).empty()) {
                std::fprintf(stderr, "pausing failed: %s\n", error.description.c_str());
                std::exit(1);
            }
            calls.push_back(millisecondsSince(start));
            if (!settle(*engine)) {
                std::fprintf(stderr, "resume data of the pause never arrived\n");
                std::exit(1);
            }
            (paused ? pausing : resuming).push_back(millisecondsSince(start));
        }
    }
    engine->shutdown();
    std::printf("%d transfers: resume all median %.1f ms, pause all median %.1f ms (resume files written); "
                "the call alone median %.1f ms\n",
                kPauseTransfers, median(resuming), median(pausing), median(calls));
    return median(pausing);
}

double idlePeriodicSave()
{
    TemporaryDirectory state;
    TemporaryDirectory payload;
    std::unique_ptr<KLVTorrentEngine> engine = openLibrary(state, payload, kIdleTransfers);
    // The first save after the start may write what libtorrent marked as changed while loading.
    engine->snapshotJSON();
    engine->periodicSaveForTesting();
    settle(*engine);

    std::vector<double> saves;
    for (int round = 0; round < kRounds; ++round) {
        const Clock::time_point start = Clock::now();
        engine->periodicSaveForTesting();
        if (!settle(*engine)) {
            std::fprintf(stderr, "periodic save never settled\n");
            std::exit(1);
        }
        saves.push_back(millisecondsSince(start));
    }
    engine->shutdown();
    std::printf("%d idle paused transfers: periodic save median %.1f ms over %d rounds\n", kIdleTransfers,
                median(saves), kRounds);
    return median(saves);
}

// The orderly save of a library none of whose resume files is on disk: every one must be written.
void orderlySave()
{
    TemporaryDirectory state;
    TemporaryDirectory payload;
    writePausedLibrary(state.path(), payload.path(),
                       {.transfers = kOrderlyTransfers, .filesEach = 1, .namePrefix = "transfer-"});
    for (const auto& entry : std::filesystem::directory_iterator(state.path() + "/torrents")) {
        if (entry.path().extension() == ".resume")
            std::filesystem::remove(entry.path());
    }
    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(state.path(), &error);
    if (!engine) {
        std::fprintf(stderr, "engine creation failed: %s\n", error.description.c_str());
        std::exit(1);
    }
    const Clock::time_point start = Clock::now();
    const bool saved = engine->shutdown(&error);
    const double elapsed = millisecondsSince(start);
    int written = 0;
    for (const auto& entry : std::filesystem::directory_iterator(state.path() + "/torrents"))
        written += entry.path().extension() == ".resume";
    std::printf("%d transfers without resume files: orderly save %.0f ms, %d resume files written%s%s\n",
                kOrderlyTransfers, elapsed, written, saved ? "" : ", failed: ", saved ? "" : error.description.c_str());
    if (!saved || written != kOrderlyTransfers)
        std::exit(1);
}

} // namespace

int main()
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    const double pause = pauseAll();
    const double idle = idlePeriodicSave();
    orderlySave();
    std::printf("BAR pause_all_1000_ms %.1f < 300\n", pause);
    std::printf("BAR periodic_save_idle_5000_ms %.1f < 50\n", idle);
    return 0;
}
