// libtorrent's alerts and the engine's resume data.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <limits>

#include <sys/stat.h>

using namespace kelvor::engine;

std::optional<std::string> KLVTorrentEngine::keyForHandle(const lt::torrent_handle& handle) const
{
    for (const auto& [id, candidate] : _handles) {
        if (candidate == handle)
            return id;
    }
    return std::nullopt;
}

namespace {

// Resume files of one drain, written together: one sync for all instead of one per file.
class ResumeBatch {
public:
    void add(std::string path, std::vector<char> bytes)
    {
        m_writes.push_back({std::move(path), std::string(bytes.begin(), bytes.end())});
    }

    // Writes what is queued; returns the description of the last failure, if any.
    std::optional<std::string> flush()
    {
        std::optional<std::string> failure;
        if (m_writes.empty())
            return failure;
        for (const auto& result : writeFilesAtomically(m_writes)) {
            if (result)
                failure = result->description;
        }
        m_writes.clear();
        return failure;
    }

private:
    std::vector<AtomicWrite> m_writes;
};

} // namespace

void KLVTorrentEngine::drainAlerts()
{
    if (!_session)
        return;
    std::vector<lt::alert*> alerts;
    _session->pop_alerts(&alerts);

    // A save of the whole library brings one alert per transfer: their ids come from one map
    // made for the drain rather than from a walk over every handle for each.
    std::map<lt::torrent_handle, const std::string*> idOfHandle;
    const auto keyFor = [&](const lt::torrent_handle& handle) -> std::optional<std::string> {
        if (alerts.size() < 16)
            return keyForHandle(handle);
        if (idOfHandle.empty()) {
            for (const auto& [id, candidate] : _handles)
                idOfHandle.emplace(candidate, &id);
        }
        const auto found = idOfHandle.find(handle);
        if (found == idOfHandle.end())
            return std::nullopt;
        return *found->second;
    };

    ResumeBatch batch;
    // Messages keep the order of their alerts: queued resume writes land before a later message.
    const auto flush = [&] {
        if (const auto failure = batch.flush()) {
            _resumeSaveError = *failure;
            _sessionError = *failure;
        }
    };
    // libtorrent posts one DHT statistics alert per DHT node (one per listen socket): the count is
    // the sum over those of this drain.
    std::optional<std::int64_t> dhtNodes;

    const auto onResumeData = [&](const lt::save_resume_data_alert& saved) {
        const auto id = keyFor(saved.handle);
        if (!id || !_records.count(*id))
            return; // removed meanwhile: no file for it
        _pendingResume.erase(*id);
        batch.add(pathForID(*id, "resume"), lt::write_resume_data_buf(saved.params));
    };
    const auto onResumeDataFailed = [&](const lt::save_resume_data_failed_alert& failed) {
        const auto id = keyFor(failed.handle);
        if (!id)
            return;
        _pendingResume.erase(*id);
        // Asked only if modified, and nothing was: the file on disk is current.
        if (!_records.count(*id) || failed.error == lt::errors::resume_data_not_modified)
            return;
        flush();
        const std::string text = "Unable to save transfer progress: " + repairUTF8(failed.error.message());
        _resumeSaveError = text;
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
        flush();
        _sessionError = "Incoming connections are unavailable: " + repairUTF8(listen.error.message());
    };
    const auto onMetadata = [&](const lt::metadata_received_alert& metadata) {
        const auto id = keyFor(metadata.handle);
        if (!id)
            return;
        wantEveryFileIfNoneWanted(*id);
        touchTransfer(*id);
        requestResumeSave(*id, metadata.handle, lt::torrent_handle::save_info_dict);
    };
    const auto onAlertsDropped = [&] {
        // A dropped resume alert would keep its id pending for good, blocking every later
        // request for it and making each orderly save wait out its timeout.
        _pendingResume.clear();
        _alertsDropped = true;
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
        case lt::listen_failed_alert::alert_type:
            onListenFailed(*lt::alert_cast<lt::listen_failed_alert>(alert));
            break;
        case lt::metadata_received_alert::alert_type:
            onMetadata(*lt::alert_cast<lt::metadata_received_alert>(alert));
            break;
        case lt::alerts_dropped_alert::alert_type:
            onAlertsDropped();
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
    flush();
    if (dhtNodes) {
        _dhtNodes = static_cast<std::int32_t>(
            std::min<std::int64_t>(*dhtNodes, std::numeric_limits<std::int32_t>::max()));
    }
}

void KLVTorrentEngine::requestResumeSave(const std::string& torrentID, const lt::torrent_handle& handle,
                                         lt::resume_data_flags_t flags)
{
    if (!_pendingResume.count(torrentID)) {
        handle.save_resume_data(flags);
        _pendingResume.insert(torrentID);
    }
}

void KLVTorrentEngine::requestResumeSaves()
{
    for (const auto& [id, handle] : _handles) {
        if (!handle.is_valid())
            continue;
        lt::resume_data_flags_t flags = lt::torrent_handle::flush_disk_cache | lt::torrent_handle::save_info_dict;
        // A paused transfer moves no data; what changes it (an operation, a check) marks it
        // modified in libtorrent. Rewriting a thousand unchanged files every time cost more than
        // everything else an idle library does. One with no file yet is written regardless.
        struct stat file {};
        if ((handle.flags() & lt::torrent_flags::paused) && ::stat(pathForID(id, "resume").c_str(), &file) == 0)
            flags |= lt::torrent_handle::only_if_modified;
        requestResumeSave(id, handle, flags);
    }
}
