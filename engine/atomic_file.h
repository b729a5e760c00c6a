#pragma once

// Durable, atomic replacement of files in the state directory.
//
// A write goes to a temporary file beside the target (same folder, so rename cannot cross file
// systems), is fsync'd, renamed over the target and then the folder is fsync'd, so that after a
// crash the target holds either the old or the new bytes, never a mix and never nothing. A failed
// write leaves the old file untouched and removes its temporary.
//
// Temporaries are named "<target name>.kelvor-tmp-XXXXXX". One that survives a crash or a kill is
// removed by removeStaleTemporaries at the next start.

#include "engine/engine_error.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::engine {

inline constexpr std::string_view kTemporaryMarker = ".kelvor-tmp-";

// How far a write got. A failed folder sync comes after the rename: the target already holds the
// new bytes (and will after a crash on most file systems), so callers must keep the new state and
// only warn, never undo as if the old file were still there.
enum class WriteOutcome {
    Durable,           // replaced and synced
    NotReplaced,       // the target still holds its old bytes (or is still missing)
    ReplacedNotSynced, // replaced, but the folder sync failed
};

struct WriteResult {
    WriteOutcome outcome = WriteOutcome::NotReplaced;
    std::optional<EngineError> error; // set unless Durable

    bool replaced() const { return outcome != WriteOutcome::NotReplaced; }
    bool durable() const { return outcome == WriteOutcome::Durable; }
};

WriteResult replaceFileAtomically(const std::string& path, std::string_view bytes);

// replaceFileAtomically, true only when Durable.
bool writeFileAtomically(const std::string& path, std::string_view bytes, EngineError* error);

struct AtomicWrite {
    std::string path;
    std::string bytes;
};

// Files of one batch that are open at the same time, at most: far below the usual limit of 1,024
// descriptors, so a library of thousands of transfers never runs out of them while saving.
inline constexpr std::size_t kBatchOpenFiles = 128;
// From this many files on, a chunk is made durable by one sync of its file system (Linux) rather
// than one per file.
inline constexpr std::size_t kWholeFileSystemSyncFrom = 32;

// The batch form, for many small files at once (every resume file of one alert drain). The writes
// go in chunks of kBatchOpenFiles: a chunk's temporaries are written, then synced and closed, then
// renamed; each folder concerned is synced once at the end. A chunk of kWholeFileSystemSyncFrom
// files or more is synced with one syncfs, a smaller one file by file. The result has one entry per
// write, in order.
std::vector<WriteResult> writeFilesAtomically(const std::vector<AtomicWrite>& writes);

// Removes the temporaries an interrupted write left in folder (not recursive). Returns how many.
int removeStaleTemporaries(const std::string& folder);

} // namespace kelvor::engine
