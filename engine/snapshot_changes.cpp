// The changes document: what the snapshot would say that it did not say at the last call. An idle
// library costs next to nothing here: a transfer is looked at only when libtorrent reports it
// changed, when it is running, when an operation touched it or when it is new to the consumer.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/transfer_json.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>
#include <string_view>

using namespace kelvor::engine;

namespace {

// How long a poll waits for libtorrent's list of changed transfers, which is posted at once.
constexpr auto kStateUpdateWait = std::chrono::milliseconds(250);
// Operations take effect on libtorrent's thread a moment later (file priorities through its disk
// thread): a touched transfer is looked at on this many polls.
constexpr int kPollsAfterTouch = 3;

// Looked at on every poll. A seed with nobody connected and nothing flowing changes only in what
// libtorrent reports (a state update) or the engine does itself, so it costs nothing while quiet;
// the seconds it has seeded move on without being news.
bool isActive(const LiveTransfer& live, const lt::torrent_status& status)
{
    const std::string_view state = live.figures.state;
    const bool quietState = state == "paused" || state == "error" || state == "seeding";
    return !quietState || live.figures.downloadRate != 0 || live.figures.uploadRate != 0 || status.num_peers != 0;
}

} // namespace

void KLVTorrentEngine::restartSnapshotChanges()
{
    _sent.clear();
    _activeSent.clear();
}

void KLVTorrentEngine::setShownTransfers(const std::set<std::string>& torrentIDs)
{
    // A transfer newly shown has its file list written once with today's progress.
    for (const std::string& id : torrentIDs) {
        if (!_shown.count(id))
            touchTransfer(id);
    }
    _shown = torrentIDs;
}

void KLVTorrentEngine::touchSeedsWhoseTimeIsUp()
{
    _seeding.takeDueSeeds(now(), [this](const std::string& id) { touchTransfer(id); });
}

void KLVTorrentEngine::touchTransfer(const std::string& torrentID)
{
    _touched[torrentID] = kPollsAfterTouch;
    _resume.noteChanged(torrentID);
}

void KLVTorrentEngine::collectStateUpdates()
{
    _stateUpdateArrived = false;
    _session->post_torrent_updates(kSnapshotStatusFlags);
    const auto deadline = std::chrono::steady_clock::now() + kStateUpdateWait;
    for (;;) {
        drainAlerts();
        if (_stateUpdateArrived)
            return;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return;
        _session->wait_for_alert(left);
    }
}

