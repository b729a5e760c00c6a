// The one way a transfer new to the library joins it, shared by adding and importing.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/tracker_limit.h"

#include <cstdio>

using namespace kelvor::engine;

namespace {

bool sameTorrent(const lt::info_hash_t& a, const lt::info_hash_t& b)
{
    return (a.has_v1() && b.has_v1() && a.v1 == b.v1) || (a.has_v2() && b.has_v2() && a.v2 == b.v2);
}

} // namespace

bool KLVTorrentEngine::alreadyInLibrary(const std::string& id, const lt::info_hash_t& hashes)
{
    if (_book.records().count(id))
        return true;
    // A hybrid torrent is known by either hash only once it is in the session.
    restoreEveryRecord();
    for (const auto& [otherID, handle] : _handles) {
        if (handle.is_valid() && sameTorrent(hashes, handle.info_hashes()))
            return true;
    }
    return false;
}

std::optional<std::string> KLVTorrentEngine::commitNewRecord(NewRecord entry, EngineError* error)
{
    const std::string& id = entry.id;
    const bool live = entry.handle.is_valid();
    const std::string name = entry.record.value("name", std::string());
    _book.records()[id] = std::move(entry.record);
    _libraryShapeChanged = true;
    if (live)
        adoptHandle(id, entry.handle, std::move(entry.trackerHosts));
    const bool batched = entry.mayBatch && _importBatch;
    if (batched) {
        _importBatch->push_back(id);
    } else if (!writeManifest(error)) {
        // Not in the library on disk, so not here either: no trace of it stays behind.
        if (live) {
            _session->remove_torrent(entry.handle);
            dropHandle(id);
        }
        _book.records().erase(id);
        _libraryShapeChanged = true;
        std::remove(pathForID(id, "resume").c_str());
        std::remove(pathForID(id, "torrent").c_str());
        return std::nullopt;
    }
    if (entry.held) {
        _waitingForFolder[id] = std::move(*entry.held);
        touchTransfer(id);
    } else if (live && !batched) {
        // The batch asks for it once its manifest write succeeds.
        _resume.request(id, entry.handle, lt::torrent_handle::save_info_dict);
    }
    if (entry.trackersLeftOut > 0)
        _sessionError = trackersLeftOutText(name, entry.trackersLeftOut);
    return id;
}
