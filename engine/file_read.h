#pragma once

// Whole-file reads, bounded so that a huge or endless file cannot exhaust memory.

#include "engine/engine_error.h"

#include <cstddef>
#include <optional>
#include <string>

namespace kelvor::engine {

struct FileContents {
    std::string bytes;
    bool missing = false;  // the file does not exist (bytes empty, no error)
    bool tooLarge = false; // longer than the limit (bytes empty, no error)
    std::optional<EngineError> error;

    bool ok() const { return !missing && !tooLarge && !error; }
};

enum class FileKinds {
    // The engine's own state files: whatever stands at the path is read.
    Any,
    // A file that may be anything: opened without blocking, so that a FIFO cannot stall the
    // caller, and read only when it is a regular file (EISDIR for a folder, ENODEV otherwise).
    RegularOnly,
};

// Reads the whole file at path. A file of exactly limit bytes is read; one byte more, by its size
// or by what could be read, makes it tooLarge.
FileContents readFileBounded(const std::string& path, std::size_t limit, FileKinds kinds = FileKinds::Any);

} // namespace kelvor::engine
