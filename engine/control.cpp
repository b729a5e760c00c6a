// Controlling transfers in the library: lookup, pause and resume, removal, verification, manual
// peers and the global speed limits. File choice is in file_selection.cpp.

#include "engine/torrent_engine.h"

#include "engine/data_move.h"
#include "engine/engine_internal.h"
#include "engine/transfer_operation.h"

#include <libtorrent/settings_pack.hpp>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <unistd.h>

using namespace kelvor::engine;

lt::torrent_handle KLVTorrentEngine::handleForID(const std::string& torrentID, EngineError* error)
{
    if (!checkOpen(error))
        return {};
    restoreBeforeUse(torrentID);
    touchTransfer(torrentID);
    if (const auto waiting = _waitingForFolder.find(torrentID); waiting != _waitingForFolder.end()) {
        fail(error, engineError(EngineErrorCode::Unavailable, holdText(waiting->second.hold)));
        return {};
    }
    const auto found = _handles.find(torrentID);
    if (found == _handles.end() || !found->second.is_valid()) {
        fail(error, engineError(EngineErrorCode::Unavailable,
                                "This transfer is unavailable. Remove it and add its torrent again."));
        return {};
    }
    return found->second;
}

bool KLVTorrentEngine::setPaused(bool paused, const std::string& torrentID, EngineError* error)
{
    // Before the lookup of a live transfer: one waiting for its folder has none (restoring catches
    // its own failures).
    if (checkOpen())
        restoreBeforeUse(torrentID); // it may turn out to wait for its folder
    if (checkOpen() && _waitingForFolder.count(torrentID))
        return setPausedWhileWaiting(paused, torrentID, error);
    const auto pause = [&](const lt::torrent_handle& handle, nlohmann::json& record) {
        // A failed write leaves the record exactly as it was (a restored record may hold a number).
        const nlohmann::json remembered = record;
        record["paused"] = paused;
        // Resumed after its seeding goal paused it: it seeds on (seedGoalDone stays).
        if (!paused)
            record.erase("seedGoalMet");
        if (!writeManifest(error)) {
            record = remembered;
            return false;
        }
        handle.unset_flags(lt::torrent_flags::auto_managed);
        // The user's own choice replaces a hold for space and the queue's: paused stays paused; a
        // resume takes its turn, and on a disk still nearly full is held again at the next poll.
        _spaceHold.release(torrentID);
        if (paused) {
            _queue.leave(torrentID);
            handle.pause();
        } else {
            // A transfer stopped by a disk error would otherwise stay stopped after resume().
            handle.clear_error();
            resumeInTurn(torrentID, handle);
        }
        _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
        balanceQueue();
        return true;
    };
    return onTransfer(torrentID, EngineErrorCode::Pause, error, pause);
}

void KLVTorrentEngine::resumeInTurn(const std::string& torrentID, const lt::torrent_handle& handle)
{
    // With the queue on, a paused transfer waits for the balance that follows to give it a slot:
    // resumed here and paused there again, it would announce a start and a stop for nothing.
    if (_queue.on() && (handle.flags() & lt::torrent_flags::paused)) {
        _queue.enqueue(torrentID);
        return;
    }
    _queue.leave(torrentID);
    handle.resume();
}

bool KLVTorrentEngine::setPausedWhileWaiting(bool paused, const std::string& torrentID, EngineError* error)
{
    // Resuming would download into whatever stands at the path later (an empty mount point); the
    // transfer stays waiting and the user is told why. Pausing is the user's choice for when the
    // folder is back, so it is kept.
    if (!paused)
        return fail(error, engineError(EngineErrorCode::Pause, stillHeldText(_waitingForFolder.at(torrentID).hold)));
    const auto found = _book.records().find(torrentID);
    if (found == _book.records().end())
        return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
    nlohmann::json& record = found->second;
    const nlohmann::json remembered = record;
    record["paused"] = true;
    if (!writeManifest(error)) {
        record = remembered;
        return false;
    }
    return true;
}

