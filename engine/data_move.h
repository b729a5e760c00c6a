#pragma once

// The part of moving a transfer's data that needs no session: which folder holds its files.

#include <libtorrent/torrent_info.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace kelvor::engine {

// Bytes of the transfer's files found under folder (each file counted up to its own size).
std::int64_t bytesPresent(const lt::torrent_info& info, const std::string& folder);

// The first of the transfer's top-level names (its folder, or its single file) already present in
// folder, if any.
std::optional<std::string> takenName(const lt::torrent_info& info, const std::string& folder);

// After a move that was started and never confirmed: the folder holding more of the data.
std::string folderAfterInterruptedMove(const lt::torrent_info* info, const std::string& from,
                                       const std::string& to);

} // namespace kelvor::engine
