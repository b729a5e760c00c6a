#pragma once

// What the readers of other clients' libraries share: bounded reads of their files, torrent
// information from bytes, and finding where a transfer's data lies.

#include "engine/foreign/foreign_transfer.h"

#include <libtorrent/torrent_info.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine::foreign {

// The whole file, or none when it cannot be read or is larger than any file the readers take.
std::optional<std::string> readEntryFile(const std::string& path);

// Names of the regular files in folder that end in suffix, sorted.
std::vector<std::string> filesEndingIn(const std::string& folder, const std::string& suffix);

// Torrent information from a torrent file's bytes; problem tells why when there is none.
std::shared_ptr<lt::torrent_info> torrentFrom(const std::string& bytes, std::string& problem);

// True when every file of which the parameters claim a piece (and which is wanted or has data)
// exists under folder, by the name libtorrent would use (renamed files included).
bool claimedDataPresent(const lt::add_torrent_params& params, const std::string& folder);

// The first candidate folder that holds the claimed data; when none does, the first absolute
// candidate with missing set. With no piece claimed, the first absolute candidate.
std::string folderHoldingData(const lt::add_torrent_params& params,
                              const std::vector<std::string>& candidates, bool& missing);

// "0"/"1" per file ("0" for unwanted files and pad files), or empty when every real file is
// wanted: what our records keep as the file choice.
std::string fileMaskOf(const lt::add_torrent_params& params);

} // namespace kelvor::engine::foreign