bool KLVTorrentEngine::setUnrestoredPaused(bool paused, EngineError* error)
{
    if (!checkOpen(error))
        return false;
    if (_restoring.empty())
        return true;
    std::map<std::string, nlohmann::json> remembered; // null: the record had no value
    for (const std::string& id : _restoring.waiting()) {
        const auto found = _book.records().find(id);
        if (found == _book.records().end())
            continue;
        remembered[id] = found->second.contains("paused") ? found->second["paused"] : nlohmann::json();
        found->second["paused"] = paused;
    }
    if (writeManifest(error))
        return true;
    for (const auto& [id, value] : remembered) {
        nlohmann::json& record = _book.records().at(id);
        if (value.is_null())
            record.erase("paused");
        else
            record["paused"] = value;
    }
    return false;
}

std::vector<std::string> KLVTorrentEngine::setPaused(bool paused, const std::vector<std::string>& torrentIDs,
                                                    EngineError* error)
{
    if (!checkOpen(error))
        return torrentIDs;
    struct Change {
        const std::string* id;
        lt::torrent_handle handle;
        nlohmann::json* record;
        nlohmann::json remembered; // null when the record had no value
    };
    std::vector<std::string> failed;
    std::vector<Change> changes;
    changes.reserve(torrentIDs.size());
    for (const std::string& id : torrentIDs) {
        restoreBeforeUse(id);
        const auto found = _book.records().find(id);
        // A transfer waiting for its folder keeps the pause as its choice for when the folder is
        // back, and cannot be resumed (it would fill whatever stands at the path now).
        if (found != _book.records().end() && _waitingForFolder.count(id)) {
            if (!paused) {
                failed.push_back(id);
                fail(error, engineError(EngineErrorCode::Pause, stillHeldText(_waitingForFolder.at(id).hold)));
                continue;
            }
            changes.push_back({&id, {}, &found->second,
                               found->second.contains("paused") ? found->second["paused"] : nlohmann::json()});
            found->second["paused"] = true;
            continue;
        }
        EngineError unavailable;
        const lt::torrent_handle handle = handleForID(id, &unavailable);
        if (!handle.is_valid() || found == _book.records().end()) {
            failed.push_back(id);
            fail(error,
                 found == _book.records().end() ? engineError(EngineErrorCode::Unavailable, kNotInLibraryText) : unavailable);
            continue;
        }
        nlohmann::json& record = found->second;
        changes.push_back({&id, handle, &record, record.contains("paused") ? record["paused"] : nlohmann::json()});
        record["paused"] = paused;
    }
    if (changes.empty())
        return failed;
    // One manifest write for all: each transfer's own write made pausing a large library take
    // seconds, during which nothing else ran.
    if (!writeManifest(error)) {
        for (Change& change : changes) {
            if (change.remembered.is_null())
                change.record->erase("paused");
            else
                (*change.record)["paused"] = std::move(change.remembered);
        }
        return torrentIDs;
    }
    for (const Change& change : changes) {
        if (!change.handle.is_valid())
            continue; // waiting for its folder: the record is all there is
        try {
            change.handle.unset_flags(lt::torrent_flags::auto_managed);
            _spaceHold.release(*change.id);
            if (paused) {
                _queue.leave(*change.id);
                change.handle.pause();
            } else {
                change.handle.clear_error();
                resumeInTurn(*change.id, change.handle);
            }
            _resume.request(*change.id, change.handle, lt::torrent_handle::save_info_dict);
        } catch (const std::exception& e) {
            failed.push_back(*change.id);
            fail(error, engineError(EngineErrorCode::Pause, exceptionText(e)));
        }
    }
    // Those with a slot start now; the rest never started, so no tracker hears of them.
    balanceQueue();
    return failed;
}

