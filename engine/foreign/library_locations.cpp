/*
 * Finds other clients' libraries by probing folders, and picks the reader for a library once
 * found. Each probe tests one folder for one layout and gives a ForeignLibrary with a normalized
 * path and an entry count, or nothing. findLibraries runs the probes over the standard places in
 * UserFolders, libraryAt over a folder the user named and its likely subfolders. readLibrary then
 * chooses by the database and client fields the probe filled in.
 */
#include "engine/foreign/library_locations.h"

#include "engine/foreign/foreign_files.h"
#include "engine/foreign/qbittorrent_library.h"
#include "engine/foreign/transmission_library.h"

#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace kelvor::engine::foreign {
namespace {

// An unset variable and an empty one look the same to the caller, so both lead to the default
// folder.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool isFolder(const fs::path& path)
{
    // With an error code passed, a missing or unreadable path answers false instead of throwing.
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<ForeignLibrary> qbittorrentAt(const fs::path& folder)
{
    const auto entries = filesEndingIn(folder.string(), ".fastresume");
    // A folder without resume files is no library, which lets libraryAt go on to its next
    // candidate.
    if (entries.empty())
        return std::nullopt;
    return ForeignLibrary{Client::QBittorrent, folder.lexically_normal().string(), int(entries.size())};
}

// qBittorrent's data folder when it keeps its library in a database.
std::optional<ForeignLibrary> qbittorrentDatabaseAt(const fs::path& folder)
{
    const fs::path database = folder / "torrents.db";
    std::error_code ec;
    if (!fs::is_regular_file(database, ec))
        return std::nullopt;
    const int entries = qbittorrentDatabaseEntries(database.string());
    // Only a negative count, an unreadable database, is refused. An empty table still makes a
    // library with 0 entries, which findLibraries drops and libraryAt returns.
    if (entries < 0)
        return std::nullopt;
    return ForeignLibrary{Client::QBittorrent, folder.lexically_normal().string(), entries,
                          database.lexically_normal().string()};
}

std::optional<ForeignLibrary> transmissionAt(const fs::path& folder)
{
    // Both subfolders must exist, but resume/ may be empty; the count is then 0.
    if (!isFolder(folder / "resume") || !isFolder(folder / "torrents"))
        return std::nullopt;
    const auto entries = filesEndingIn((folder / "resume").string(), ".resume");
    return ForeignLibrary{Client::Transmission, folder.lexically_normal().string(), int(entries.size())};
}

} // namespace

UserFolders UserFolders::fromEnvironment()
{
    UserFolders folders;
    folders.home = environment("HOME");
    folders.dataHome = environment("XDG_DATA_HOME");
    // Without HOME the path stays empty, and findLibraries skips it rather than probe a path
    // relative to the working directory.
    if (folders.dataHome.empty() && !folders.home.empty())
        folders.dataHome = folders.home + "/.local/share";
    folders.configHome = environment("XDG_CONFIG_HOME");
    if (folders.configHome.empty() && !folders.home.empty())
        folders.configHome = folders.home + "/.config";
    folders.transmissionHome = environment("TRANSMISSION_HOME");
    return folders;
}

std::vector<ForeignLibrary> findLibraries(const UserFolders& folders)
{
    std::vector<fs::path> qbittorrent;
    std::vector<fs::path> transmission;
    std::optional<ForeignLibrary> database;
    if (!folders.dataHome.empty()) {
        qbittorrent.push_back(fs::path(folders.dataHome) / "qBittorrent" / "BT_backup");
        database = qbittorrentDatabaseAt(fs::path(folders.dataHome) / "qBittorrent");
    }
    if (!folders.home.empty()) // where versions built with Qt 5's older data location kept it
        qbittorrent.push_back(fs::path(folders.home) / ".local/share/data/qBittorrent/BT_backup");
    if (!folders.transmissionHome.empty())
        transmission.push_back(folders.transmissionHome);
    if (!folders.configHome.empty()) {
        // The GTK and Qt clients share one folder; the daemon run by the user has its own.
        transmission.push_back(fs::path(folders.configHome) / "transmission");
        transmission.push_back(fs::path(folders.configHome) / "transmission-daemon");
    }
    std::vector<ForeignLibrary> found;
    std::set<std::string> seen;
    // Takes a library only if it has entries and its folder is new. If TRANSMISSION_HOME is
    // /home/u/.config/transmission, the same folder comes up again through configHome and is
    // listed once. The folder is recorded only after the other two tests pass.
    const auto take = [&](const std::optional<ForeignLibrary>& library) {
        if (library && library->entries > 0 && seen.insert(library->folder).second)
            found.push_back(*library);
    };
    take(database);
    for (const fs::path& folder : qbittorrent)
        take(qbittorrentAt(folder));
    for (const fs::path& folder : transmission)
        take(transmissionAt(folder));
    return found;
}

std::optional<ForeignLibrary> libraryAt(const std::string& folder)
{
    // The user may name the folder itself or one above it, so each search starts at the path and
    // then goes down. The first match wins.
    const fs::path path(folder);
    // The database first: a qBittorrent that uses it leaves its BT_backup folder behind.
    for (const fs::path& candidate : {path, path / "qBittorrent", path / "qBittorrent" / "data"}) {
        if (auto library = qbittorrentDatabaseAt(candidate))
            return library;
    }
    for (const fs::path& candidate : {path, path / "BT_backup", path / "qBittorrent" / "BT_backup",
                                      path / "qBittorrent" / "data" / "BT_backup"}) {
        if (auto library = qbittorrentAt(candidate))
            return library;
    }
    return transmissionAt(path);
}

std::vector<ForeignEntry> readLibrary(const ForeignLibrary& library)
{
    // The database is tested before the client because both kinds of qBittorrent library carry the
    // same client value; with a database, folder is the data folder and not BT_backup.
    if (!library.database.empty())
        return readQBittorrentDatabase(library.database);
    return library.client == Client::QBittorrent ? readQBittorrentLibrary(library.folder)
                                                 : readTransmissionLibrary(library.folder);
}

} // namespace kelvor::engine::foreign
