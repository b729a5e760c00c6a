#pragma once

// Where the other clients keep their libraries for a user on Linux, and what a folder the user
// names holds.

#include "engine/foreign/foreign_transfer.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine::foreign {

struct UserFolders {
    std::string home;
    std::string dataHome;   // $XDG_DATA_HOME, or ~/.local/share
    std::string configHome; // $XDG_CONFIG_HOME, or ~/.config
    std::string transmissionHome; // $TRANSMISSION_HOME, when set

    // From the process environment.
    static UserFolders fromEnvironment();
};

// Every library found in the standard places (each folder once), with at least one entry.
std::vector<ForeignLibrary> findLibraries(const UserFolders& folders);

// The library in folder: a BT_backup folder, a qBittorrent profile or data folder holding one or
// a torrents.db, or a Transmission configuration folder (with resume/). None when it holds none.
std::optional<ForeignLibrary> libraryAt(const std::string& folder);

// Reads every entry of a library.
std::vector<ForeignEntry> readLibrary(const ForeignLibrary& library);

} // namespace kelvor::engine::foreign
