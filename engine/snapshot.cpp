// The snapshot document: the one view the rest of the system has of the engine. Written with a
// streaming writer straight from libtorrent's answers; no document tree is built.

#include "engine/torrent_engine.h"

#include "engine/data_move.h"
#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/manifest.h"
#include "engine/transfer_json.h"

#include <libtorrent/peer_info.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <charconv>
#include <exception>

#include <unistd.h>

using namespace kelvor::engine;

namespace {

constexpr auto kSaveInterval = std::chrono::seconds(20);
constexpr auto kCountersSaveInterval = std::chrono::minutes(15);
constexpr const char* kRetrievingName = "Retrieving torrent information…";

} // namespace

void KLVTorrentEngine::periodicSave()
{
    // Only what changed: an idle library writes nothing, however large, and a seeding one only
    // its time counters, now and then.
    const bool counters = now() - _lastCountersSave >= kCountersSaveInterval;
    if (counters)
        _lastCountersSave = now();
    _resume.requestAll(lt::torrent_handle::save_info_dict, !counters);
    EngineError saveError;
    const bool manifestWritten =
        !_book.changed() && ::access(manifestPath().c_str(), F_OK) == 0 ? true : writeManifest(&saveError);
    if (!manifestWritten || !writeSessionSettings(&saveError))
        _sessionError = saveError.description;
    _lastSave = now();
    _session->post_dht_stats();
}

// Part of every poll, full or not: the library is saved on schedule, transfers whose folder came
// back rejoin the session, and slots freed since the last look go to the next in the queue.
void KLVTorrentEngine::beforeSnapshot()
{
    if (now() - _lastSave > kSaveInterval)
        periodicSave();
    followBoundInterface();
    endReconnectWindow();
    restoreReturnedFolders();
    removeTransfersPastTheirGoal();
    balanceQueue();
}

std::optional<LiveTransfer> KLVTorrentEngine::settleTransfer(const std::string& id, nlohmann::json& record,
                                                             const lt::torrent_handle& handle,
                                                             const lt::torrent_status& status, EngineError* error)
{
    bool paused = static_cast<bool>(status.flags & lt::torrent_flags::paused);
    const auto preview = record.find("preview");
    if (status.has_metadata && preview != record.end() && truthy(*preview)) {
        // The file list is here: the transfer waits, paused, for the user's choice.
        handle.pause();
        handle.unset_flags(lt::torrent_flags::upload_mode);
        record["paused"] = true;
        record.erase("preview");
        if (!writeManifest(error))
            return std::nullopt;
        paused = true;
    }
    if (!paused && pauseIfSeedingGoalMet(id, record, handle, status))
        paused = true;

    LiveTransfer live;
    live.paused = paused;
    live.figures = transferFigures(status, paused);
    if (_queue.isQueued(id) && !status.errc)
        live.figures.state = "queued";
    live.name = repairUTF8(status.name);
    if (live.name.empty()) {
        const std::string* stored = textOf(record, "name");
        live.name = stored ? *stored : kRetrievingName;
    }
    if (const std::string* stored = textOf(record, "name"); !stored || *stored != live.name) {
        record["name"] = live.name;
        _book.markChanged();
    }

    if (std::string_view(live.figures.state) == "seeding" && live.figures.uploadRate > 0 && status.num_peers >= 1) {
        std::vector<lt::peer_info> peers;
        handle.get_peer_info(peers);
        live.uploadPeers = std::count_if(peers.begin(), peers.end(),
                                         [](const lt::peer_info& p) { return p.payload_up_speed > 0; });
    }
    return live;
}

void KLVTorrentEngine::writeTransferExtras(JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                                           const lt::torrent_handle& handle, const lt::torrent_status& status,
                                           const LiveTransfer& live, const std::map<std::string, std::int64_t>& queuePlace,
                                           bool withSeedingSeconds)
{
    // Disk-related keys, kept together.
    if (_moving.count(id)) {
        writer.booleanField("moving", true);
        // Measured at the target: one stat per file, and only while a move runs.
        const std::shared_ptr<const lt::torrent_info> info = status.has_metadata ? handle.torrent_file() : nullptr;
        if (info && info->is_valid() && info->total_size() > 0) {
            const auto target = record.find("movingTo");
            if (target != record.end() && target->is_string()) {
                const double done = static_cast<double>(bytesPresent(*info, target->get<std::string>())) /
                                    static_cast<double>(info->total_size());
                writer.numberField("moveProgress", std::clamp(done, 0.0, 1.0));
            }
        }
    }
    if (_spaceHold.isHeld(id))
        writer.booleanField("heldForSpace", true);
    // Seeding goals, the transfer's own limits and its place in the queue.
    SeedingRules::writeFields(writer, record, status, live.paused, withSeedingSeconds);
    writeTransferLimits(writer, record);
    if (const auto place = queuePlace.find(id); _queue.isQueued(id) && place != queuePlace.end())
        writer.integerField("queuePlace", place->second);
    if (const auto hosts = _trackerHosts.find(id); hosts != _trackerHosts.end() && !hosts->second.empty()) {
        writer.key("trackerHosts");
        writer.beginArray();
        for (const std::string& host : hosts->second)
            writer.string(host);
        writer.endArray();
    }
}

