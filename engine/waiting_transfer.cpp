#include "engine/waiting_transfer.h"

#include <libtorrent/file_storage.hpp>
#include <libtorrent/torrent_info.hpp>

#include <algorithm>

#include <sys/stat.h>

namespace kelvor::engine {

WaitingTransfer waitingTransferFrom(const lt::add_torrent_params& params)
{
    WaitingTransfer waiting;
    waiting.folder = params.save_path;
    waiting.uploadedBytes = params.total_uploaded;
    waiting.downloadedBytes = params.total_downloaded;
    if (!params.ti || !params.ti->is_valid())
        return waiting;
    const lt::file_storage& files = params.ti->files();
    const auto wanted = [&](lt::file_index_t index) {
        if (files.pad_file_at(index))
            return false;
        const auto at = static_cast<std::size_t>(static_cast<int>(index));
        return at >= params.file_priorities.size() || params.file_priorities[at] != lt::dont_download;
    };
    // The snapshot's file index is libtorrent's; pad files have no row.
    std::vector<int> rowOf(static_cast<std::size_t>(files.num_files()), -1);
    for (const lt::file_index_t index : files.file_range()) {
        if (wanted(index))
            waiting.totalBytes += files.file_size(index);
        if (files.pad_file_at(index))
            continue;
        rowOf[static_cast<std::size_t>(static_cast<int>(index))] = static_cast<int>(waiting.files.size());
        waiting.files.push_back({static_cast<int>(index), files.file_path(index, ""), files.file_size(index), 0,
                                 wanted(index)});
    }
    const bool seed = bool(params.flags & lt::torrent_flags::seed_mode);
    for (const lt::piece_index_t piece : files.piece_range()) {
        const bool had = seed || (piece < params.have_pieces.end_index() && params.have_pieces[piece]);
        if (!had)
            continue;
        for (const lt::file_slice& slice : files.map_block(piece, 0, files.piece_size(piece))) {
            if (wanted(slice.file_index))
                waiting.completedBytes += slice.size;
            if (const int row = rowOf[static_cast<std::size_t>(static_cast<int>(slice.file_index))]; row >= 0)
                waiting.files[static_cast<std::size_t>(row)].completed += slice.size;
        }
    }
    waiting.completedBytes = std::min(waiting.completedBytes, waiting.totalBytes);
    waiting.progress = waiting.totalBytes > 0
        ? static_cast<double>(waiting.completedBytes) / static_cast<double>(waiting.totalBytes)
        : 0;
    return waiting;
}

bool folderExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace kelvor::engine