bool KLVTorrentEngine::downloadAgain(const std::string& torrentID, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        restoreBeforeUse(torrentID);
        const auto record = _book.records().find(torrentID);
        if (record == _book.records().end())
            return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        const auto waiting = _waitingForFolder.find(torrentID);
        if (waiting == _waitingForFolder.end())
            return true; // in the session already: it downloads what it lacks
        if (waiting->second.hold == FolderHold::Missing)
            return fail(error, engineError(EngineErrorCode::Pause, kFolderStillMissingText));
        const nlohmann::json remembered = record->second;
        record->second["paused"] = false;
        if (!writeManifest(error)) {
            record->second = remembered;
            return false;
        }
        restoreRecord(record->second, false);
        const auto live = _handles.find(torrentID);
        if (live == _handles.end() || !live->second.is_valid()) {
            const auto restoreError = record->second.find("restoreError");
            return fail(error, engineError(EngineErrorCode::Pause,
                                           restoreError != record->second.end() && restoreError->is_string()
                                               ? restoreError->get<std::string>()
                                               : std::string("This transfer could not be restored.")));
        }
        // The resume data speaks of files that are not there (or of another drive's): whatever is
        // found is checked, and only the rest is fetched.
        live->second.force_recheck();
        _resume.request(torrentID, live->second, lt::torrent_handle::save_info_dict);
        _book.markChanged();
        touchTransfer(torrentID);
        balanceQueue();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Pause, exceptionText(e)));
    }
}

bool KLVTorrentEngine::useDataAt(const std::string& folder, const std::string& torrentID, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        restoreBeforeUse(torrentID);
        const auto record = _book.records().find(torrentID);
        if (record == _book.records().end())
            return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        const auto waiting = _waitingForFolder.find(torrentID);
        if (waiting == _waitingForFolder.end()) {
            return fail(error, engineError(EngineErrorCode::Move,
                                           "This transfer’s files are where it expects them. Use Move Data to move them."));
        }
        if (folder.empty() || folder.front() != '/' || !folderExists(folder))
            return fail(error, engineError(EngineErrorCode::Move, "Choose the folder that holds the data."));
        const std::string target = standardizePath(folder);
        const WaitingTransfer& held = waiting->second;
        // Checked against what the transfer had, so that a wrong folder never becomes the one
        // it downloads into.
        const std::int64_t present = held.info && held.info->is_valid() ? bytesPresent(*held.info, target) : 0;
        if (present <= 0 || present < held.completedBytes) {
            return fail(error, engineError(EngineErrorCode::Move,
                                           target + " holds less of this transfer’s data than it had. Choose the "
                                                    "folder its files were moved to."));
        }
        const nlohmann::json remembered = record->second;
        record->second["savePath"] = target;
        record->second.erase("folderDevice");
        if (!writeManifest(error)) {
            record->second = remembered;
            return false;
        }
        _waitingForFolder.erase(waiting);
        restoreRecord(record->second, false);
        const auto live = _handles.find(torrentID);
        if (live == _handles.end() || !live->second.is_valid())
            return true; // its restore error shows in its row
        live->second.force_recheck();
        _resume.request(torrentID, live->second, lt::torrent_handle::save_info_dict);
        touchTransfer(torrentID);
        balanceQueue();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Move, exceptionText(e)));
    }
}

bool KLVTorrentEngine::removeTorrent(const std::string& torrentID, EngineError* error)
{
    return removeTorrent(torrentID, false, error);
}

