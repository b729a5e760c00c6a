#pragma once

// qBittorrent's library: its BT_backup folder, one "<hash>.fastresume" (libtorrent resume data
// with qBittorrent's own "qBt-" keys beside it) and one "<hash>.torrent" per transfer.

#include "engine/foreign/foreign_transfer.h"

#include <string>
#include <vector>

namespace kelvor::engine::foreign {

// Reads every entry of the folder, in file name order. Nothing in the folder is changed.
std::vector<ForeignEntry> readQBittorrentLibrary(const std::string& folder);

// One entry from its two files' bytes (torrentBytes may be empty when the resume data carries the
// info dictionary itself).
ForeignEntry readQBittorrentEntry(const std::string& source, const std::string& resumeBytes,
                                  const std::string& torrentBytes);

} // namespace kelvor::engine::foreign