void KLVTorrentEngine::noteDiskCandidate(std::vector<DiskCandidate>& candidates, const std::string& id,
                                         const lt::torrent_status& status, const LiveTransfer& live) const
{
    const bool downloading = std::string_view(live.figures.state) == "downloading";
    if (downloading || _spaceHold.isHeld(id))
        candidates.push_back({id, status.save_path, downloading, status.is_finished});
}

const FileListCache::Files* KLVTorrentEngine::fileListFor(const std::string& id, const lt::torrent_handle& handle,
                                                          const lt::torrent_status& status)
{
    if (!status.has_metadata)
        return nullptr;
    // A handle's torrent information never changes once it has metadata: it is asked for once,
    // not on every poll.
    if (const FileListCache::Files* files = _fileLists.find(id, handle))
        return files;
    const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
    if (!info || !info->is_valid())
        return nullptr;
    return &_fileLists.filesFor(id, handle, info);
}

void KLVTorrentEngine::writeSessionFields(JsonWriter& writer, std::int64_t downloadTotal, std::int64_t uploadTotal)
{
    const lt::settings_pack settings = _session->get_settings();
    writer.integerField("downloadRate", downloadTotal);
    writer.integerField("uploadRate", uploadTotal);
    writer.booleanField("listening", _session->is_listening());
    writeNetworkState(writer);
    writer.integerField("dhtNodes", _dhtNodes);
    writer.integerField("downloadLimit", settings.get_int(lt::settings_pack::download_rate_limit));
    writer.integerField("uploadLimit", settings.get_int(lt::settings_pack::upload_rate_limit));
    if (_sessionError && !_sessionError->empty())
        writer.textField("error", *_sessionError);
}

std::optional<std::string> KLVTorrentEngine::snapshotJSON(EngineError* error)
{
    if (!checkOpen(error))
        return std::nullopt;
    try {
        drainAlerts();
        beforeSnapshot();

        // Sorted before anything is written, so each transfer goes straight into the document.
        // Stable, over records in id order: rows with equal addedAt never swap places between polls.
        std::vector<std::pair<double, std::map<std::string, nlohmann::json>::iterator>> order;
        order.reserve(_book.records().size());
        for (auto it = _book.records().begin(); it != _book.records().end(); ++it) {
            // Not restored yet: shown once it is.
            if (awaitsRestore(it->first))
                continue;
            order.emplace_back(numberOr0(it->second, "addedAt"), it);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });

        const std::map<std::string, std::int64_t> queuePlace = _queue.places();

        std::string out;
        out.reserve(_lastSnapshotSize);
        JsonWriter writer(out);
        writer.beginObject();
        writer.key("torrents");
        writer.beginArray();
        std::int64_t downloadTotal = 0;
        std::int64_t uploadTotal = 0;
        std::vector<DiskCandidate> diskCandidates;

        for (const auto& [addedAt, entry] : order) {
            const std::string& id = entry->first;
            nlohmann::json& record = entry->second;
            const auto found = _handles.find(id);
            if (found == _handles.end()) {
                if (const auto waiting = _waitingForFolder.find(id); waiting != _waitingForFolder.end())
                    writeWaiting(writer, id, record, waiting->second);
                else
                    writePlaceholder(writer, id, record);
                continue;
            }
            const lt::torrent_handle& handle = found->second;
            if (!handle.is_valid())
                continue;
            const lt::torrent_status status = handle.status(kSnapshotStatusFlags);
            _queue.noteState(id, status);
            _resume.noteChanged(id); // a full look cannot tell what changed
            const std::optional<LiveTransfer> live = settleTransfer(id, record, handle, status, error);
            if (!live)
                return std::nullopt;
            const FileListCache::Files* files = fileListFor(id, handle, status);
            writeLiveTransfer(
                writer, id, record, status, *live,
                [&](JsonWriter& w) {
                    if (files) {
                        writeFiles(w, *files, fileProgressOf(handle, status), handle.get_file_priorities());
                        // The key after the files' value: what they describe, sent with them.
                        w.key("about");
                        w.raw(files->about);
                    } else {
                        w.beginArray();
                        w.endArray();
                    }
                },
                [&](JsonWriter& w) { writeTransferExtras(w, id, record, handle, status, *live, queuePlace); });
            noteDiskCandidate(diskCandidates, id, status, *live);

            downloadTotal += live->figures.downloadRate;
            uploadTotal += live->figures.uploadRate;
        }

        writer.endArray();
        _fileLists.keepOnly(_handles);
        // Seen in the next snapshot: this one already has its rows.
        _spaceHold.apply(diskCandidates);

        writeRestoreProgress(writer);
        writeSessionFields(writer, downloadTotal, uploadTotal);
        writer.endObject();
        _lastSnapshotSize = out.size() + out.size() / 8;
        return out;
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::Snapshot, exceptionText(e)));
    }
}
