// Adding transfers: the destination check, magnet links, torrent files and their common tail.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"
#include "engine/waiting_transfer.h"
#include "engine/magnet_link.h"
#include "engine/torrent_file_read.h"
#include "engine/tracker_hosts.h"
#include "engine/tracker_limit.h"
#include "engine/transfer_id.h"

#include <libtorrent/magnet_uri.hpp>
#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

using namespace kelvor::engine;

namespace {

// Every way of adding a transfer ends in the same tail here. A magnet link or a torrent file is
// first turned into libtorrent's add parameters, with its own error code for bad input. The tail
// then checks the folder, derives the id from the info hashes, refuses duplicates, hands the
// parameters to the session and commits a library record. Only after that commit can the queue
// learn of the transfer. Failures come back as an empty optional with the reason in the caller's
// error.
constexpr const char* kAlreadyInLibrary = "This torrent is already in your library.";
constexpr const char* kNoInfoHash = "This magnet link does not contain a valid BitTorrent info hash.";
constexpr const char* kRetrievingName = "Retrieving torrent information…";

// Wall-clock time with its fraction kept: one and a half seconds after the epoch gives 1.5.
double secondsSince1970()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace

// Makes the folder if needed and proves it usable before anything is saved or handed to the
// session. An existing writable folder passes unchanged.
bool KLVTorrentEngine::prepareDestination(const std::string& folder, EngineError* error)
{
    // The empty test must come first, because front() on an empty string is undefined.
    if (folder.empty() || folder.front() != '/')
        return fail(error, engineError(EngineErrorCode::Destination, "Choose an absolute download folder."));
    const std::string path = standardizePath(folder);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        return fail(error, errorFrom(ec));
    // create_directories accepts an existing file of that name on some library versions.
    if (!std::filesystem::is_directory(path, ec))
        return fail(error, errorFrom(ec ? ec : std::make_error_code(std::errc::not_a_directory)));
    // access() also answers for read-only file systems, where root's permission bypass ends.
    if (::access(path.c_str(), W_OK) != 0) {
        return fail(error, engineError(EngineErrorCode::Destination,
                                       "Kelvor cannot write to the selected download folder."));
    }
    return true;
}

std::optional<std::string> KLVTorrentEngine::addMagnet(const std::string& link,
                                                       const std::string& destination, bool start,
                                                       EngineError* error)
{
    return addMagnet(link, destination, start, false, error);
}

// Adds the link started but in upload mode, in which libtorrent requests no pieces: the metadata
// can arrive from peers while no file contents are downloaded.
std::optional<std::string> KLVTorrentEngine::previewMagnet(const std::string& link,
                                                           const std::string& destination,
                                                           EngineError* error)
{
    return addMagnet(link, destination, true, true, error);
}

std::optional<std::string> KLVTorrentEngine::addMagnet(const std::string& link,
                                                       const std::string& destination, bool start,
                                                       bool preview, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return std::nullopt;
        const std::string trimmed = trimUnicodeWhitespace(link);
        if (!hasMagnetPrefix(trimmed)) {
            return failValue(error, engineError(EngineErrorCode::Magnet,
                                                "Paste a valid magnet link beginning with magnet:?."));
        }
        lt::error_code ec;
        lt::add_torrent_params params = lt::parse_magnet_uri(withLowerCaseScheme(trimmed), ec);
        if (ec)
            return failValue(error, engineError(EngineErrorCode::Magnet, kNoInfoHash));
        // The flag is also how the preview reaches addParameters, which reads it back to mark the
        // record.
        if (preview)
            params.flags |= lt::torrent_flags::upload_mode;
        // The transfer's id is made from these hashes, so one of the two must be present.
        if (!params.info_hashes.has_v1() && !params.info_hashes.has_v2())
            return failValue(error, engineError(EngineErrorCode::Magnet, kNoInfoHash));
        ignoreEmptySelectOnly(params);
        // The display name is for showing only; libtorrent takes file names from the metadata.
        params.name = repairUTF8(params.name);
        // The record keeps the trimmed link as the user gave it, not the copy with the lower-case
        // scheme. The null pointer means there is no torrent file to store.
        return addParameters(params, standardizePath(destination), start, trimmed, nullptr, error);
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::Magnet, exceptionText(e)));
    }
}

