#pragma once

// Reading a torrent file the user named, which may be anything: a FIFO that never delivers, a
// device that never ends, a file that grows while it is read.

#include "engine/engine_error.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kelvor::engine {

// 64 × 1024 × 1024: a torrent file of exactly this size is read, one byte more is refused.
inline constexpr std::size_t kMaximumTorrentFileSize = 64u * 1024u * 1024u;

// Reads the regular file at path into bytes. The file is opened without blocking, so a FIFO
// cannot stall the caller; anything but a regular file fails with the file system's error (EISDIR
// for a folder, ENODEV otherwise); at most kMaximumTorrentFileSize + 1 bytes are read. A file
// over the limit, by its size or by what could be read, fails with code 8 and the "too large" text.
bool readTorrentFile(const std::string& path, std::vector<char>& bytes, EngineError* error);

} // namespace kelvor::engine
