#pragma once

// Whole-file reads for the state directory, bounded so that a huge or endless file cannot exhaust
// memory.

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

FileContents readFileBounded(const std::string& path, std::size_t limit);

} // namespace kelvor::engine
