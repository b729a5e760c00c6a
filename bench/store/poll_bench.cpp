// The whole poll at scale: 1,000 paused transfers of 100 files each in a real engine, driven by a
// real store. Per poll: the worker's time (snapshot plus decoding, on the engine's thread) and the
// main thread's time (apply plus the list model's updates). The worker's poll is compared with the
// libtorrent queries a snapshot cannot avoid, made per handle on the same thread in the same run:
// status with the snapshot's three flags, torrent_file(), file_progress with piece granularity and
// get_file_priorities().

#include "bench/common/bare_queries.h"
#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "bench/common/store_bench.h"
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/torrent_store.h"
#include "tests/support/temporary_directory.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kRounds = 31;

// One timed poll as the store makes it, with the worker's part measured on its thread.
struct TimedSnapshot {
    EngineSnapshot snapshot;
    double workerMs = 0;
};

} // namespace

int main(int argc, char** argv)
{
    TemporaryDirectory stateFolder;
    TemporaryDirectory payload;
    writePausedLibrary(stateFolder.path(), payload.path(), kLibraryAtScale);
    StoreBench bench(argc, argv, stateFolder.path());
    TorrentStore& store = bench.store;
    store.start();
    // The whole library: the start restores it in chunks after the first snapshot.
    if (!QTest::qWaitFor(
            [&] { return store.isReady() && !store.isBusy() && store.torrents().size() == kLibraryAtScale.transfers; },
            600'000)) {
        std::fprintf(stderr, "the store did not start: %s (%lld transfers)\n",
                     store.errorMessage().toStdString().c_str(), qlonglong(store.torrents().size()));
        return 1;
    }
    EngineWorker& worker = store.workerForTesting();

    // The periodic save is driven by the engine's clock: one step of 21 s makes the next poll save.
    auto offset = std::make_shared<std::chrono::seconds>(0);
    await(worker.perform<std::monostate>([offset](KLVTorrentEngine& engine) {
        engine.setClockForTesting([offset] { return Clock::now() + *offset; });
        return workDone();
    }));

    auto timedPoll = [&worker] {
        const WorkResult<TimedSnapshot> result =
            await(worker.perform<TimedSnapshot>([&worker](KLVTorrentEngine& engine) {
                const Clock::time_point start = Clock::now();
                WorkResult<EngineSnapshot> fetched = worker.fetchSharingFiles(engine);
                const double elapsed = millisecondsSince(start);
                if (!fetched.ok())
                    return WorkResult<TimedSnapshot>::failure(fetched.error);
                return WorkResult<TimedSnapshot>::success({std::move(*fetched.value), elapsed});
            }));
        if (!result.ok()) {
            std::fprintf(stderr, "poll failed: %s\n", result.error.toStdString().c_str());
            std::exit(1);
        }
        return *result.value;
    };
    auto timedBare = [&worker] {
        const WorkResult<double> result = await(worker.perform<double>([](KLVTorrentEngine& engine) {
            const Clock::time_point start = Clock::now();
            bareQueries(engine);
            return WorkResult<double>::success(millisecondsSince(start));
        }));
        return *result.value;
    };

    // Warm up: libtorrent finishes checking every transfer's resume data.
    for (int i = 0; i < 3; ++i) {
        store.apply(timedPoll().snapshot);
        timedBare();
    }

    std::vector<double> workerTimes;
    std::vector<double> bareTimes;
    std::vector<double> mainTimes;
    for (int round = 0; round < kRounds; ++round) {
        bareTimes.push_back(timedBare());
        const TimedSnapshot polled = timedPoll();
        workerTimes.push_back(polled.workerMs);
        const Clock::time_point start = Clock::now();
        store.apply(polled.snapshot);
        mainTimes.push_back(millisecondsSince(start));
    }

    double savingMax = 0;
    for (int i = 1; i <= 3; ++i) {
        *offset = std::chrono::seconds(21 * i);
        savingMax = std::max(savingMax, timedPoll().workerMs);
    }

    // The first apply after a change of every row: what a view pays when all transfers move.
    EngineSnapshot moved = timedPoll().snapshot;
    for (TorrentSnapshot& torrent : moved.torrents)
        torrent.completedBytes += 1;
    Clock::time_point start = Clock::now();
    store.apply(moved);
    const double allRowsChangedMs = millisecondsSince(start);

    bool stopped = false;
    QObject::connect(&store, &TorrentStore::stopped, [&stopped] { stopped = true; });
    store.requestStop();
    if (!QTest::qWaitFor([&] { return stopped; }, 600'000))
        std::fprintf(stderr, "the store did not stop within 10 minutes\n");

    const double workerMedian = median(workerTimes);
    const double bareMedian = median(bareTimes);
    const double mainMedian = median(mainTimes);
    std::printf("transfers %d, files each %d, %d polls\n", kLibraryAtScale.transfers, kLibraryAtScale.filesEach,
                kRounds);
    std::printf("worker poll median %.2f ms (snapshot + decoding) without a save; saving poll max %.2f ms\n",
                workerMedian, savingMax);
    std::printf("bare libtorrent queries median %.2f ms\n", bareMedian);
    std::printf("main thread median %.3f ms per poll (apply + list model); %.2f ms when every row changed\n",
                mainMedian, allRowsChangedMs);
    std::printf("BAR main_thread_poll_ms %.3f < 4\n", mainMedian);
    std::printf("BAR worker_poll_over_bare %.2f <= 2\n", workerMedian / bareMedian);
    return 0;
}
