/*
 * Reads a Transmission folder by pairing each file in resume/ with the torrent file of the same
 * stem in torrents/. The resume file is in Transmission's own bencoded form, so its progress, file
 * wishes and folders are translated field by field into libtorrent parameters. The torrent is
 * parsed first, because the transfer's id and the piece and file counts used in the translation
 * come from it. A pair that fails becomes an entry with a problem and does not stop the others.
 */
#include "engine/foreign/transmission_library.h"

#include "engine/foreign/foreign_files.h"
#include "engine/transfer_id.h"

#include <libtorrent/bdecode.hpp>

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace kelvor::engine::foreign {
namespace {

// Transmission tracks progress in blocks of 16 KiB (a whole piece when pieces are smaller).
constexpr std::int64_t kBlockSize = 16 * 1024;

ForeignEntry problem(const std::string& source, std::string text)
{
    ForeignEntry entry;
    entry.source = source;
    entry.problem = std::move(text);
    return entry;
}

// Bit i of a bitfield in the wire order: the high bit of the first byte is index 0.
bool bitAt(std::string_view bits, std::int64_t index)
{
    // Index 10 is in byte 1, shifted right by 7 - 2 = 5. An index outside the data reads as false,
    // so a bitfield that is too short means missing pieces and not a read past its end.
    const auto byte = static_cast<std::size_t>(index / 8);
    if (index < 0 || byte >= bits.size())
        return false;
    return (static_cast<unsigned char>(bits[byte]) >> (7 - index % 8)) & 1;
}

// The pieces whose every block Transmission has. Partly downloaded pieces are left out: they
// are fetched again rather than kept as unfinished pieces.
lt::typed_bitfield<lt::piece_index_t> havePieces(const lt::bdecode_node& progress, const lt::torrent_info& info)
{
    const int pieces = info.num_pieces();
    // Starts with no piece present, so progress that is absent or in an unknown form leads to a
    // full download, not to pieces wrongly claimed.
    lt::typed_bitfield<lt::piece_index_t> have(pieces, false);
    if (progress.type() != lt::bdecode_node::dict_t)
        return have;
    if (progress.dict_find_string_value("have") == "all") {
        have.set_all();
        return have;
    }
    if (const lt::bdecode_node blocks = progress.dict_find_string("blocks")) {
        const lt::string_view raw = blocks.string_value();
        const std::string_view bits(raw.data(), raw.size());
        if (bits == "all") {
            have.set_all();
        } else if (bits != "none") {
            // Blocks are numbered across the whole torrent. With 32 KiB pieces, piece 3 starts at
            // 98304 and needs blocks 6 and 7; if it is the last piece and only 20 KiB long, it
            // ends at 118784 and still needs both, as block 7 starts at 114688.
            const std::int64_t blockSize = std::min<std::int64_t>(kBlockSize, info.piece_length());
            for (lt::piece_index_t piece(0); piece < lt::piece_index_t(pieces); ++piece) {
                const std::int64_t start = std::int64_t(static_cast<int>(piece)) * info.piece_length();
                const std::int64_t end = start + info.piece_size(piece);
                bool complete = true;
                // Stops at the first missing block, or at the first one that starts at or past the
                // piece's end.
                for (std::int64_t block = start / blockSize; complete && block * blockSize < end; ++block)
                    complete = bitAt(bits, block);
                if (complete)
                    have.set_bit(piece);
            }
        }
        // Once "blocks" is present it decides alone, "none" included; the older bitfield is not
        // consulted.
        return have;
    }
    // Early versions kept a piece bitfield instead.
    if (const lt::bdecode_node bitfield = progress.dict_find_string("bitfield")) {
        for (lt::piece_index_t piece(0); piece < lt::piece_index_t(pieces); ++piece) {
            const lt::string_view raw = bitfield.string_value();
            if (bitAt(std::string_view(raw.data(), raw.size()), static_cast<int>(piece)))
                have.set_bit(piece);
        }
    }
    return have;
}

// A missing key reads as 0, which here means nothing transferred, no date, or not paused.
std::int64_t intOf(const lt::bdecode_node& dict, const char* key)
{
    return dict.dict_find_int_value(key, 0);
}

// Transmission's wish per file: "dnd" 1 is not downloaded; "priority" −1, 0, 1 is low, normal, high.
std::vector<lt::download_priority_t> filePriorities(const lt::bdecode_node& resume, int files)
{
    // Files beyond the end of either list, or with no list at all, keep the default priority.
    std::vector<lt::download_priority_t> priorities(static_cast<std::size_t>(files), lt::default_priority);
    const lt::bdecode_node levels = resume.dict_find_list("priority");
    const lt::bdecode_node skipped = resume.dict_find_list("dnd");
    for (int i = 0; i < files; ++i) {
        if (levels && i < levels.list_size()) {
            const std::int64_t level = levels.list_int_value_at(i, 0);
            priorities[std::size_t(i)] = level < 0 ? lt::low_priority : level > 0 ? lt::top_priority : lt::default_priority;
        }
        // Applied after the level, so "dnd" wins: with priority 1, 0 and dnd 1 for three files,
        // the first is set high and then not downloaded, and the other two stay normal.
        if (skipped && i < skipped.list_size() && skipped.list_int_value_at(i, 0) != 0)
            priorities[std::size_t(i)] = lt::dont_download;
    }
    return priorities;
}

// Transmission names files it has not finished "<name>.part" (its default); libtorrent then keeps
// using that name, which leaves the other client's files where they are.
void followPartialFiles(lt::add_torrent_params& params, const std::string& folder)
{
    const lt::file_storage& files = params.ti->files();
    for (const lt::file_index_t index : files.file_range()) {
        // Pad files are only filler for alignment and have no data on disk to look for.
        if (files.pad_file_at(index))
            continue;
        const std::string path = files.file_path(index);
        std::error_code ec;
        // The finished name wins when both exist, so a leftover .part file does not replace a
        // complete one.
        if (!fs::exists(fs::path(folder) / path, ec) && fs::is_regular_file(fs::path(folder) / (path + ".part"), ec))
            params.renamed_files[index] = path + ".part";
    }
}

// True for empty text as well, so callers check the length first.
bool isHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// The hash in the file name, when there is one, must be the torrent's.
bool nameFitsTorrent(const std::string& stem, const std::string& id)
{
    if (stem.size() == 40 && isHex(stem))
        return lower(stem) == id;
    // "Film.0123456789abcdef" has its last dot at 4 and 21 characters, leaving 21 - 4 - 1 = 16 hex
    // digits to compare with the start of the id. A stem of neither form carries no hash to check
    // and is accepted.
    const std::size_t dot = stem.rfind('.');
    if (dot != std::string::npos && stem.size() - dot - 1 == 16 && isHex(stem.substr(dot + 1)))
        return id.compare(0, 16, lower(stem.substr(dot + 1))) == 0;
    return true;
}

} // namespace

ForeignEntry readTransmissionEntry(const std::string& source, const std::string& stem,
                                   const std::string& resumeBytes, const std::string& torrentBytes)
{
    std::string why;
    std::shared_ptr<lt::torrent_info> info = torrentFrom(torrentBytes, why);
    if (!info)
        return problem(source, why);
    lt::error_code ec;
    const lt::bdecode_node resume = lt::bdecode(resumeBytes, ec);
    if (ec || resume.type() != lt::bdecode_node::dict_t)
        return problem(source, "The saved progress could not be read.");

    ForeignTransfer transfer;
    transfer.id = transferIDFor(info->info_hashes());
    if (!nameFitsTorrent(stem, transfer.id))
        return problem(source, "The saved progress belongs to another torrent.");

    // A reference into transfer, so the move at the end carries the parameters along; it must not
    // be used after that.
    lt::add_torrent_params& params = transfer.params;
    params.ti = info;
    // Without a "progress" dictionary this passes an empty node, which havePieces takes as no
    // pieces.
    params.have_pieces = havePieces(resume.dict_find_dict("progress"), *info);
    params.file_priorities = filePriorities(resume, info->num_files());
    params.total_uploaded = intOf(resume, "uploaded");
    params.total_downloaded = intOf(resume, "downloaded");
    params.added_time = static_cast<std::time_t>(intOf(resume, "added-date"));
    params.completed_time = static_cast<std::time_t>(intOf(resume, "done-date"));
    // The paused state travels in transfer.paused, set below from Transmission's own key, and not
    // in these flags.
    params.flags &= ~(lt::torrent_flags::auto_managed | lt::torrent_flags::paused);

    const std::string destination(resume.dict_find_string_value("destination"));
    const std::string incomplete(resume.dict_find_string_value("incomplete-dir"));
    // Tries each folder with the .part names found in it and stops at the first one confirmed to
    // hold the data. Otherwise the renames are cleared, so names found under destination are not
    // carried over to incomplete-dir; if neither folder is confirmed, none remain.
    for (const std::string& folder : {destination, incomplete}) {
        if (!folder.empty()) {
            followPartialFiles(params, folder);
            // Kept apart from transfer.dataMissing, so a failed try at one folder does not mark
            // the transfer.
            bool missing = false;
            if (folderHoldingData(params, {folder}, missing) == folder && !missing)
                break;
            params.renamed_files.clear();
        }
    }
    // Runs after the renames are settled, and only this call's finding goes into dataMissing.
    params.save_path = folderHoldingData(params, {destination, incomplete}, transfer.dataMissing);

    transfer.torrentBytes = torrentBytes;
    transfer.paused = intOf(resume, "paused") != 0;
    // Transmission 4 keeps labels; they become tags here.
    if (const lt::bdecode_node labels = resume.dict_find_list("labels")) {
        for (int i = 0; i < labels.list_size(); ++i) {
            // Labels that are empty or not strings are passed over without failing the entry.
            if (labels.list_at(i).type() == lt::bdecode_node::string_t && !labels.list_at(i).string_value().empty())
                transfer.tags.emplace_back(labels.list_at(i).string_value());
        }
    }
    transfer.addedAt = static_cast<double>(params.added_time);
    transfer.name = info->name();
    transfer.totalSize = info->total_size();

    ForeignEntry entry;
    entry.source = source;
    entry.transfer = std::move(transfer);
    return entry;
}

std::vector<ForeignEntry> readTransmissionLibrary(const std::string& folder)
{
    std::vector<ForeignEntry> entries;
    const fs::path resumeFolder = fs::path(folder) / "resume";
    for (const std::string& name : filesEndingIn(resumeFolder.string(), ".resume")) {
        const std::string stem = name.substr(0, name.size() - std::string(".resume").size());
        const std::string source = (resumeFolder / name).string();
        const auto resume = readEntryFile(source);
        // The torrent file is required here, since readTransmissionEntry takes the info dictionary
        // only from it. If both files fail, the unreadable progress is the reason given.
        const auto torrent = readEntryFile((fs::path(folder) / "torrents" / (stem + ".torrent")).string());
        if (!resume)
            entries.push_back(problem(source, "The saved progress could not be read."));
        else if (!torrent)
            entries.push_back(problem(source, "The torrent file is missing or could not be read."));
        else
            entries.push_back(readTransmissionEntry(source, stem, *resume, *torrent));
    }
    return entries;
}

} // namespace kelvor::engine::foreign
