/*
 * Decides for each file system whether its downloads must wait for free space, then pauses or
 * resumes them in libtorrent. A first pass turns folders into devices and devices into verdicts; a
 * second applies the verdicts to the candidates through the shared handles. The set of held ids
 * lasts between calls, so a transfer keeps its state while free space lies between the floor and
 * the floor plus margin.
 */
#include "engine/space_hold.h"

#include "engine/disk_floor.h"
#include "engine/manifest.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

namespace kelvor::engine {

SpaceHold::SpaceHold(const Records& records, const Handles& handles)
    : _records(records)
    , _handles(handles)
{
}

void SpaceHold::apply(const std::vector<Candidate>& candidates)
{
    std::map<std::string, std::optional<dev_t>> devices;
    std::map<dev_t, std::optional<bool>> low; // true: hold, false: release, none: leave as is
    for (const Candidate& candidate : candidates) {
        // The empty entry marks the folder as seen even if stat fails; its candidates are then
        // left as they are.
        const auto [at, added] = devices.emplace(candidate.folder, std::nullopt);
        if (!added)
            continue;
        struct stat status {};
        if (::stat(candidate.folder.c_str(), &status) != 0)
            continue;
        at->second = status.st_dev;
        if (low.count(status.st_dev))
            continue;
        struct statvfs space {};
        std::optional<bool> verdict;
        if (::statvfs(candidate.folder.c_str(), &space) == 0) {
            const auto unit = static_cast<std::int64_t>(space.f_frsize ? space.f_frsize : space.f_bsize);
            const std::int64_t freeBytes = static_cast<std::int64_t>(space.f_bavail) * unit;
            const std::int64_t floor = diskFloor(static_cast<std::int64_t>(space.f_blocks) * unit, _floorPreference);
            // With a floor of 10 GB and a margin of 2 GB, 9 GB free holds, 12 GB releases and 11
            // GB gives no verdict, which stops flapping around the floor.
            if (freeBytes < floor)
                verdict = true;
            else if (freeBytes >= floor + diskFloorMargin(floor))
                verdict = false;
        }
        low[status.st_dev] = verdict;
    }
    for (const Candidate& candidate : candidates) {
        const std::optional<dev_t> device = devices[candidate.folder];
        if (!device)
            continue;
        const std::optional<bool> verdict = low[*device];
        const bool held = _held.count(candidate.id) > 0;
        // A transfer that has all it wants writes nothing more: never held, and let go if it was
        // (a restore can look like a download for a moment before libtorrent knows its pieces).
        if (!verdict && !(held && candidate.finished))
            continue;
        const auto live = _handles.find(candidate.id);
        if (live == _handles.end() || !live->second.is_valid())
            continue;
        const bool lowOnSpace = verdict && *verdict;
        if (lowOnSpace && !held && candidate.downloading && !candidate.finished) {
            // Paused in libtorrent only: the record's own pause stays the user's.
            live->second.unset_flags(lt::torrent_flags::auto_managed);
            // Pausing comes after auto_managed is cleared, since libtorrent's own queue could
            // otherwise resume the torrent.
            live->second.pause();
            _held.insert(candidate.id);
        } else if (held && (!lowOnSpace || candidate.finished)) {
            _held.erase(candidate.id);
            const auto record = _records.find(candidate.id);
            const bool userPaused = record != _records.end() && record->second.contains("paused") &&
                                    truthy(record->second.at("paused"));
            // The hold ends either way, but a transfer the user paused stays paused.
            if (!userPaused) {
                live->second.clear_error();
                live->second.resume();
            }
        }
    }
}

} // namespace kelvor::engine