std::optional<std::string> KLVTorrentEngine::snapshotChangesJSON(EngineError* error)
{
    if (!checkOpen(error))
        return std::nullopt;
    try {
        collectStateUpdates();

        std::map<std::string, lt::torrent_status> updated;
        for (lt::torrent_status& status : _updatedStatuses) {
            if (const auto found = _idsByHandle.find(status.handle); found != _idsByHandle.end())
                updated.insert_or_assign(found->second, std::move(status));
        }
        _updatedStatuses.clear();
        // Before the queue is balanced: a transfer that finished since the last poll frees its
        // slot in this one.
        for (const auto& [id, status] : updated)
            _queue.noteState(id, status);
        beforeSnapshot();
        touchSeedsWhoseTimeIsUp();
        const bool lookAtEvery = std::exchange(_lookAtEveryTransfer, false);

        // With nothing sent yet, every transfer is written: the consumer may drop any other it has.
        const bool complete = _sent.empty();
        const std::map<std::string, std::int64_t> queuePlace =
            !_queue.anyQueued() ? std::map<std::string, std::int64_t>() : _queue.places();
        std::vector<DiskCandidate> diskCandidates;
        std::string out;
        JsonWriter writer(out);
        writer.beginObject();
        writer.booleanField("complete", complete);
        writer.key("torrents");
        writer.beginArray();
        std::vector<std::string> gone;
        std::string object;

        // Records, what was sent, handles and touched ids are all maps by id: one walk in step
        // finds each transfer's entries without a lookup per map.
        const auto at = [](auto& map, auto& it, const std::string& id) {
            while (it != map.end() && it->first < id)
                ++it;
            return it != map.end() && it->first == id ? it : map.end();
        };
        auto sentAt = _sent.begin(); // the full walk's place in _sent
        // Looks at one transfer and writes it when it reads differently; false when the engine failed.
        const auto visit = [&](const std::string& id, nlohmann::json& record, std::map<std::string, SentTransfer>::iterator sent,
                               std::map<std::string, lt::torrent_handle>::iterator found, bool touchedByOperation) -> bool {
            const bool seen = sent != _sent.end();
            const bool live = found != _handles.end();
            if (live && !found->second.is_valid()) {
                // The full snapshot leaves such a transfer out; so does its consumer from now on.
                if (seen) {
                    gone.push_back(id);
                    _activeSent.erase(id);
                    sentAt = _sent.erase(sent);
                }
                return true;
            }
            // Held for space, moving or queued: what the engine itself changes there (the hold's
            // end, the move's progress, a place in the queue) is no libtorrent state update.
            const bool watched = _spaceHold.isHeld(id) ||
                                 (!_moving.empty() && _moving.count(id)) || _queue.isQueued(id);
            const bool touched = watched || lookAtEvery || touchedByOperation;
            const auto update = updated.find(id);
            if (seen && sent->second.live == live && !touched && update == updated.end() && !sent->second.active)
                return true;

            object.clear();
            JsonWriter one(object);
            SentTransfer next;
            next.live = live;
            if (!live) {
                if (const auto waiting = _waitingForFolder.find(id); waiting != _waitingForFolder.end())
                    writeWaiting(one, id, record, waiting->second);
                else
                    writePlaceholder(one, id, record);
                _activeSent.erase(id);
                if (seen && sent->second.fields == object) {
                    sent->second.active = false;
                    return true;
                }
                writer.raw(object);
                next.fields = object;
                _sent.insert_or_assign(id, std::move(next));
                return true;
            }

            const lt::torrent_handle& handle = found->second;
            const lt::torrent_status status =
                update != updated.end() ? update->second : handle.status(kSnapshotStatusFlags);
            _queue.noteState(id, status);
            const std::optional<LiveTransfer> transfer = settleTransfer(id, record, handle, status, error);
            if (!transfer)
                return false;
            const FileListCache::Files* files = fileListFor(id, handle, status);
            writeLiveTransfer(one, id, record, status, *transfer, {}, [&](JsonWriter& w) {
                writeTransferExtras(w, id, record, handle, status, *transfer, queuePlace, false);
            });
            noteDiskCandidate(diskCandidates, id, status, *transfer);

            next.active = isActive(*transfer, status);
            if (next.active)
                _activeSent.insert(id);
            else
                _activeSent.erase(id);
            next.downloadRate = transfer->figures.downloadRate;
            next.uploadRate = transfer->figures.uploadRate;
            next.totalDone = status.total_done;
            next.filesHandle = handle;
            next.filesInfo = files ? files->info : nullptr;
            // File progress moves with the verified bytes, file choices only by operations: only
            // then is the list written again (progress only for a shown transfer), and sent only
            // when it reads differently.
            const bool progressShown = _shown.count(id) != 0;
            const bool filesMayDiffer = !seen || touched || (progressShown && sent->second.totalDone != next.totalDone) ||
                                        sent->second.filesInfo != next.filesInfo ||
                                        !(sent->second.filesHandle == handle);
            std::string filesText;
            if (filesMayDiffer) {
                if (files) {
                    JsonWriter filesWriter(filesText);
                    writeFiles(filesWriter, *files, fileProgressOf(handle, status),
                               handle.get_file_priorities());
                } else {
                    filesText = "[]";
                }
                next.filesHash = std::hash<std::string_view>()(filesText);
            } else {
                next.filesHash = sent->second.filesHash;
            }
            const bool filesChanged = !seen || next.filesHash != sent->second.filesHash;
            const bool fieldsChanged = !seen || sent->second.fields != object;
            if (!fieldsChanged && !filesChanged) {
                sent->second = std::move(next);
                sent->second.fields = object;
                return true;
            }

            // Changed in what it shows: its resume data is saved with the next periodic save.
            // (libtorrent reports every transfer again once its resume data was taken, which
            // is no change of its own; a transfer new to the consumer is as its file says.)
            if (seen)
                _resume.noteChanged(id);
            std::string& target = writer.rawValue();
            target.append(object, 0, object.size() - 1);   // up to the closing brace
            target += ",\"seedingSeconds\":";
            target += std::to_string(status.seeding_duration.count());
            if (filesChanged) {
                target += ",\"files\":";
                target += filesText;
                if (files) {
                    target += ",\"about\":";
                    target += files->about;
                }
            }
            target += '}';
            next.fields = object;
            _sent.insert_or_assign(id, std::move(next));
            return true;
        };

        // The whole library is walked when it may hold a transfer the consumer has not seen or
        // still has one it removed: a transfer added, removed, restored or given a new handle.
        // Otherwise only the transfers that can have changed are looked at, so that a quiet
        // library of thousands costs nothing per poll.
        const bool shapeChanged = std::exchange(_libraryShapeChanged, false) || _restoring.left() != _unrestoredAtLastPoll;
        _unrestoredAtLastPoll = _restoring.left();
        const bool walkAll = complete || lookAtEvery || shapeChanged;
        if (walkAll) {
            // Records, what was sent, handles and touched ids are all maps by id: one walk in step
            // finds each transfer's entries without a lookup per map.
            const auto at = [](auto& map, auto& it, const std::string& id) {
                while (it != map.end() && it->first < id)
                    ++it;
                return it != map.end() && it->first == id ? it : map.end();
            };
            auto handleAt = _handles.begin();
            auto touchedAt = _touched.begin();
            for (auto& [id, record] : _book.records()) {
                if (awaitsRestore(id))
                    continue; // new to the consumer once restored
                const auto sent = at(_sent, sentAt, id);
                const auto found = at(_handles, handleAt, id);
                if (!visit(id, record, sent, found, at(_touched, touchedAt, id) != _touched.end()))
                    return std::nullopt;
            }
        } else {
            std::vector<std::string> candidates;
            candidates.reserve(updated.size() + _touched.size() + _activeSent.size() + _spaceHold.held().size() +
                               _moving.size() + _queue.queued().size());
            for (const auto& [id, status] : updated)
                candidates.push_back(id);
            for (const auto& [id, polls] : _touched)
                candidates.push_back(id);
            candidates.insert(candidates.end(), _activeSent.begin(), _activeSent.end());
            candidates.insert(candidates.end(), _spaceHold.held().begin(), _spaceHold.held().end());
            candidates.insert(candidates.end(), _moving.begin(), _moving.end());
            candidates.insert(candidates.end(), _queue.queued().begin(), _queue.queued().end());
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (const std::string& id : candidates) {
                const auto record = _book.records().find(id);
                if (record == _book.records().end() || awaitsRestore(id))
                    continue;
                if (!visit(id, record->second, _sent.find(id), _handles.find(id), _touched.count(id) != 0))
                    return std::nullopt;
            }
        }
        writer.endArray();

        writer.key("removed");
        writer.beginArray();
        for (const std::string& id : gone)
            writer.string(id);
        std::int64_t downloadTotal = 0;
        std::int64_t uploadTotal = 0;
        if (walkAll) {
            auto recordAt = _book.records().cbegin();
            for (auto it = _sent.begin(); it != _sent.end();) {
                while (recordAt != _book.records().cend() && recordAt->first < it->first)
                    ++recordAt;
                if (recordAt == _book.records().cend() || recordAt->first != it->first) {
                    writer.string(it->first);
                    _activeSent.erase(it->first);
                    it = _sent.erase(it);
                    continue;
                }
                ++it;
            }
        }
        // Only a transfer that is active moves data.
        for (const std::string& id : _activeSent) {
            if (const auto sent = _sent.find(id); sent != _sent.end()) {
                downloadTotal += sent->second.downloadRate;
                uploadTotal += sent->second.uploadRate;
            }
        }
        writer.endArray();

        for (auto it = _touched.begin(); it != _touched.end();)
            it = --it->second > 0 ? std::next(it) : _touched.erase(it);
        if (walkAll)
            _fileLists.keepOnly(_handles);
        // Seen in the next document: this one already has its rows.
        _spaceHold.apply(diskCandidates);

        writeRestoreProgress(writer);
        writeSessionFields(writer, downloadTotal, uploadTotal);
        writer.endObject();
        return out;
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::Snapshot, exceptionText(e)));
    }
}
