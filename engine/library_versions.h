#pragma once

#include <string>
#include <vector>

namespace kelvor::engine {

struct LibraryVersion {
    std::string name;
    std::string version;
};

// The engine's libraries and their versions: the loaded library's own where it can tell
// (libtorrent, OpenSSL, SQLite), else the headers it was built with (Boost, nlohmann/json).
std::vector<LibraryVersion> libraryVersions();

} // namespace kelvor::engine
