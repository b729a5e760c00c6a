#pragma once

// Downloads held because their file system is nearly full (paused in libtorrent only, the
// record's "paused" stays the user's), and let go once there is room again.

#include <libtorrent/torrent_handle.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kelvor::engine {

class SpaceHold {
public:
    using Records = std::map<std::string, nlohmann::json>;
    using Handles = std::map<std::string, lt::torrent_handle>;

    // A live transfer the free space poll looks at: downloading, or held for space.
    struct Candidate {
        std::string id;
        std::string folder;
        bool downloading = false;
        // Every wanted piece is there.
        bool finished = false;
    };

    SpaceHold(const Records& records, const Handles& handles);

    // The free space below which downloads on a file system are held; none: the default.
    void setFloor(std::optional<std::int64_t> bytes) { _floorPreference = bytes; }
    // Holds the candidates on a file system below the floor, lets go those above it with margin.
    // One stat per folder and one statvfs per file system.
    void apply(const std::vector<Candidate>& candidates);

    bool isHeld(const std::string& torrentID) const { return !_held.empty() && _held.count(torrentID) > 0; }
    // The user paused, resumed or removed it: the hold is over, whatever comes next.
    void release(const std::string& torrentID) { _held.erase(torrentID); }
    const std::set<std::string>& held() const { return _held; }

private:
    const Records& _records;
    const Handles& _handles;
    std::set<std::string> _held;
    std::optional<std::int64_t> _floorPreference;
};

} // namespace kelvor::engine
