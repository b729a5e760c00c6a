/*
 * Builds a torrent from a file or folder on disk and returns its bytes with a summary. The source
 * is walked into a file list, a piece size is settled, libtorrent hashes the pieces, and the
 * encoded result is parsed again so that the name and info hashes describe exactly the bytes
 * handed back. Failures, including standard exceptions, come back as an empty result with the
 * error filled in. The cancel flag is passed to the walk, then read before hashing and at each
 * hashed piece.
 */
#include "engine/torrent_creator.h"

#include "engine/creation_walk.h"
#include "engine/engine_internal.h"

#include <libtorrent/bencode.hpp>
#include <libtorrent/create_torrent.hpp>
#include <libtorrent/settings_pack.hpp>
#include <libtorrent/torrent_info.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <thread>

namespace kelvor::engine {

namespace {

// Thrown from the progress callback to leave set_piece_hashes early; it unwinds through
// libtorrent's local disk I/O, which its own guards stop.
struct HashingCancelled {};

// Ignores ASCII case in the text only, so the suffix must be given in lower case: "Film.PART" ends
// with ".part".
bool endsWith(std::string_view text, std::string_view suffix)
{
    // The comparison below takes its length from the suffix and would run past the start of a
    // shorter text.
    if (text.size() < suffix.size())
        return false;
    return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
        return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b);
    });
}

lt::create_flags_t flagsFor(TorrentKind kind)
{
    switch (kind) {
    case TorrentKind::v1Only:
        return lt::create_torrent::v1_only;
    case TorrentKind::v2Only:
        return lt::create_torrent::v2_only;
    case TorrentKind::hybrid:
        break;
    }
    // No flag at all makes libtorrent build a hybrid torrent.
    return {};
}

// Cancellation does not go through here: it has its own code, so a caller can tell it from a
// failure.
EngineError creationError(std::string text)
{
    return engineError(EngineErrorCode::Creation, std::move(text));
}

} // namespace

// Doubles the size until the content fits in 2048 pieces or the size reaches 16 MiB. For 1 GiB it
// stops at 512 KiB, exactly 2048 pieces; one byte more gives 1 MiB. Above 32 GiB the cap wins and
// the piece count grows instead.
int automaticPieceSize(std::int64_t totalSize)
{
    constexpr std::int64_t kTargetPieces = 2048;
    constexpr int kLargestAutomatic = 16 * 1024 * 1024;
    int size = kMinimumPieceSize;
    // The product is 64-bit because kTargetPieces is; at the larger sizes it would not fit in an
    // int.
    while (size < kLargestAutomatic && totalSize > kTargetPieces * size)
        size *= 2;
    return size;
}

bool validPieceSize(int pieceSize)
{
    // Zero asks for the automatic size, so it is valid here and replaced in createTorrent.
    if (pieceSize == 0)
        return true;
    // A power of two has a single bit set, so clearing its lowest bit leaves zero. 48 KiB is in
    // range but leaves 32 KiB, and is refused.
    return pieceSize >= kMinimumPieceSize && pieceSize <= kMaximumPieceSize && (pieceSize & (pieceSize - 1)) == 0;
}

// Expects a bare file name, not a path: the first character is tested for the dot.
bool isHiddenOrTemporaryName(const std::string& name)
{
    if (name.empty())
        return false;
    if (name.front() == '.' || name.back() == '~')
        return true;
    static constexpr std::array<std::string_view, 8> kTemporarySuffixes = {
        ".part", ".partial", ".crdownload", ".download", ".tmp", ".temp", ".swp", ".!ut"};
    return std::any_of(kTemporarySuffixes.begin(), kTemporarySuffixes.end(),
                       [&](std::string_view suffix) { return endsWith(name, suffix); });
}

