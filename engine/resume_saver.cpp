#include "engine/resume_saver.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"

#include <utility>
#include <vector>

namespace kelvor::engine {

namespace {

// Resume requests unanswered at any one time, at most. Each answer is one alert; libtorrent drops
// alerts past its queue's size, and a dropped answer must be asked for again. Far below the queue
// size the engine sets, so the answers of one batch always fit beside the other alerts.
constexpr std::size_t kResumeRequestsInFlight = 500;

// Two requests for one transfer become one: it asks unconditionally unless both asked only if
// modified, and with every other flag of either.
lt::resume_data_flags_t mergedFlags(lt::resume_data_flags_t a, lt::resume_data_flags_t b)
{
    const bool onlyIfModified = (a & lt::torrent_handle::only_if_modified) && (b & lt::torrent_handle::only_if_modified);
    lt::resume_data_flags_t merged = (a | b) & ~lt::torrent_handle::only_if_modified;
    if (onlyIfModified)
        merged |= lt::torrent_handle::only_if_modified;
    return merged;
}

} // namespace

ResumeSaver::ResumeSaver(const Handles& handles, std::function<std::string(const std::string&)> resumePath)
    : _handles(handles)
    , _resumePath(std::move(resumePath))
{
}

void ResumeSaver::request(const std::string& torrentID, const lt::torrent_handle& handle,
                          lt::resume_data_flags_t flags)
{
    if (_pending.count(torrentID))
        return; // asked already; its answer is on the way
    if (const auto queued = _queued.find(torrentID); queued != _queued.end()) {
        queued->second = mergedFlags(queued->second, flags);
        return;
    }
    if (_pending.size() >= kResumeRequestsInFlight) {
        _queued.emplace(torrentID, flags);
        return;
    }
    handle.save_resume_data(flags);
    _pending.insert(torrentID);
}

void ResumeSaver::sendQueued()
{
    while (!_queued.empty() && _pending.size() < kResumeRequestsInFlight) {
        const auto next = _queued.begin();
        const std::string id = next->first;
        const lt::resume_data_flags_t flags = next->second;
        _queued.erase(next);
        const auto live = _handles.find(id);
        if (live == _handles.end() || !live->second.is_valid())
            continue;
        live->second.save_resume_data(flags);
        _pending.insert(id);
    }
}

void ResumeSaver::requestAll(lt::resume_data_flags_t flags, bool onlyChanged)
{
    for (const auto& [id, handle] : _handles) {
        if (!handle.is_valid())
            continue;
        const bool onDisk = _onDisk.count(id) && !_unwritten.count(id);
        if (onlyChanged && onDisk && !_changedSinceSave.count(id))
            continue;
        request(id, handle, onDisk ? flags | lt::torrent_handle::only_if_modified : flags);
    }
    _changedSinceSave.clear();
}

void ResumeSaver::askUnansweredAgain()
{
    // No other answer will come for a dropped one, and libtorrent has already forgotten that its
    // data changed: asked unconditionally. A duplicate answer only writes the same file twice.
    const lt::resume_data_flags_t again = lt::torrent_handle::save_info_dict | lt::torrent_handle::flush_disk_cache;
    for (const std::string& id : _pending) {
        const auto [queued, added] = _queued.emplace(id, again);
        if (!added)
            queued->second = mergedFlags(queued->second, again);
    }
    _pending.clear();
}

ResumeSaver::Written ResumeSaver::write(std::map<std::string, std::string> fresh,
                                        const std::function<bool(const std::string&)>& inLibrary)
{
    Written written;
    // What an earlier drain could not write is written again, unless newer data replaced it.
    fresh.merge(_unwritten);
    _unwritten.clear();
    std::vector<std::string> ids;
    std::vector<AtomicWrite> writes;
    for (auto& [id, bytes] : fresh) {
        if (!inLibrary(id))
            continue;
        ids.push_back(id);
        writes.push_back({_resumePath(id), std::move(bytes)});
    }
    if (writes.empty())
        return written;
    const std::vector<WriteResult> results = writeFilesAtomically(writes);
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (results[i].replaced()) {
            _onDisk.insert(ids[i]);
            if (!results[i].durable())
                written.unsynced = results[i].error;
        } else {
            _onDisk.erase(ids[i]);
            _unwritten.emplace(ids[i], std::move(writes[i].bytes));
            written.failure = stateFileWriteText(ids[i] + ".resume", results[i].error->description);
        }
    }
    if (written.failure) {
        _writeError = written.failure;
    } else if (_writeError) {
        written.cleared = std::move(_writeError);
        _writeError.reset();
    }
    return written;
}

void ResumeSaver::forget(const std::string& torrentID)
{
    _pending.erase(torrentID);
    _queued.erase(torrentID);
    _unwritten.erase(torrentID);
    _onDisk.erase(torrentID);
}

void ResumeSaver::clearRequests()
{
    _pending.clear();
    _queued.clear();
    _unwritten.clear();
}

std::optional<std::string> ResumeSaver::failureText() const
{
    if (!_unwritten.empty() && _writeError)
        return _writeError;
    if (_saveError && !_saveError->empty())
        return _saveError;
    return std::nullopt;
}

} // namespace kelvor::engine
