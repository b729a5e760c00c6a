#pragma once

// A transfer whose download folder is missing when the engine starts (an unplugged drive, a network
// share not yet mounted). It is kept out of the libtorrent session until the folder is back:
// libtorrent would find no files, drop the recorded progress, and the next resume save would make
// that loss permanent; with peers it would even download into the empty mount point. Meanwhile the
// row shows what the resume data recorded.

#include <libtorrent/add_torrent_params.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine {

inline constexpr const char* kFolderMissingText =
    "The download folder is missing. Connect its drive, then resume the transfer.";
inline constexpr const char* kFolderStillMissingText =
    "The download folder is still missing. Connect its drive; the transfer continues once the folder is back.";

// The folder's own drive may be missing while an empty folder stands at its path (an unmounted drive's
// mount point), or another drive may be mounted there: a transfer with recorded progress whose files
// are not found is held the same way, so that it never downloads onto the wrong disk.
inline constexpr const char* kFolderEmptyText =
    "The download folder is empty. Connect its drive, then resume the transfer.";
inline constexpr const char* kFolderOtherDriveText =
    "The download folder is on another drive than before. Connect its drive, then resume the transfer.";
inline constexpr const char* kFolderStillEmptyText =
    "The download folder still holds none of this transfer’s files. Connect its drive, or choose Download Again.";

enum class FolderHold { Missing, Empty, OtherDrive };

const char* holdText(FolderHold hold);
const char* stillHeldText(FolderHold hold);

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

    FolderHold hold = FolderHold::Missing;
    std::string folder;
    // The paths of (up to a hundred of) its files, looked for while it waits for them.
    std::vector<std::string> probes;
    std::optional<std::uint64_t> recordedDevice;
    std::shared_ptr<const lt::torrent_info> info; // its file list, when known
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

// The file system (st_dev) the folder is on, when it can be looked at.
std::optional<std::uint64_t> folderDevice(const std::string& path);

bool anyFilePresent(const std::vector<std::string>& paths);

// Whether the parameters record any piece as had (or the whole payload, in seed mode).
bool recordsProgress(const lt::add_torrent_params& params);
bool recordsEveryPiece(const lt::add_torrent_params& params);

// The paths of up to a hundred of its files, by the names libtorrent would use.
std::vector<std::string> probedFiles(const lt::add_torrent_params& params);

// Why a transfer with progress must not join the session at its folder, if it must not: none of its
// files is there, or the folder is on another file system than the one recorded.
std::optional<FolderHold> folderHoldFor(bool hasProgress, const std::vector<std::string>& files,
                                        std::optional<std::uint64_t> recordedDevice,
                                        std::optional<std::uint64_t> device);
inline std::optional<FolderHold> folderHoldFor(const WaitingTransfer& waiting, std::optional<std::uint64_t> device)
{
    return folderHoldFor(waiting.completedBytes > 0, waiting.probes, waiting.recordedDevice, device);
}

} // namespace kelvor::engine
