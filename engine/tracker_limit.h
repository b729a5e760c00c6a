#pragma once

// libtorrent's add compares each new tracker with every one before it, so its cost grows with the
// square of the tracker count: a magnet link with 5,000 trackers stalled the engine for seconds,
// and did again at every start. A transfer keeps at most kTrackerLimit of them. The longest tracker
// lists passed around in practice hold one or two hundred addresses, and announcing to more gains
// nothing (each tracker answers with peers from the same swarm), so the bound costs real torrents
// nothing while keeping any add to a few milliseconds.

#include <libtorrent/add_torrent_params.hpp>

#include <cstddef>
#include <string>

namespace kelvor::engine {

inline constexpr std::size_t kTrackerLimit = 200;

// Keeps the first kTrackerLimit trackers of the parameters (those of their torrent information
// first, then their own list, in order and with their tiers); returns how many were left out.
std::size_t limitTrackers(lt::add_torrent_params& params);

// What the user is told when trackers were left out of a transfer.
std::string trackersLeftOutText(const std::string& name, std::size_t leftOut);

} // namespace kelvor::engine
