#pragma once

// Files the engine cannot use but must never destroy (a damaged manifest, records it cannot read,
// a damaged resume file) are kept beside the original under a name of their own:
// "<path>.<kind>-<seconds since 1970>", with "-2", "-3"... added when that name is taken, so that
// two copies made in the same second never replace one another.

#include <optional>
#include <string>
#include <string_view>

namespace kelvor::engine {

// The first name of that form that nothing occupies.
std::string unusedAsideName(const std::string& path, std::string_view kind);

// Writes bytes durably under a new aside name; the name on success.
std::optional<std::string> writeAside(const std::string& path, std::string_view kind, std::string_view bytes);

// Renames the file at path to a new aside name; the name on success.
std::optional<std::string> moveAside(const std::string& path, std::string_view kind);

} // namespace kelvor::engine
