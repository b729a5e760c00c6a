// What looking inside one transfer adds to a poll at scale: 1,000 live paused transfers of 100
// files each (real torrents, no payload), a snapshot plus one transfer's peers, trackers and
// pieces, against the libtorrent queries a snapshot cannot avoid (made per handle, in the same
// order, in this run and process).

#include "bench/common/bare_queries.h"
#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "engine/torrent_engine.h"

#include <cstdio>
#include <memory>
#include <vector>

using namespace kelvor::bench;

namespace {

constexpr int kRounds = 31;

} // namespace

int main()
{
    const std::unique_ptr<PausedEngine> opened = openPausedEngine(kLibraryAtScale);
    if (!opened)
        return 1;
    KLVTorrentEngine* engine = opened->engine.get();
    const std::string watched = engine->handlesForTesting().begin()->first;

    std::vector<double> bare, bareSnapshot, withDetails, detailsAlone;
    std::size_t detailsSize = 0;
    for (int round = 0; round < kRounds; ++round) {
        Clock::time_point start = Clock::now();
        bareQueries(*engine);
        bare.push_back(millisecondsSince(start));
        start = Clock::now();
        keep(engine->snapshotJSON());
        bareSnapshot.push_back(millisecondsSince(start));
        start = Clock::now();
        keep(engine->snapshotJSON());
        const Clock::time_point detailsStart = Clock::now();
        const std::optional<std::string> details = engine->transferDetailsJSON(watched, DetailKind::All);
        detailsAlone.push_back(millisecondsSince(detailsStart));
        withDetails.push_back(millisecondsSince(start));
        detailsSize = details ? details->size() : 0;
        if (!details) {
            std::fprintf(stderr, "details failed\n");
            return 1;
        }
    }
    engine->shutdown();

    const double bareMedian = median(bare);
    std::printf("transfers %d, files each %d, details of one\n", kLibraryAtScale.transfers, kLibraryAtScale.filesEach);
    std::printf("bare libtorrent queries median %.2f ms\n", bareMedian);
    std::printf("snapshot median %.2f ms; snapshot with details median %.2f ms; details alone %.3f ms (%zu bytes)\n",
                median(bareSnapshot), median(withDetails), median(detailsAlone), detailsSize);
    std::printf("BAR snapshot_with_details_over_bare %.2f <= 1.6\n", median(withDetails) / bareMedian);
    return 0;
}
