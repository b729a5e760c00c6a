// Cost of one snapshot at scale: 1,000 live paused transfers of 100 files each (real torrents, no
// payload). The snapshot is compared with the libtorrent queries it cannot avoid, made per handle
// in the same order: status with the snapshot's three flags, torrent_file(), file_progress with
// piece granularity, and get_file_priorities(). Everything is measured in this run and process.

#include "bench/common/bare_queries.h"
#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "engine/atomic_file.h"
#include "engine/torrent_engine.h"
#include "tests/support/temporary_directory.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kRounds = 31;

} // namespace

int main()
{
    const std::unique_ptr<PausedEngine> opened = openPausedEngine(kLibraryAtScale);
    if (!opened)
        return 1;
    KLVTorrentEngine* engine = opened->engine.get();
    const TemporaryDirectory& stateFolder = opened->state;
    const double createToFirst = opened->createToFirstSnapshotMs;

    auto offset = std::make_shared<std::chrono::seconds>(0);
    engine->setClockForTesting([offset] { return Clock::now() + *offset; });

    std::vector<double> snapshots;
    std::vector<double> bare;
    std::size_t documentSize = 0;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        bareQueries(*engine);
        bare.push_back(millisecondsSince(start));
        start = Clock::now();
        const std::optional<std::string> document = engine->snapshotJSON();
        snapshots.push_back(millisecondsSince(start));
        documentSize = document ? document->size() : 0;
    }

    double savingMax = 0;
    for (int i = 1; i <= 3; ++i) {
        *offset = std::chrono::seconds(21 * i);
        const Clock::time_point start = Clock::now();
        engine->snapshotJSON();
        savingMax = std::max(savingMax, millisecondsSince(start));
    }
    engine->shutdown();

    // What the batch form of the atomic writer saves: the resume files of one periodic save.
    std::vector<kelvor::engine::AtomicWrite> resumeFiles;
    for (const auto& [id, record] : engine->recordsForTesting())
        resumeFiles.push_back({stateFolder.path() + "/torrents/" + id + ".resume",
                               readFile(stateFolder.path() + "/torrents/" + id + ".resume")});
    Clock::time_point start = Clock::now();
    for (const auto& write : resumeFiles)
        kelvor::engine::writeFileAtomically(write.path, write.bytes, nullptr);
    const double oneByOne = millisecondsSince(start);
    start = Clock::now();
    kelvor::engine::writeFilesAtomically(resumeFiles);
    const double batched = millisecondsSince(start);

    const double snapshotMedian = median(snapshots);
    const double bareMedian = median(bare);
    std::printf("transfers %d, files each %d\n", kLibraryAtScale.transfers, kLibraryAtScale.filesEach);
    std::printf("snapshot median %.2f ms over %d polls without a save (saving poll max %.2f ms)\n",
                snapshotMedian, kRounds, savingMax);
    std::printf("bare libtorrent queries median %.2f ms\n", bareMedian);
    std::printf("document size %zu bytes\n", documentSize);
    std::printf("create to first snapshot %.1f ms (manifest and resume data of %d transfers)\n", createToFirst,
                kLibraryAtScale.transfers);
    std::printf("peak memory %.1f MB\n", peakMemoryMegabytes());
    std::printf("writing %zu resume files: %.1f ms in one batch, %.1f ms one at a time\n", resumeFiles.size(),
                batched, oneByOne);
    std::printf("BAR snapshot_over_bare %.2f <= 1.5\n", snapshotMedian / bareMedian);
    return 0;
}
