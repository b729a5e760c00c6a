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

// Removes the transfer's files at target that are copies of files still at from (what a move that
// failed or was undone wrote), and the transfer's folders there that are left empty.
void removeCopiesAt(const lt::torrent_info& info, const std::string& from, const std::string& target);

// Moves the transfer's files still at from to to (a copy cut short at to is replaced); true when
// every one is at to afterwards.
bool finishInterruptedMove(const lt::torrent_info& info, const std::string& from, const std::string& to);

// After a move that was started and never confirmed: the folder holding more of the data.
std::string folderAfterInterruptedMove(const lt::torrent_info* info, const std::string& from,
                                       const std::string& to);

} // namespace kelvor::engine
