#include "engine/download_queue.h"

#include "engine/manifest.h"

#include <algorithm>

namespace kelvor::engine {

namespace {

double numberIn(const nlohmann::json& record, const char* key, double otherwise)
{
    const auto found = record.find(key);
    return found != record.end() && found->is_number() ? found->get<double>() : otherwise;
}

} // namespace

DownloadQueue::DownloadQueue(Records& records, const Handles& handles, const std::set<std::string>& heldForSpace,
                             Now now)
    : _records(records)
    , _handles(handles)
    , _heldForSpace(heldForSpace)
    , _now(std::move(now))
{
}

std::vector<std::string> DownloadQueue::order()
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

void DownloadQueue::noteState(const std::string& torrentID, const lt::torrent_status& status)
{
    State& state = _states[torrentID];
    state.done = static_cast<bool>(status.errc) || status.is_finished || status.is_seeding;
    state.checkingFiles = status.state == lt::torrent_status::checking_files;
    const bool running = !(status.flags & lt::torrent_flags::paused);
    if (status.total_wanted_done != state.bytesDone || !running) {
        state.bytesDone = status.total_wanted_done;
        state.lastData = _now();
    }
}

bool DownloadQueue::stalled(const std::string& torrentID) const
{
    if (_stalledLimit.count() <= 0 || _queued.count(torrentID))
        return false;
    const auto state = _states.find(torrentID);
    return state != _states.end() && state->second.bytesDone >= 0 &&
           _now() - state->second.lastData >= _stalledLimit;
}

DownloadQueue::State DownloadQueue::stateOf(const std::string& torrentID, const lt::torrent_handle& handle)
{
    if (const auto known = _states.find(torrentID); known != _states.end())
        return known->second;
    noteState(torrentID, handle.status({}));
    return _states.at(torrentID);
}

bool DownloadQueue::wantsToDownload(const std::string& torrentID, const State& state) const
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

void DownloadQueue::balance()
{
    if (_slots <= 0 && _queued.empty())
        return;
    int downloading = 0;
    for (const std::string& id : order()) {
        const auto live = _handles.find(id);
        if (live == _handles.end() || !live->second.is_valid())
            continue;
        // A transfer held for disk space takes no slot and is left to that hold; once space
        // is back and it runs again, the next balance finds it its place.
        if (_heldForSpace.count(id))
            continue;
        const lt::torrent_handle& handle = live->second;
        const bool wants = wantsToDownload(id, stateOf(id, handle));
        const bool queued = _queued.count(id) > 0;
        // Idle past the stalled limit: it runs on, but its slot goes to the next.
        if (wants && !queued && stalled(id))
            continue;
        if (wants && (_slots <= 0 || downloading < _slots)) {
            ++downloading;
            if (queued) {
                _queued.erase(id);
                // Its idle time counts from its turn, not from when it began to wait.
                _states[id].lastData = _now();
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
}

bool DownloadQueue::move(const std::string& torrentID, QueueMove how, const std::function<bool()>& save)
{
    std::vector<std::string> order = this->order();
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
    switch (how) {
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
    if (!save()) {
        for (const auto& [id, position] : remembered)
            _records[id]["queuePosition"] = position;
        return false;
    }
    return true;
}

std::map<std::string, std::int64_t> DownloadQueue::places()
{
    std::map<std::string, std::int64_t> places;
    if (_queued.empty())
        return places;
    std::int64_t place = 0;
    for (const std::string& id : order()) {
        if (_queued.count(id) > 0)
            places[id] = ++place;
    }
    return places;
}

} // namespace kelvor::engine
