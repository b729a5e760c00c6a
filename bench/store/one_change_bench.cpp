// The main thread's work for one poll in which one transfer of 5,000 changed, with the main
// window's followers attached: the list model (sorted by name, filtered and searched), the detail
// shelf showing another transfer and the store's own observers. The change is real: the engine
// sets the transfer's own limits and the worker reads its changes in the same job (so the store's
// own poll cannot take them first); the main thread then applies them as a poll does. Beside it,
// the same apply when every transfer changed.

#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "bench/common/store_bench.h"
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/torrent_store.h"
#include "model/views/detail_shelf/detail_shelf_presenter.h"
#include "model/views/main_window/transfer_filter.h"
#include "model/views/main_window/visible_transfers_model.h"
#include "tests/support/temporary_directory.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kRounds = 41;
const PausedLibrary kLibrary{.transfers = 5000, .filesEach = 4, .namePrefix = "transfer-"};

} // namespace

int main(int argc, char** argv)
{
    TemporaryDirectory stateFolder;
    TemporaryDirectory payload;
    writePausedLibrary(stateFolder.path(), payload.path(), kLibrary);
    StoreBench bench(argc, argv, stateFolder.path());
    TorrentStore& store = bench.store;

    VisibleTransfersModel list;
    list.setSort({TransferSortKey::name, true});
    list.setFilter(transferFilterRawValue(TransferFilter::paused));
    list.setQuery(QStringLiteral("transfer"));
    list.setStore(&store);
    DetailShelfPresenter shelf;
    shelf.setStore(&store);

    store.start();
    if (!QTest::qWaitFor(
            [&] { return store.isReady() && !store.isBusy() && store.torrents().size() == kLibrary.transfers; },
            600'000)) {
        std::fprintf(stderr, "the store did not start: %s (%lld transfers)\n",
                     store.errorMessage().toStdString().c_str(), qlonglong(store.torrents().size()));
        return 1;
    }
    if (list.count() != kLibrary.transfers) {
        std::fprintf(stderr, "the list shows %d of %d transfers\n", list.count(), kLibrary.transfers);
        return 1;
    }
    shelf.setTransferID(store.torrents().first().id);
    EngineWorker& worker = store.workerForTesting();

    // One transfer's limits change, and the changes are read in the same job.
    auto changeOne = [&worker](const std::string& id, qint64 limit) {
        const WorkResult<EngineChanges> result =
            await(worker.perform<EngineChanges>([&worker, id, limit](KLVTorrentEngine& engine) {
                EngineError error;
                if (!engine.setTransferLimits(limit, 0, id, &error))
                    return WorkResult<EngineChanges>::failure(QString::fromStdString(error.description));
                return worker.fetchChanges(engine);
            }));
        if (!result.ok()) {
            std::fprintf(stderr, "the change failed: %s\n", result.error.toStdString().c_str());
            std::exit(1);
        }
        return *result.value;
    };

    std::vector<double> oneTimes;
    int otherCounts = 0;
    for (int round = 0; round < kRounds + 3; ++round) {
        const TorrentSnapshot& target = store.torrents().at((round * 1237) % kLibrary.transfers);
        const EngineChanges changes = changeOne(target.id.toStdString(), 1000 * (round + 1));
        if (changes.changed.size() != 1 || changes.changed.first().torrent.id != target.id) {
            ++otherCounts;
            continue;
        }
        const Clock::time_point start = Clock::now();
        store.applyChanges(changes);
        const double elapsed = millisecondsSince(start);
        if (round >= 3)
            oneTimes.push_back(elapsed);
    }
    if (oneTimes.size() < std::size_t(kRounds / 2)) {
        std::fprintf(stderr, "only %zu of %d polls named just the changed transfer\n", oneTimes.size(), kRounds);
        return 1;
    }

    // Every transfer changed: its own limit moves in a poll's answer made from the store's list.
    std::vector<double> allTimes;
    for (int round = 0; round < 5; ++round) {
        EngineChanges every;
        every.changed.reserve(store.torrents().size());
        for (const TorrentSnapshot& torrent : store.torrents()) {
            TransferChange change{torrent, false};
            change.torrent.uploadLimit += 1000;
            every.changed.append(change);
        }
        const Clock::time_point start = Clock::now();
        store.applyChanges(every);
        allTimes.push_back(millisecondsSince(start));
    }

    bool stopped = false;
    QObject::connect(&store, &TorrentStore::stopped, [&stopped] { stopped = true; });
    store.requestStop();
    if (!QTest::qWaitFor([&] { return stopped; }, 600'000))
        std::fprintf(stderr, "the store did not stop within 10 minutes\n");

    const double oneMedian = median(oneTimes);
    std::printf("transfers %d, files each %d; list sorted by name, filtered, searched; shelf open\n",
                kLibrary.transfers, kLibrary.filesEach);
    std::printf("one changed: main thread median %.3f ms over %zu polls (%d polls named others too, left out)\n",
                oneMedian, oneTimes.size(), otherCounts);
    std::printf("all %d changed: main thread median %.2f ms\n", kLibrary.transfers, median(allTimes));
    std::printf("BAR one_change_5000_main_ms %.3f < 0.2\n", oneMedian);
    return 0;
}
