#pragma once

// The library the scale benchmarks start from: many paused transfers of many files each, written
// to a state directory as the engine leaves one (manifest, torrent files and resume data). The
// torrents carry no payload, so nothing is ever downloaded or checked against the disk.

#include <string>

namespace kelvor::bench {

struct PausedLibrary {
    int transfers = 0;
    int filesEach = 0;
    std::string namePrefix; // transfer i is named <namePrefix><i>
};

// Torrent files go beside their (absent) payload in payloadFolder; the state in stateFolder.
void writePausedLibrary(const std::string& stateFolder, const std::string& payloadFolder,
                        const PausedLibrary& library);

} // namespace kelvor::bench