std::optional<CreatedTorrent> createTorrent(const TorrentCreationOptions& options,
                                            const CreationProgress& progress,
                                            const std::atomic<bool>* cancel, EngineError* error)
{
    try {
        if (options.sourcePath.empty() || options.sourcePath.front() != '/')
            return failValue(error, creationError("Choose a file or folder to share."));
        const std::string source = standardizePath(options.sourcePath);
        // The root has no parent folder to hash from and no name to give the torrent.
        if (source == "/")
            return failValue(error, creationError("Choose a file or folder to share."));
        std::error_code fsError;
        const auto status = std::filesystem::status(source, fsError);
        if (fsError || !std::filesystem::exists(status))
            return failValue(error, creationError("The file or folder to share could not be found."));
        if (!validPieceSize(options.pieceSize))
            return failValue(error, creationError("Choose a piece size that is a power of two from 16 KiB to 32 MiB."));

        const lt::create_flags_t flags = flagsFor(options.kind);
        // The chosen item itself is always taken, even when its own name is hidden.
        CreationWalk walk = walkForCreation(source, [&](const std::string& path) {
            return !options.skipHiddenAndTemporary || !isHiddenOrTemporaryName(fileNameOf(path));
        }, options.walkProgress, cancel);
        if (walk.cancelled)
            return failValue(error, engineError(EngineErrorCode::CreationCancelled, "Torrent creation was cancelled."));
        lt::file_storage& files = walk.files;
        // Also reached when the filter left out everything the folder holds.
        if (files.num_files() == 0)
            return failValue(error, creationError("There are no files to share in this folder."));
        if (files.total_size() == 0)
            return failValue(error, creationError("The files to share are all empty."));

        // Taken before create_torrent, which adds pad files to hybrid and version-2 layouts.
        const std::int64_t totalSize = files.total_size();
        const int pieceSize = options.pieceSize ? options.pieceSize : automaticPieceSize(totalSize);
        lt::create_torrent torrent(files, pieceSize, flags);
        for (std::size_t tier = 0; tier < options.trackerTiers.size(); ++tier) {
            // The position of the inner list becomes the tier number, so an empty list in the
            // middle leaves a gap: lists 0 and 2 stay tiers 0 and 2.
            for (const std::string& url : options.trackerTiers[tier])
                torrent.add_tracker(url, static_cast<int>(tier));
        }
        for (const std::string& url : options.webSeeds)
            torrent.add_url_seed(url);
        if (!options.comment.empty())
            torrent.set_comment(options.comment.c_str());
        torrent.set_creator("Kelvor");
        // The private flag is stored in the info dictionary and so is part of what the info hash
        // covers.
        torrent.set_priv(options.isPrivate);

        // Hashing needs the folder that contains the shared item: "/data/film" gives "/data",
        // while "/film" gives an empty string, which is replaced by "/" where it is used.
        const std::string parent = source.substr(0, source.rfind('/'));
        const int total = torrent.num_pieces();
        if (cancel && cancel->load())
            return failValue(error, engineError(EngineErrorCode::CreationCancelled, "Torrent creation was cancelled."));

        // libtorrent reads with its own disk threads; more hashing threads use the cores a
        // single-threaded hash would leave idle.
        lt::settings_pack settings;
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into
        // one thread and stops at eight.
        const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        settings.set_int(lt::settings_pack::hashing_threads, threads);
        settings.set_int(lt::settings_pack::aio_threads, threads);
        int done = 0;
        lt::error_code ec;
        try {
            lt::set_piece_hashes(torrent, parent.empty() ? "/" : parent, settings, [&](lt::piece_index_t) {
                if (cancel && cancel->load())
                    throw HashingCancelled{};
                // Progress counts the calls instead of using the piece index, and the cap below
                // keeps it from passing the total.
                ++done;
                if (progress)
                    progress(std::min(done, total), total);
            }, ec);
        } catch (const HashingCancelled&) {
            // HashingCancelled does not derive from std::exception, so the outer handler would not
            // catch it.
            return failValue(error, engineError(EngineErrorCode::CreationCancelled, "Torrent creation was cancelled."));
        }
        if (ec)
            return failValue(error, creationError("The files could not be read: " + ec.message()));

        CreatedTorrent created;
        lt::entry generated = torrent.generate();
        // libtorrent has no setter for it; the info hashes are taken from the bytes read back below.
        if (!options.source.empty())
            generated["info"]["source"] = options.source;
        lt::bencode(std::back_inserter(created.bytes), generated);
        lt::error_code parseError;
        // Reading the bytes back also proves that libtorrent can load the torrent before it is
        // returned.
        const lt::torrent_info info(lt::span<const char>(created.bytes.data(), static_cast<std::ptrdiff_t>(created.bytes.size())),
                                    parseError, lt::from_span);
        if (parseError)
            return failValue(error, creationError("The new torrent could not be read back: " + parseError.message()));
        created.name = info.name();
        created.savePath = parent.empty() ? "/" : parent;
        created.hashes = info.info_hashes();
        // The size measured before padding, so it matches the user's own files.
        created.totalSize = totalSize;
        created.pieceSize = pieceSize;
        created.linksLeftOut = walk.linksLeftOut;
        created.specialFilesLeftOut = walk.specialFilesLeftOut;
        created.loopsLeftOut = walk.loopsLeftOut;
        for (const lt::file_index_t index : info.files().file_range()) {
            // Pad files only align the next file to a piece boundary, so they are not counted.
            if (!info.files().pad_file_at(index))
                ++created.fileCount;
        }
        return created;
    } catch (const std::exception& e) {
        return failValue(error, creationError(exceptionText(e)));
    }
}

} // namespace kelvor::engine
