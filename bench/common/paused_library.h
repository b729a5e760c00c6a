#pragma once

// The library the scale benchmarks start from: many paused transfers of many files each, written
// to a state directory as the engine leaves one (manifest, torrent files and resume data). The
// torrents carry no payload, so nothing is ever downloaded or checked against the disk.

#include "engine/torrent_engine.h"
#include "tests/support/temporary_directory.h"

#include <memory>
#include <string>

namespace kelvor::bench {

struct PausedLibrary {
    int transfers = 0;
    int filesEach = 0;
    std::string namePrefix; // transfer i is named <namePrefix><i>
};

// The scale the engine and store benchmarks measure at.
inline const PausedLibrary kLibraryAtScale{.transfers = 1000, .filesEach = 100, .namePrefix = "transfer-"};

// Torrent files go beside their (absent) payload in payloadFolder; the state in stateFolder.
void writePausedLibrary(const std::string& stateFolder, const std::string& payloadFolder,
                        const PausedLibrary& library);

// An offline engine over such a library in folders of its own: its first snapshot holds every
// transfer live, and three more polls let libtorrent settle its checks of the resume data.
struct PausedEngine {
    test::TemporaryDirectory payload;
    test::TemporaryDirectory state;
    std::unique_ptr<KLVTorrentEngine> engine;
    double createToFirstSnapshotMs = 0; // the engine's creation and its first snapshot
};

// None after a failure, which is printed.
std::unique_ptr<PausedEngine> openPausedEngine(const PausedLibrary& library);

} // namespace kelvor::bench
