/*
 * Helps import transfers from other clients by loading their files, parsing torrent data and
 * locating what was already downloaded. folderHoldingData tries candidate folders in order and
 * asks claimedDataPresent whether each one has the files that the claimed pieces belong to. Those
 * checks look at names and file types on disk, not at contents. fileMaskOf turns the imported
 * priorities into the wanted-file mask.
 */
#include "engine/foreign/foreign_files.h"

#include "engine/file_read.h"
#include "engine/torrent_file_read.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kelvor::engine::foreign {

std::string clientName(Client client)
{
    return client == Client::QBittorrent ? "qBittorrent" : "Transmission";
}

std::optional<std::string> readEntryFile(const std::string& path)
{
    // Resume files carry the info dictionary, so they can be about as large as a torrent file.
    FileContents contents = readFileBounded(path, 2 * kMaximumTorrentFileSize, FileKinds::RegularOnly);
    if (!contents.ok())
        return std::nullopt;
    // The move is explicit because a member of a local is not moved implicitly on return.
    return std::move(contents.bytes);
}

std::vector<std::string> filesEndingIn(const std::string& folder, const std::string& suffix)
{
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms keep this from throwing: a folder that cannot be opened gives an empty
    // list, and a failed step ends the walk with the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The strict size test leaves out a file whose whole name is the suffix.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            it->is_regular_file(ec))
            names.push_back(name);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<lt::torrent_info> torrentFrom(const std::string& bytes, std::string& problem)
{
    // readEntryFile accepts up to twice this size, so its result can still be too large here.
    if (bytes.size() > kMaximumTorrentFileSize) {
        problem = "The torrent file is too large (maximum 64 MB).";
        return nullptr;
    }
    lt::error_code ec;
    // from_span selects parsing from memory, and passing ec makes malformed data set an error
    // instead of throwing.
    auto info = std::make_shared<lt::torrent_info>(
        lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec, lt::from_span);
    if (ec) {
        problem = "The torrent file could not be read: " + ec.message();
        return nullptr;
    }
    return info;
}

namespace {

bool pieceClaimed(const lt::add_torrent_params& params, lt::piece_index_t piece)
{
    // The bitfield may be shorter than the torrent's piece count or empty; a piece past its end
    // counts as not claimed, and the bit is not read.
    return piece < params.have_pieces.end_index() && params.have_pieces.get_bit(piece);
}

std::string pathOfFile(const lt::add_torrent_params& params, lt::file_index_t index)
{
    const auto renamed = params.renamed_files.find(index);
    if (renamed != params.renamed_files.end())
        return renamed->second;
    return params.ti->files().file_path(index);
}

} // namespace

bool claimedDataPresent(const lt::add_torrent_params& params, const std::string& folder)
{
    if (!params.ti || folder.empty())
        return false;
    const lt::file_storage& files = params.ti->files();
    for (const lt::file_index_t index : files.file_range()) {
        // A skipped file's share of a piece may live in libtorrent's part file instead.
        const auto at = static_cast<std::size_t>(static_cast<int>(index));
        const bool skipped = at < params.file_priorities.size() && params.file_priorities[at] == lt::dont_download;
        // Empty files must be skipped before the piece range is computed, because they occupy no
        // byte and the last-byte formula below would point before their start.
        if (files.pad_file_at(index) || files.file_size(index) == 0 || skipped)
            continue;
        const std::int64_t offset = files.file_offset(index);
        const lt::piece_index_t first(static_cast<int>(offset / files.piece_length()));
        // The range covers the file's first to last byte. With 16384-byte pieces, offset 20000 and
        // size 30000 give pieces 1 to 3; subtracting 1 keeps a file that ends on a boundary out of
        // the next piece.
        const lt::piece_index_t last(static_cast<int>((offset + files.file_size(index) - 1) / files.piece_length()));
        bool claimed = false;
        for (lt::piece_index_t piece = first; piece <= last && !claimed; ++piece)
            claimed = pieceClaimed(params, piece);
        // A file with no claimed piece may be absent, while a single claimed piece is enough to
        // require it.
        if (!claimed)
            continue;
        std::error_code ec;
        // If the renamed path is absolute, this join yields that path alone and folder plays no
        // part.
        const fs::path path = fs::path(folder) / pathOfFile(params, index);
        if (!fs::is_regular_file(path, ec))
            return false;
    }
    return true;
}

std::string folderHoldingData(const lt::add_torrent_params& params,
                              const std::vector<std::string>& candidates, bool& missing)
{
    missing = false;
    std::string fallback;
    // Nothing downloaded yet: nothing can be missing, and the folder is made when data arrives.
    const bool claimsData = params.have_pieces.count() > 0;
    for (const std::string& folder : candidates) {
        if (folder.empty() || folder.front() != '/')
            continue;
        // Remembered before any check on disk, so the caller still gets a folder when none holds
        // the data.
        if (fallback.empty())
            fallback = folder;
        if (!claimsData)
            return folder;
        std::error_code ec;
        if (fs::is_directory(folder, ec) && claimedDataPresent(params, folder))
            return folder;
    }
    // Also reached when no candidate is absolute; the result is then empty, even if no piece was
    // claimed.
    missing = true;
    return fallback;
}

std::string fileMaskOf(const lt::add_torrent_params& params)
{
    if (!params.ti)
        return "";
    const lt::file_storage& files = params.ti->files();
    std::string mask;
    bool skipped = false;
    for (const lt::file_index_t index : files.file_range()) {
        const auto at = static_cast<std::size_t>(static_cast<int>(index));
        // A priority list shorter than the file list leaves the remaining files wanted: priorities
        // 4, 0 for three ordinary files give "101".
        const bool wanted = at >= params.file_priorities.size() || params.file_priorities[at] != lt::dont_download;
        if (files.pad_file_at(index)) {
            // Pad files do not set skipped, so a torrent whose only zeros are pads still counts as
            // fully wanted.
            mask += '0';
        } else {
            mask += wanted ? '1' : '0';
            skipped = skipped || !wanted;
        }
    }
    // A mask without any '1' also becomes empty, so a selection that wants nothing is not passed
    // on as a choice.
    if (!skipped || mask.find('1') == std::string::npos)
        return "";
    return mask;
}

} // namespace kelvor::engine::foreign
