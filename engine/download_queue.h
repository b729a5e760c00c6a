#pragma once

// The download queue: with a number of download slots set, only that many transfers download at
// once; the others that want to download wait, paused by the queue (never by the record's
// "paused", which stays the user's own), and start in queue order as slots free. The order is the
// records' "queuePosition"; a record without one (new, or from an older version) goes to the end,
// in the order the transfers were added.

#include <libtorrent/torrent_handle.hpp>
#include <libtorrent/torrent_status.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvor::engine {

enum class QueueMove { up, down, top, bottom };

class DownloadQueue {
public:
    using Records = std::map<std::string, nlohmann::json>;
    using Handles = std::map<std::string, lt::torrent_handle>;
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    // The engine's records (whose "queuePosition" the queue keeps), its live transfers, the
    // transfers held for disk space (which take no slot) and its clock.
    DownloadQueue(Records& records, const Handles& handles, const std::set<std::string>& heldForSpace, Now now);

    // At most `slots` transfers download at once; 0: any number, no queue.
    void setSlots(int count) { _slots = std::max(0, count); }
    bool on() const { return _slots > 0; }
    // A downloading transfer that has received no data for this long gives up its slot to the
    // next in the queue and keeps running beside it (zero: never).
    void setStalledLimit(std::chrono::seconds limit) { _stalledLimit = std::max(std::chrono::seconds(0), limit); }

    // Paused by the queue, waiting for a slot.
    bool isQueued(const std::string& torrentID) const { return !_queued.empty() && _queued.count(torrentID) > 0; }
    bool anyQueued() const { return !_queued.empty(); }
    const std::set<std::string>& queued() const { return _queued; }
    void enqueue(const std::string& torrentID) { _queued.insert(torrentID); }
    void leave(const std::string& torrentID) { _queued.erase(torrentID); }

    // What the queue needs of a transfer's libtorrent state, kept from the statuses the snapshots
    // fetch anyway, so that balancing the queue every poll asks libtorrent nothing.
    void noteState(const std::string& torrentID, const lt::torrent_status& status);
    // Seen afresh (a new handle, or none): what was known of it is not the current transfer's.
    void forgetState(const std::string& torrentID) { _states.erase(torrentID); }

    // Every record's id in queue order, numbering records that have no place yet.
    std::vector<std::string> order();
    // Pauses and resumes transfers to keep to the slots. May throw libtorrent's errors.
    void balance();
    // Moves the transfer among those still to download and numbers every record again; `save`
    // makes that last, and when it fails every position is as it was and false returned.
    bool move(const std::string& torrentID, QueueMove how, const std::function<bool()>& save);
    // The queued transfers' places among themselves, 1 for the next.
    std::map<std::string, std::int64_t> places();

private:
    struct State {
        bool done = false;          // finished, seeding or failed
        bool checkingFiles = false;
        std::int64_t bytesDone = -1;
        std::chrono::steady_clock::time_point lastData; // when bytesDone last grew, or it last got its slot
    };
    bool stalled(const std::string& torrentID) const;
    // A transfer not seen yet is asked once.
    State stateOf(const std::string& torrentID, const lt::torrent_handle& handle);
    bool wantsToDownload(const std::string& torrentID, const State& state) const;

    Records& _records;
    const Handles& _handles;
    const std::set<std::string>& _heldForSpace;
    Now _now;
    int _slots = 0;
    std::chrono::seconds _stalledLimit{0}; // 0: a transfer keeps its slot however idle
    std::set<std::string> _queued;
    std::map<std::string, State> _states; // as the last snapshot saw each transfer
};

} // namespace kelvor::engine
