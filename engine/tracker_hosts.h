#pragma once

// The host names a transfer's trackers are reached at, for grouping transfers by tracker.

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/announce_entry.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace kelvor::engine {

// "udp://Tracker.Example.org:6969/announce" → "tracker.example.org"; "http://[::1]:80/a" → "::1";
// empty when the address names no host.
std::string trackerHostOf(std::string_view url);

// Each host once, sorted.
std::vector<std::string> trackerHostsOf(const std::vector<std::string>& urls);
std::vector<std::string> trackerHostsOf(const std::vector<lt::announce_entry>& trackers);
// The trackers an add brings: its own list and its metadata's.
std::vector<std::string> trackerHostsOf(const lt::add_torrent_params& params);

} // namespace kelvor::engine