std::optional<std::string> KLVTorrentEngine::addTorrentFile(const std::string& path,
                                                            const std::string& destination,
                                                            bool start, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return std::nullopt;
        std::string bytes;
        if (!readTorrentFile(path, bytes, error))
            return std::nullopt;
        lt::error_code ec;
        auto info = std::make_shared<lt::torrent_info>(
            lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec, lt::from_span);
        if (ec) {
            return failValue(error, engineError(EngineErrorCode::TorrentFile,
                                                "The torrent file could not be read: " + ec.message()));
        }
        lt::add_torrent_params params;
        params.ti = std::move(info);
        // The bytes go along as read, so the stored copy matches the user's file exactly instead
        // of being encoded again.
        return addParameters(params, standardizePath(destination), start, std::nullopt, &bytes, error);
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::TorrentFile, exceptionText(e)));
    }
}

// The order matters: duplicate check, torrent file, session, record, queue. Each step relies on
// the ones before it, and a refusal by the session takes back the stored torrent file.
std::optional<std::string> KLVTorrentEngine::addParameters(lt::add_torrent_params& params,
                                                           const std::string& destination, bool start,
                                                           const std::optional<std::string>& magnet,
                                                           const std::string* torrentData,
                                                           EngineError* error)
{
    if (!checkOpen(error) || !prepareDestination(destination, error))
        return std::nullopt;

    const lt::info_hash_t hashes = infoHashesOf(params);
    const std::string id = transferIDFor(hashes);
    // Has to precede the write below: the file is named by id, so a duplicate would overwrite the
    // existing transfer's file, and a refused add would then delete it.
    if (alreadyInLibrary(id, hashes))
        return failValue(error, engineError(EngineErrorCode::Duplicate, kAlreadyInLibrary));

    if (torrentData) {
        EngineError failure;
        if (!writeFileAtomically(pathForID(id, "torrent"), *torrentData, &failure)) {
            failure.description = stateFileWriteText(id + ".torrent", failure.description);
            return failValue(error, std::move(failure));
        }
    }
    const std::size_t trackersLeftOut = limitTrackers(params);

    params.save_path = destination;
    // With the queue on, the queue decides when it starts.
    if (start && !_queue.on())
        params.flags &= ~lt::torrent_flags::paused;
    else
        params.flags |= lt::torrent_flags::paused;
    // libtorrent's own queueing would otherwise pause and resume the transfer against the engine's
    // queue.
    params.flags &= ~lt::torrent_flags::auto_managed;
    // Without this flag add_torrent returns the existing torrent's handle and reports no error.
    params.flags |= lt::torrent_flags::duplicate_is_error;
    const bool preview = bool(params.flags & lt::torrent_flags::upload_mode);

    // A torrent file brings its own name. A magnet link has at most a display name, so one without
    // it shows the placeholder.
    std::string name = params.ti ? params.ti->name() : params.name;
    name = name.empty() ? std::string(kRetrievingName) : repairUTF8(name);

    lt::error_code ec;
    applyNetworkToParams(params);
    lt::torrent_handle handle = _session->add_torrent(params, ec);
    if (ec) {
        // The duplicate check passed, so this file was written by this call. A magnet link wrote
        // none.
        if (torrentData)
            std::remove(pathForID(id, "torrent").c_str());
        return failValue(error, engineError(EngineErrorCode::AddRefused, ec.message()));
    }

    // "paused" records what the user asked for, not the session's state: with start true and the
    // queue on, the handle is paused but the record says false.
    nlohmann::json record = {{"id", id},
                             {"name", name},
                             {"savePath", destination},
                             {"paused", !start},
                             {"addedAt", secondsSince1970()}};
    if (magnet)
        record["magnet"] = *magnet;
    if (preview)
        record["preview"] = true;
    if (const auto device = folderDevice(destination))
        record["folderDevice"] = *device;
    NewRecord entry{id, std::move(record), handle, trackerHostsOf(params)};
    entry.trackersLeftOut = trackersLeftOut;
    if (!commitNewRecord(std::move(entry), error))
        return std::nullopt;
    // Reached only once the record is committed, so a failed commit leaves no id waiting in the
    // queue. Balancing at once lets a free slot be used without delay.
    if (start && _queue.on()) {
        _queue.enqueue(id); // paused by the queue until it has a slot
        balanceQueue();
    }
    return id;
}
