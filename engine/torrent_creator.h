#pragma once

// Making a torrent of the user's own file or folder: libtorrent's create_torrent over the files,
// hashed by set_piece_hashes on the calling thread (which the caller chooses: never the engine's
// worker, which must keep polling). Pure C++; the window and the console program share it.

#include "engine/engine_error.h"

#include <libtorrent/info_hash.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine {

enum class TorrentKind {
    hybrid, // version 1 and version 2 metadata: every client can use it
    v1Only,
    v2Only,
};

struct TorrentCreationOptions {
    std::string sourcePath; // an absolute file or folder
    // Announce URLs by tier: the first tier is tried first, the URLs of one tier in turn.
    std::vector<std::vector<std::string>> trackerTiers;
    std::vector<std::string> webSeeds;
    std::string comment;
    bool isPrivate = false;
    int pieceSize = 0; // 0: automaticPieceSize of the total size
    TorrentKind kind = TorrentKind::hybrid;
    bool skipHiddenAndTemporary = true;
    // The info dictionary's "source" entry, which private trackers ask for so that the same files
    // get a torrent of their own there; empty: none.
    std::string source;
    // Told the number of files found so far after each entry while the folder is walked, before
    // any hashing; may set the cancel flag.
    std::function<void(int found)> walkProgress;
};

struct CreatedTorrent {
    std::string bytes;     // the .torrent file
    std::string name;      // the torrent's name: the file's or folder's own name
    std::string savePath;  // the folder holding the source: where a seed finds the data
    lt::info_hash_t hashes;
    std::int64_t totalSize = 0;
    int pieceSize = 0;
    int fileCount = 0; // real files, pad files not counted
    // What the walk left out: links are never followed, special files never read.
    int linksLeftOut = 0;
    int specialFilesLeftOut = 0;
    int loopsLeftOut = 0;
};

// Pieces hashed so far and the total; called on the hashing thread.
using CreationProgress = std::function<void(int done, int total)>;

inline constexpr int kMinimumPieceSize = 16 * 1024;
inline constexpr int kMaximumPieceSize = 32 * 1024 * 1024;

// The smallest power of two from 16 KiB up that keeps the torrent at or below 2,048 pieces, at most
// 16 MiB: small torrents stay fine-grained, and a big one's metadata stays small (20 bytes a piece
// in version 1).
int automaticPieceSize(std::int64_t totalSize);

// Whether a file or folder name is left out when hidden and temporary files are skipped: names
// starting with a dot, editor backups ending in "~", and partial downloads and temporaries
// (.part, .partial, .crdownload, .download, .tmp, .temp, .swp, .!ut).
bool isHiddenOrTemporaryName(const std::string& name);

// A power of two in [kMinimumPieceSize, kMaximumPieceSize], or 0 (automatic).
bool validPieceSize(int pieceSize);

// Builds and hashes the torrent. Blocks until done. `cancel`, when set by another thread, ends the
// walk at the next entry or the hashing at the next piece with EngineErrorCode::CreationCancelled.
std::optional<CreatedTorrent> createTorrent(const TorrentCreationOptions& options,
                                            const CreationProgress& progress,
                                            const std::atomic<bool>* cancel, EngineError* error = nullptr);

} // namespace kelvor::engine
