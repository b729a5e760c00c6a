#pragma once

// Rebuilding the library's records from what lies in the torrents folder, for when the manifest is
// lost or damaged: every <id>.resume holds the transfer's folder, name, info hashes, paused flag and
// time of adding, which is all a record needs.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace kelvor::engine {

struct RebuiltLibrary {
    // One record per readable resume file, in the order the transfers were added (the resume
    // data's time of adding, else the file's modification time).
    std::vector<nlohmann::json> records;
    // Resume files that could not be decoded (or belong to another id), now kept under an aside
    // name, never deleted.
    std::vector<std::string> setAside;
    // Of the records, those whose progress was damaged or never written: back from their torrent
    // file alone, paused, to be checked when resumed.
    std::size_t fromTorrentFile = 0;
    // Torrent files without progress whose download folder could not be found out: left out.
    std::size_t withoutFolder = 0;
};

// Reads "<torrentsFolder>/<id>.resume" for every valid id; "<id>.torrent" beside it, when present,
// is what a record restores from should its resume data fail later; otherwise the record gets a
// magnet link made from the resume data.
// A torrent file without usable progress beside it comes back too, in the folder the damaged
// manifest's text names for it, else the folder most other transfers use.
RebuiltLibrary rebuildLibrary(const std::string& torrentsFolder, std::string_view damagedManifest = {});

// True when the folder holds at least one "<id>.resume" or "<id>.torrent" with a valid id.
bool hasResumeFiles(const std::string& torrentsFolder);

} // namespace kelvor::engine
