// The download queue: with a number of download slots set, only that many transfers download at
// once; the others that want to download wait, paused by the queue (never by the record's
// "paused", which stays the user's own), and start in queue order as slots free. The order is the
// records' "queuePosition"; a record without one (new, or from an older version) goes to the end,
// in the order the transfers were added.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/manifest.h"

#include <libtorrent/torrent_status.hpp>

#include <algorithm>

using namespace kelvor::engine;

namespace {

double numberIn(const nlohmann::json& record, const char* key, double otherwise)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<double>() : otherwise;
}

} // namespace

std::vector<std::string> KLVTorrentEngine::queueOrder()
{
    std::vector<std::pair<double, std::string>> placed;
    std::vector<std::pair<double, std::string>> unplaced;
    for (const auto& [id, record] : _records) {
        const auto position = record.find("queuePosition");
        if (position != record.end() && position->is_number())
            placed.emplace_back(position->get<double>(), id);
        else
            unplaced.emplace_back(numberIn(record, "addedAt", 0), id);
    }
    std::sort(placed.begin(), placed.end());
    std::sort(unplaced.begin(), unplaced.end());
    std::vector<std::string> order;
    order.reserve(_records.size());
    for (const auto& entry : placed)
        order.push_back(entry.second);
    for (const auto& entry : unplaced)
        order.push_back(entry.second);
    if (!unplaced.empty()) {
        // Numbered once, so the order no longer depends on anything but the positions.
        for (std::size_t i = 0; i < order.size(); ++i)
            _records[order[i]]["queuePosition"] = static_cast<std::int64_t>(i);
    }
    return order;
}

void KLVTorrentEngine::noteQueueState(const std::string& torrentID, const lt::torrent_status& status)
{
    QueueState& state = _queueStates[torrentID];
    state.done = static_cast<bool>(status.errc) || status.is_finished || status.is_seeding;
    state.checkingFiles = status.state == lt::torrent_status::checking_files;
    const bool running = !(status.flags & lt::torrent_flags::paused);
    if (status.total_wanted_done != state.bytesDone || !running) {
        state.bytesDone = status.total_wanted_done;
        state.lastData = now();
    }
}

bool KLVTorrentEngine::stalled(const std::string& torrentID) const
{
    if (_stalledLimit.count() <= 0 || _queued.count(torrentID))
        return false;
    const auto state = _queueStates.find(torrentID);
    return state != _queueStates.end() && state->second.bytesDone >= 0 &&
           now() - state->second.lastData >= _stalledLimit;
}

void KLVTorrentEngine::setStalledLimit(std::chrono::seconds limit)
{
    _stalledLimit = std::max(std::chrono::seconds(0), limit);
    balanceQueue();
}

KLVTorrentEngine::QueueState KLVTorrentEngine::queueStateOf(const std::string& torrentID,
                                                            const lt::torrent_handle& handle)
{
    if (const auto known = _queueStates.find(torrentID); known != _queueStates.end())
        return known->second;
    noteQueueState(torrentID, handle.status({}));
    return _queueStates.at(torrentID);
}

bool KLVTorrentEngine::wantsToDownload(const std::string& torrentID, const QueueState& state) const
{
    const auto found = _records.find(torrentID);
    if (found == _records.end())
        return false;
    const nlohmann::json& record = found->second;
    if (const auto paused = record.find("paused"); paused != record.end() && truthy(*paused))
        return false;
    if (const auto preview = record.find("preview"); preview != record.end() && truthy(*preview))
        return false;
    if (state.done)
        return false;
    // A transfer just added is still checking its resume data: it counts, so that it waits for a
    // slot before it starts rather than after. A full check of the files does not.
    return !state.checkingFiles;
}

