// libtorrent's alerts and the engine's resume data.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <limits>

using namespace kelvor::engine;


void KLVTorrentEngine::adoptHandle(const std::string& torrentID, const lt::torrent_handle& handle,
                                   std::vector<std::string> trackerHosts)
{
    _handles[torrentID] = handle;
    _libraryShapeChanged = true;
    _trackerHosts[torrentID] = std::move(trackerHosts);
    _idsByHandle[handle] = torrentID;
    // Seen afresh: what the queue knew of an earlier transfer under this id is not this one's.
    _queue.forgetState(torrentID);
}

void KLVTorrentEngine::dropHandle(const std::string& torrentID)
{
    const auto live = _handles.find(torrentID);
    if (live == _handles.end())
        return;
    _idsByHandle.erase(live->second);
    _handles.erase(live);
    _libraryShapeChanged = true;
    _trackerHosts.erase(torrentID);
    _queue.forgetState(torrentID);
}

std::optional<std::string> KLVTorrentEngine::keyForHandle(const lt::torrent_handle& handle) const
{
    const auto found = _idsByHandle.find(handle);
    if (found == _idsByHandle.end())
        return std::nullopt;
    return found->second;
}

void KLVTorrentEngine::drainAlerts()
{
    if (!_session)
        return;
    std::vector<lt::alert*> alerts;
    _session->pop_alerts(&alerts);

    // Resume data of this drain, written together: one sync for many files instead of one each.
    // A later answer for the same transfer replaces an earlier one.
    std::map<std::string, std::string> fresh;
    // libtorrent posts one DHT statistics alert per DHT node (one per listen socket): the count is
    // the sum over those of this drain.
    std::optional<std::int64_t> dhtNodes;
    bool dropped = false;

    const auto onResumeData = [&](const lt::save_resume_data_alert& saved) {
        const auto id = keyForHandle(saved.handle);
        if (!id || !_book.records().count(*id))
            return; // removed meanwhile: no file for it
        _resume.answered(*id);
        const std::vector<char> bytes = lt::write_resume_data_buf(saved.params);
        fresh[*id] = std::string(bytes.begin(), bytes.end());
    };
    const auto onResumeDataFailed = [&](const lt::save_resume_data_failed_alert& failed) {
        const auto id = keyForHandle(failed.handle);
        if (!id)
            return;
        _resume.answered(*id);
        // Nothing changed since the last save: the file on disk is current.
        if (!_book.records().count(*id) || failed.error == lt::errors::resume_data_not_modified)
            return;
        const std::string text = "Unable to save transfer progress: " + repairUTF8(failed.error.message());
        _resume.noteSaveFailure(text);
        _sessionError = text;
    };
    const auto onDHTStats = [&](const lt::dht_stats_alert& stats) {
        std::int64_t nodes = 0;
        for (const lt::dht_routing_bucket& bucket : stats.routing_table)
            nodes += bucket.num_nodes;
        dhtNodes = dhtNodes.value_or(0) + nodes;
    };
    const auto onListenFailed = [&](const lt::listen_failed_alert& listen) {
        if (_session->is_listening())
            return; // another interface or address family still listens
        _listenFailure = repairUTF8(listen.error.message());
        _sessionError = "Incoming connections are unavailable: " + repairUTF8(listen.error.message());
    };
    const auto onMetadata = [&](const lt::metadata_received_alert& metadata) {
        const auto id = keyForHandle(metadata.handle);
        if (!id)
            return;
        wantEveryFileIfNoneWanted(*id);
        putFileEdgesFirst(*id);
        touchTransfer(*id);
        _resume.request(*id, metadata.handle, lt::torrent_handle::save_info_dict);
    };

    const auto onMoved = [&](const lt::storage_moved_alert& moved) {
        if (const auto id = keyForHandle(moved.handle)) {
            finishMove(*id, repairUTF8(moved.storage_path()), {});
            touchTransfer(*id);
        }
    };
    const auto onMoveFailed = [&](const lt::storage_moved_failed_alert& failed) {
        if (const auto id = keyForHandle(failed.handle)) {
            const bool taken = failed.error == boost::system::errc::file_exists;
            std::string reason = taken ? std::string("a file or folder of the same name is already there")
                                       : repairUTF8(failed.error.message());
            // What is there under the same name is someone else's, never the move's debris.
            if (!taken)
                removeFailedMoveCopies(*id);
            finishMove(*id, std::nullopt, reason);
            touchTransfer(*id);
        }
    };

    for (lt::alert* alert : alerts) {
        switch (alert->type()) {
        case lt::save_resume_data_alert::alert_type:
            onResumeData(*lt::alert_cast<lt::save_resume_data_alert>(alert));
            break;
        case lt::save_resume_data_failed_alert::alert_type:
            onResumeDataFailed(*lt::alert_cast<lt::save_resume_data_failed_alert>(alert));
            break;
        case lt::dht_stats_alert::alert_type:
            onDHTStats(*lt::alert_cast<lt::dht_stats_alert>(alert));
            break;
        case lt::peer_blocked_alert::alert_type:
            ++_blockedPeers;
            break;
        case lt::listen_failed_alert::alert_type:
            onListenFailed(*lt::alert_cast<lt::listen_failed_alert>(alert));
            break;
        case lt::metadata_received_alert::alert_type:
            onMetadata(*lt::alert_cast<lt::metadata_received_alert>(alert));
            break;
        case lt::storage_moved_alert::alert_type:
            onMoved(*lt::alert_cast<lt::storage_moved_alert>(alert));
            break;
        case lt::storage_moved_failed_alert::alert_type:
            onMoveFailed(*lt::alert_cast<lt::storage_moved_failed_alert>(alert));
            break;
        case lt::alerts_dropped_alert::alert_type:
            dropped = true;
            break;
        case lt::state_update_alert::alert_type: {
            auto& statuses = lt::alert_cast<lt::state_update_alert>(alert)->status;
            _updatedStatuses.insert(_updatedStatuses.end(), std::make_move_iterator(statuses.begin()),
                                    std::make_move_iterator(statuses.end()));
            _stateUpdateArrived = true;
            break;
        }
        default:
            break; // everything else shows in the next snapshot's status, if at all
        }
    }
    if (dropped)
        _resume.askUnansweredAgain();
    writeResumeFiles(std::move(fresh));
    _resume.sendQueued();
    if (dhtNodes) {
        _dhtNodes = static_cast<std::int32_t>(
            std::min<std::int64_t>(*dhtNodes, std::numeric_limits<std::int32_t>::max()));
    }
}

void KLVTorrentEngine::writeResumeFiles(std::map<std::string, std::string> fresh)
{
    const ResumeSaver::Written written =
        _resume.write(std::move(fresh), [this](const std::string& id) { return _book.records().count(id) > 0; });
    if (written.failure) {
        // Set again at every failed retry; the store shows a lasting error once.
        _sessionError = written.failure;
    } else if (written.cleared && _sessionError == written.cleared) {
        // Every file is written now: the error no longer holds.
        _sessionError.reset();
    }
    if (written.unsynced)
        warnUnsynced(*written.unsynced);
}
