#pragma once

// The libtorrent queries a snapshot cannot avoid, made per handle in the snapshot's order: status
// with the snapshot's three flags, torrent_file(), file_progress with piece granularity and
// get_file_priorities(). The scale benchmarks measure the engine against this floor.

#include "engine/torrent_engine.h"

namespace kelvor::bench {

void bareQueries(const KLVTorrentEngine& engine);

} // namespace kelvor::bench
