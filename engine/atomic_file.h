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

bool writeFileAtomically(const std::string& path, std::string_view bytes, EngineError* error);

struct AtomicWrite {
    std::string path;
    std::string bytes;
};

// The batch form, for many small files at once (every resume file of one alert drain): all
// temporaries are written first, then synced, then renamed, then each folder concerned is synced
// once. On file systems with a journal the syncs after the first find their data already committed,
// so the batch costs about one sync instead of one per file. The result has one entry per write, in
// order: no value on success, the error of that file otherwise (its old file stays intact).
std::vector<std::optional<EngineError>> writeFilesAtomically(const std::vector<AtomicWrite>& writes);

// Removes the temporaries an interrupted write left in folder (not recursive). Returns how many.
int removeStaleTemporaries(const std::string& folder);

} // namespace kelvor::engine