bool KLVTorrentEngine::removeTorrent(const std::string& torrentID, bool deleteData, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        // Restored first, so that it leaves the session the way any other transfer does.
        restoreBeforeUse(torrentID);
        const auto found = _book.records().find(torrentID);
        if (found == _book.records().end()) {
            return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        }
        nlohmann::json record = std::move(found->second);
        _book.records().erase(found);
        _libraryShapeChanged = true;
        if (!writeManifest(error)) {
            _book.records()[torrentID] = std::move(record);
            return false;
        }
        if (const auto live = _handles.find(torrentID); live != _handles.end()) {
            // Without deleteData the downloaded data stays in the download folder.
            if (live->second.is_valid())
                _session->remove_torrent(live->second, deleteData ? lt::session::delete_files : lt::remove_flags_t{});
            dropHandle(torrentID);
        }
        _waitingForFolder.erase(torrentID);
        _moving.erase(torrentID);
        _spaceHold.release(torrentID);
        _resume.forget(torrentID);
        _queue.leave(torrentID);
        ::unlink(pathForID(torrentID, "resume").c_str());
        ::unlink(pathForID(torrentID, "torrent").c_str());
        balanceQueue();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Remove, exceptionText(e)));
    }
}

bool KLVTorrentEngine::recheckTorrent(const std::string& torrentID, EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::Recheck, error, [](const lt::torrent_handle& handle) {
        handle.force_recheck();
        return true;
    });
}

bool KLVTorrentEngine::connectPeerHost(const std::string& host, int port,
                                       const std::string& torrentID, EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::Peer, error, [&](const lt::torrent_handle& handle) {
        // make_address parses numbers only; it never asks a name server.
        boost::system::error_code ec;
        const boost::asio::ip::address address = boost::asio::ip::make_address(host, ec);
        if (ec || port < 1 || port > 65535) {
            return fail(error, engineError(EngineErrorCode::Peer,
                                           "Enter a numeric peer address and a port between 1 and 65535."));
        }
        handle.connect_peer(boost::asio::ip::tcp::endpoint(address, static_cast<unsigned short>(port)));
        return true;
    });
}

bool KLVTorrentEngine::setDownloadLimit(std::int64_t download, std::int64_t upload, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        constexpr std::int64_t maximum = 2'147'483'647;
        if (download < 0 || download > maximum || upload < 0 || upload > maximum) {
            return fail(error, engineError(EngineErrorCode::SpeedLimit,
                                           "Speed limits must be between zero and 2,147,483,647 bytes per second."));
        }
        // The store sets its limits at every start: when session.dat already holds them there is
        // nothing to write, so a start on a full or read-only disk needs no write here.
        const lt::settings_pack current = _session->get_settings();
        if (current.get_int(lt::settings_pack::download_rate_limit) == download &&
            current.get_int(lt::settings_pack::upload_rate_limit) == upload)
            return true;
        lt::settings_pack pack;
        pack.set_int(lt::settings_pack::download_rate_limit, static_cast<int>(download));
        pack.set_int(lt::settings_pack::upload_rate_limit, static_cast<int>(upload));
        _session->apply_settings(std::move(pack));
        // The limits are in force either way; a failed write also stays visible in the snapshot,
        // since they will be lost at the next start.
        EngineError failure;
        if (writeSessionSettings(&failure))
            return true;
        _sessionError = failure.description;
        return fail(error, std::move(failure));
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::SpeedLimit, exceptionText(e)));
    }
}

void KLVTorrentEngine::balanceQueue()
{
    if (_closed)
        return;
    try {
        _queue.balance();
    } catch (const std::exception& e) {
        _sessionError = exceptionText(e);
    }
}

void KLVTorrentEngine::setDownloadSlots(int slots)
{
    _queue.setSlots(slots);
    balanceQueue();
}

void KLVTorrentEngine::setStalledLimit(std::chrono::seconds limit)
{
    _queue.setStalledLimit(limit);
    balanceQueue();
}

bool KLVTorrentEngine::moveInQueue(const std::string& torrentID, QueueMove move, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        if (_book.records().find(torrentID) == _book.records().end())
            return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        if (!_queue.move(torrentID, move, [&] { return writeManifest(error); }))
            return false;
        balanceQueue();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Queue, exceptionText(e)));
    }
}
