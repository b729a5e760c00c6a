#pragma once

// A transfer whose download folder is missing when the engine starts (an unplugged drive, a network
// share not yet mounted). It is kept out of the libtorrent session until the folder is back:
// libtorrent would find no files, drop the recorded progress, and the next resume save would make
// that loss permanent; with peers it would even download into the empty mount point. Meanwhile the
// row shows what the resume data recorded.

#include <libtorrent/add_torrent_params.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace kelvor::engine {

inline constexpr const char* kFolderMissingText =
    "The download folder is missing. Connect its drive, then resume the transfer.";
inline constexpr const char* kFolderStillMissingText =
    "The download folder is still missing. Connect its drive; the transfer continues once the folder is back.";

struct WaitingTransfer {
    // One file of the torrent as the snapshot lists it (pad files left out), so that the row keeps
    // its file list while it waits.
    struct File {
        int index = 0;
        std::string name;
        std::int64_t size = 0;
        std::int64_t completed = 0; // in pieces the resume data marks as had, wanted or not
        bool wanted = true;
    };

    std::string folder;
    std::int64_t totalBytes = 0;     // wanted bytes, pad files left out
    std::int64_t completedBytes = 0; // of those, in pieces the resume data marks as had
    double progress = 0;
    std::int64_t uploadedBytes = 0;
    std::int64_t downloadedBytes = 0;
    std::vector<File> files;
};

// What the parameters (resume data, or a fallback) record of the transfer's progress.
WaitingTransfer waitingTransferFrom(const lt::add_torrent_params& params);

// True when path is a folder now (one stat).
bool folderExists(const std::string& path);

} // namespace kelvor::engine