void KLVTorrentEngine::balanceQueue()
{
    if (_closed || (_downloadSlots <= 0 && _queued.empty()))
        return;
    try {
        int downloading = 0;
        for (const std::string& id : queueOrder()) {
            const auto live = _handles.find(id);
            if (live == _handles.end() || !live->second.is_valid())
                continue;
            // A transfer held for disk space takes no slot and is left to that hold; once space
            // is back and it runs again, the next balance finds it its place.
            if (_heldForSpace.count(id))
                continue;
            const lt::torrent_handle& handle = live->second;
            const bool wants = wantsToDownload(id, queueStateOf(id, handle));
            const bool queued = _queued.count(id) > 0;
            // Idle past the stalled limit: it runs on, but its slot goes to the next.
            if (wants && !queued && stalled(id))
                continue;
            if (wants && (_downloadSlots <= 0 || downloading < _downloadSlots)) {
                ++downloading;
                if (queued) {
                    _queued.erase(id);
                    // Its idle time counts from its turn, not from when it began to wait.
                    _queueStates[id].lastData = now();
                    handle.resume();
                }
            } else if (wants) {
                if (!queued) {
                    handle.unset_flags(lt::torrent_flags::auto_managed);
                    handle.pause();
                    _queued.insert(id);
                }
            } else if (queued) {
                // No longer waiting to download (its files were deselected, say): it runs again
                // unless the user paused it meanwhile.
                _queued.erase(id);
                const nlohmann::json& record = _records[id];
                const auto paused = record.find("paused");
                if (paused == record.end() || !truthy(*paused))
                    handle.resume();
            }
        }
    } catch (const std::exception& e) {
        _sessionError = exceptionText(e);
    }
}

void KLVTorrentEngine::setDownloadSlots(int slots)
{
    _downloadSlots = std::max(0, slots);
    balanceQueue();
}

bool KLVTorrentEngine::moveInQueue(const std::string& torrentID, QueueMove move, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        if (_records.find(torrentID) == _records.end()) {
            return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        }
        std::vector<std::string> order = queueOrder();
        // Moves count among the transfers still to download, so that each one changes the queue;
        // finished transfers keep their places around them.
        std::vector<std::size_t> slots;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const auto live = _handles.find(order[i]);
            const bool finished = live != _handles.end() && live->second.is_valid() &&
                                  (live->second.status({}).is_finished);
            if (!finished || order[i] == torrentID)
                slots.push_back(i);
        }
        std::vector<std::string> waiting;
        for (const std::size_t slot : slots)
            waiting.push_back(order[slot]);
        const auto at = std::find(waiting.begin(), waiting.end(), torrentID);
        const std::size_t index = static_cast<std::size_t>(at - waiting.begin());
        switch (move) {
        case QueueMove::up:
            if (index > 0)
                std::swap(waiting[index], waiting[index - 1]);
            break;
        case QueueMove::down:
            if (index + 1 < waiting.size())
                std::swap(waiting[index], waiting[index + 1]);
            break;
        case QueueMove::top:
            std::rotate(waiting.begin(), at, at + 1);
            break;
        case QueueMove::bottom:
            std::rotate(at, at + 1, waiting.end());
            break;
        }
        for (std::size_t k = 0; k < slots.size(); ++k)
            order[slots[k]] = waiting[k];

        std::map<std::string, nlohmann::json> remembered;
        for (std::size_t i = 0; i < order.size(); ++i) {
            nlohmann::json& record = _records[order[i]];
            remembered[order[i]] = record.value("queuePosition", nlohmann::json());
            record["queuePosition"] = static_cast<std::int64_t>(i);
        }
        if (!writeManifest(error)) {
            for (const auto& [id, position] : remembered)
                _records[id]["queuePosition"] = position;
            return false;
        }
        balanceQueue();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Queue, exceptionText(e)));
    }
}

std::map<std::string, std::int64_t> KLVTorrentEngine::queuePlaces()
{
    std::map<std::string, std::int64_t> places;
    if (_queued.empty())
        return places;
    std::int64_t place = 0;
    for (const std::string& id : queueOrder()) {
        if (_queued.count(id) > 0)
            places[id] = ++place;
    }
    return places;
}
