/*
 * Walks the engine's live handles and makes libtorrent's own queries on them, handing the results
 * to keep() so the compiler cannot drop work whose answer nobody reads. Nothing is returned; the
 * caller times the whole call.
 */
#include "bench/common/bare_queries.h"

#include "bench/common/measure.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kelvor::bench {

void bareQueries(const KLVTorrentEngine& engine)
{
    for (const auto& [id, handle] : engine.handlesForTesting()) {
        const lt::torrent_status status =
            handle.status(lt::torrent_handle::query_save_path | lt::torrent_handle::query_name |
                          lt::torrent_handle::query_accurate_download_counters);
        keep(status.total_wanted);
        const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
        keep(info.get());
        // Piece granularity counts finished pieces alone, which is cheaper than block-exact
        // progress.
        std::vector<std::int64_t> progress = handle.file_progress(lt::torrent_handle::piece_granularity);
        keep(progress.data());
        std::vector<lt::download_priority_t> priorities = handle.get_file_priorities();
        keep(priorities.data());
    }
}

} // namespace kelvor::bench
