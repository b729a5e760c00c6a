#pragma once

// The figures of one live transfer in the snapshot, from its libtorrent status: state, rates,
// time left, progress and ratio. A pure function, so its rules can be tested with plain statuses.

#include <libtorrent/torrent_status.hpp>

#include <cstdint>

namespace kelvor::engine {

struct TransferFigures {
    const char* state = "downloading";
    std::int64_t downloadRate = 0;
    std::int64_t uploadRate = 0;
    std::int64_t etaSeconds = -1;
    double progress = 0;
    double ratio = 0;
};

// paused: the status's paused flag, or a transfer this snapshot has just paused.
TransferFigures transferFigures(const lt::torrent_status& status, bool paused);

} // namespace kelvor::engine
