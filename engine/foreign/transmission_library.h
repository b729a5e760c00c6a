#pragma once

// Transmission's library: a configuration folder with "resume/<name>.resume" (bencoded: folders,
// paused, dates, totals, file choice and a block bitfield of progress) and "torrents/<name>.torrent"
// for each transfer. Version 3 names both files "<torrent name>.<first 16 hash digits>", version 4
// by the whole hash.

#include "engine/foreign/foreign_transfer.h"

#include <string>
#include <vector>

namespace kelvor::engine::foreign {

// Reads every entry of the folder, in file name order. Nothing in the folder is changed.
std::vector<ForeignEntry> readTransmissionLibrary(const std::string& folder);

// One entry from its two files' bytes; stem is the shared file name without extension.
ForeignEntry readTransmissionEntry(const std::string& source, const std::string& stem,
                                   const std::string& resumeBytes, const std::string& torrentBytes);

} // namespace kelvor::engine::foreign
