#pragma once

// Reading a torrent file, which may be anything: a FIFO that never delivers, a device that never
// ends, a file that grows while it is read.

#include "engine/engine_error.h"

#include <cstddef>
#include <string>

namespace kelvor::engine {

// 64 × 1024 × 1024: a torrent file of exactly this size is read, one byte more is refused.
inline constexpr std::size_t kMaximumTorrentFileSize = 64u * 1024u * 1024u;

// Reads the regular file at path into bytes, as readFileBounded does with FileKinds::RegularOnly:
// anything but a regular file fails with the file system's error (EISDIR for a folder, ENODEV
// otherwise), and so does a missing file (ENOENT). A file over the limit, by its size or by what
// could be read, fails with code 8 and the "too large" text.
bool readTorrentFile(const std::string& path, std::string& bytes, EngineError* error);

} // namespace kelvor::engine
