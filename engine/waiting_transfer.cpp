/*
 * Judges whether a transfer's download folder still holds its data, and gathers what its resume
 * data recorded for the time it has to wait. The resume parameters become totals, file rows and a
 * list of paths to probe; those paths and the folder's device number then decide whether the
 * transfer is held, and the hold selects the text shown. Nothing is kept between calls, and the
 * disk is only looked at with stat, so an answer holds just for the moment it was asked.
 */
#include "engine/waiting_transfer.h"

#include <libtorrent/file_storage.hpp>
#include <libtorrent/torrent_info.hpp>

#include <algorithm>

#include <sys/stat.h>

namespace kelvor::engine {

// Leaves hold and recordedDevice at their defaults, for the caller to fill in. Without valid
// torrent information only the folder and the two traffic counters are known, so the totals stay 0
// and there are no rows.
WaitingTransfer waitingTransferFrom(const lt::add_torrent_params& params)
{
    WaitingTransfer waiting;
    waiting.folder = params.save_path;
    waiting.uploadedBytes = params.total_uploaded;
    waiting.downloadedBytes = params.total_downloaded;
    waiting.info = params.ti;
    if (!params.ti || !params.ti->is_valid())
        return waiting;
    const lt::file_storage& files = params.ti->files();
    const auto wanted = [&](lt::file_index_t index) {
        if (files.pad_file_at(index))
            return false;
        const auto at = static_cast<std::size_t>(static_cast<int>(index));
        // The priority list may be shorter than the file list; files past its end count as wanted.
        return at >= params.file_priorities.size() || params.file_priorities[at] != lt::dont_download;
    };
    // The snapshot's file index is libtorrent's; pad files have no row.
    std::vector<int> rowOf(static_cast<std::size_t>(files.num_files()), -1);
    for (const lt::file_index_t index : files.file_range()) {
        if (wanted(index))
            waiting.totalBytes += files.file_size(index);
        if (files.pad_file_at(index))
            continue;
        // Links a file index to its row for the piece loop below. With a pad file at index 1, the
        // indices 0, 1, 2 map to rows 0, -1, 1.
        rowOf[static_cast<std::size_t>(static_cast<int>(index))] = static_cast<int>(waiting.files.size());
        waiting.files.push_back({static_cast<int>(index), files.file_path(index, ""), files.file_size(index), 0,
                                 wanted(index)});
    }
    const bool seed = bool(params.flags & lt::torrent_flags::seed_mode);
    for (const lt::piece_index_t piece : files.piece_range()) {
        // In seed mode every piece counts as had, whatever the bitfield says. Otherwise the bounds
        // check comes first, since the bitfield can be shorter than the piece count.
        const bool had = seed || (piece < params.have_pieces.end_index() && params.have_pieces[piece]);
        if (!had)
            continue;
        // A piece can span several files, so its bytes are shared out: a piece with 10 bytes in
        // one file and 6 in the next adds 10 and 6. Unwanted files get their share in their row
        // but not in the total.
        for (const lt::file_slice& slice : files.map_block(piece, 0, files.piece_size(piece))) {
            if (wanted(slice.file_index))
                waiting.completedBytes += slice.size;
            if (const int row = rowOf[static_cast<std::size_t>(static_cast<int>(slice.file_index))]; row >= 0)
                waiting.files[static_cast<std::size_t>(row)].completed += slice.size;
        }
    }
    waiting.probes = probedFiles(params);
    // Keeps progress at 1 or below. With 30 of 120 wanted bytes it is 0.25, and with nothing
    // wanted it is 0 without a division.
    waiting.completedBytes = std::min(waiting.completedBytes, waiting.totalBytes);
    waiting.progress = waiting.totalBytes > 0
        ? static_cast<double>(waiting.completedBytes) / static_cast<double>(waiting.totalBytes)
        : 0;
    return waiting;
}

// One piece is enough, wanted or not, unlike completedBytes, which counts only wanted bytes.
bool recordsProgress(const lt::add_torrent_params& params)
{
    return bool(params.flags & lt::torrent_flags::seed_mode) || !params.have_pieces.none_set();
}

// The size is compared as well, because a short bitfield can be all set without covering the
// torrent: 8 set bits for 10 pieces is not every piece.
bool recordsEveryPiece(const lt::add_torrent_params& params)
{
    if (params.flags & lt::torrent_flags::seed_mode)
        return true;
    return params.ti && params.ti->is_valid() && params.have_pieces.size() == params.ti->num_pieces() &&
           params.have_pieces.all_set();
}

std::vector<std::string> probedFiles(const lt::add_torrent_params& params)
{
    std::vector<std::string> paths;
    if (!params.ti || !params.ti->is_valid())
        return paths;
    const lt::file_storage& files = params.ti->files();
    // Bounds the number of stat calls that one look at the folder can cost.
    constexpr std::size_t kProbedFiles = 100;
    for (const lt::file_index_t index : files.file_range()) {
        if (paths.size() >= kProbedFiles)
            break;
        // Pad files and empty files are no evidence that downloaded data is there.
        if (files.pad_file_at(index) || files.file_size(index) == 0)
            continue;
        // A renamed file is looked for under its new name: an absolute one is used as it is, a
        // relative one is put below the save path.
        const auto renamed = params.renamed_files.find(index);
        if (renamed == params.renamed_files.end())
            paths.push_back(files.file_path(index, params.save_path));
        else if (!renamed->second.empty() && renamed->second.front() == '/')
            paths.push_back(renamed->second);
        else
            paths.push_back(params.save_path + "/" + renamed->second);
    }
    return paths;
}

const char* holdText(FolderHold hold)
{
    switch (hold) {
    case FolderHold::Empty:
        return kFolderEmptyText;
    case FolderHold::OtherDrive:
        return kFolderOtherDriveText;
    case FolderHold::Missing:
        break;
    }
    return kFolderMissingText;
}

// OtherDrive shares the text for Empty; only Missing has its own.
const char* stillHeldText(FolderHold hold)
{
    return hold == FolderHold::Missing ? kFolderStillMissingText : kFolderStillEmptyText;
}

// Any stat failure gives no value, which folderHoldFor does not take as a sign of another drive.
std::optional<std::uint64_t> folderDevice(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_dev);
}

// Stops at the first regular file found; a folder that has the name of a file does not count.
bool anyFilePresent(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return true;
    }
    return false;
}

std::optional<FolderHold> folderHoldFor(bool hasProgress, const std::vector<std::string>& files,
                                        std::optional<std::uint64_t> recordedDevice,
                                        std::optional<std::uint64_t> device)
{
    // Nothing recorded as had: there is nothing to lose, and nothing to fetch again.
    if (!hasProgress || files.empty())
        return std::nullopt;
    // The files are looked for before the drives are compared, so a folder with none of them is
    // Empty on whatever drive it is. OtherDrive needs both numbers known: recorded 5 and now 7
    // holds the transfer even though a file was found.
    if (!anyFilePresent(files))
        return FolderHold::Empty;
    if (recordedDevice && device && *device != *recordedDevice)
        return FolderHold::OtherDrive;
    return std::nullopt;
}

bool folderExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace kelvor::engine
