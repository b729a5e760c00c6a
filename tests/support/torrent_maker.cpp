/*
 * Generates payload files, hashes them with libtorrent into a torrent, and parses the result back
 * so that the id, info and pad file count come from the finished bytes. Without payload, made-up
 * piece hashes take the place of the hashing step. The .torrent file is written into the same
 * folder. Magnet links are built from the info hashes of a torrent made this way.
 */
#include "tests/support/torrent_maker.h"

#include "engine/transfer_id.h"

#include <libtorrent/create_torrent.hpp>
#include <libtorrent/file_storage.hpp>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

namespace kelvor::test {
namespace {

// The same size and seed give the same bytes on each run, because mt19937's sequence is fixed by
// the standard.
void writePayloadFile(const std::string& path, std::int64_t size, std::uint32_t seed)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    std::mt19937 random(seed);
    std::vector<char> block(64 * 1024);
    for (std::int64_t left = size; left > 0;) {
        for (char& c : block)
            c = static_cast<char>(random());
        // The last block is cut to what is left: 100,000 bytes are written as 65,536 and then
        // 34,464. A size of 0 skips the loop and leaves an empty file.
        const auto n = static_cast<std::streamsize>(std::min<std::int64_t>(left, std::int64_t(block.size())));
        out.write(block.data(), n);
        left -= n;
    }
    if (!out)
        throw std::runtime_error("cannot write payload " + path);
}

} // namespace

MadeTorrent makeTorrent(const std::string& folder, const TorrentOptions& options)
{
    if (options.fileSizes.empty())
        throw std::invalid_argument("a torrent needs at least one file");
    // The made-up branch below fills in only version 1 piece hashes, so the other versions are
    // refused before anything is written.
    if (!options.writePayload && options.version != TorrentVersion::V1)
        throw std::invalid_argument("made-up hashes are only supported for version 1");

    lt::file_storage storage;
    const bool many = options.fileSizes.size() > 1;
    for (std::size_t i = 0; i < options.fileSizes.size(); ++i) {
        // The relative path serves both the torrent's file list and the payload on disk; the two
        // have to agree, since set_piece_hashes() looks for each listed file below folder.
        const std::string relative = many ? options.name + "/file" + std::to_string(i) + ".bin" : options.name;
        storage.add_file(relative, options.fileSizes[i]);
        if (options.writePayload)
            writePayloadFile(folder + "/" + relative, options.fileSizes[i], static_cast<std::uint32_t>(i + 1));
    }

    // With no flag set libtorrent makes a hybrid torrent, so Hybrid needs no branch of its own.
    lt::create_flags_t flags{};
    if (options.version == TorrentVersion::V1)
        flags = lt::create_torrent::v1_only;
    else if (options.version == TorrentVersion::V2)
        flags = lt::create_torrent::v2_only;
    lt::create_torrent creator(storage, options.pieceSize, flags);
    if (!options.comment.empty())
        creator.set_comment(options.comment.c_str());
    if (!options.creator.empty())
        creator.set_creator(options.creator.c_str());
    creator.set_priv(options.isPrivate);
    if (options.writePayload) {
        lt::set_piece_hashes(creator, folder);
    } else {
        lt::sha1_hash hash;
        std::memset(hash.data(), 0xA5, hash.size()); // an all-zero hash counts as not set
        for (const lt::piece_index_t piece : creator.piece_range()) {
            const int n = static_cast<int>(piece);
            // The piece number overwrites the first bytes of the hash and the rest stays 0xA5. The
            // default 40,000 bytes in 16,384-byte pieces give pieces 0, 1 and 2, hence three
            // different hashes.
            std::memcpy(hash.data(), &n, sizeof n); // distinct, never matching real data
            creator.set_hash(piece, hash);
        }
    }

    MadeTorrent made;
    made.bytes = creator.generate_buf();
    lt::error_code ec;
    // Parsing the generated bytes, rather than reusing the creator's data, gives the info hashes a
    // reader of the .torrent file would get, and catches a torrent libtorrent itself would reject.
    auto info = std::make_shared<lt::torrent_info>(made.bytes, ec, lt::from_span);
    if (ec)
        throw std::runtime_error("made torrent does not parse: " + ec.message());
    made.id = kelvor::engine::transferIDFor(info->info_hashes());
    made.savePath = folder;
    made.torrentPath = folder + "/" + options.name + ".torrent";
    const lt::file_storage& files = info->files();
    // Pad files are inserted by create_torrent and are not in options.fileSizes, so they can be
    // counted only in the parsed file list.
    for (const lt::file_index_t index : files.file_range())
        made.padFiles += files.pad_file_at(index) ? 1 : 0;
    made.info = std::move(info);
    std::ofstream out(made.torrentPath, std::ios::binary | std::ios::trunc);
    out.write(made.bytes.data(), static_cast<std::streamsize>(made.bytes.size()));
    return made;
}

std::string magnetLinkFor(const MadeTorrent& torrent, const std::string& displayName)
{
    const lt::info_hash_t hashes = torrent.info->info_hashes();
    std::string link = "magnet:?";
    bool first = true;
    if (hashes.has_v1()) {
        link += "xt=urn:btih:" + kelvor::engine::hexOf(hashes.v1.data(), hashes.v1.size());
        first = false;
    }
    // A hybrid torrent has both hashes and gets two xt parameters joined by "&". The 1220 is the
    // multihash prefix: 0x12 for SHA-256 and 0x20 for a length of 32 bytes.
    if (hashes.has_v2()) {
        link += std::string(first ? "" : "&") + "xt=urn:btmh:1220" + kelvor::engine::hexOf(hashes.v2.data(), hashes.v2.size());
        first = false;
    }
    if (!displayName.empty())
        link += "&dn=" + displayName;
    return link;
}

} // namespace kelvor::test
