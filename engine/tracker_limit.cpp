/*
 * Bounds the trackers of an add across both places they can sit, and words the notice about those
 * dropped. The torrent information has first claim, and the parameters' own list gets the room
 * that remains.
 */
#include "engine/tracker_limit.h"

#include <libtorrent/announce_entry.hpp>
#include <libtorrent/torrent_info.hpp>

#include <algorithm>

namespace kelvor::engine {

std::size_t limitTrackers(lt::add_torrent_params& params)
{
    std::size_t leftOut = 0;
    std::size_t kept = 0;
    if (params.ti) {
        const std::vector<lt::announce_entry> trackers = params.ti->trackers();
        if (trackers.size() > kTrackerLimit) {
            // A copy: the torrent information may be shared with whoever made it.
            auto info = std::make_shared<lt::torrent_info>(*params.ti);
            info->clear_trackers();
            for (std::size_t i = 0; i < kTrackerLimit; ++i)
                info->add_tracker(trackers[i].url, trackers[i].tier);
            leftOut += trackers.size() - kTrackerLimit;
            params.ti = std::move(info);
        }
        kept = std::min(trackers.size(), kTrackerLimit);
    }
    // kept is at most kTrackerLimit, so this cannot wrap. With 150 trackers in the torrent
    // information and 80 in the list, room is 50 and 30 are left out.
    const std::size_t room = kTrackerLimit - kept;
    if (params.trackers.size() > room) {
        leftOut += params.trackers.size() - room;
        params.trackers.resize(room);
        // Only ever shortened: resizing a shorter tier list would add tiers nobody gave.
        if (params.tracker_tiers.size() > room)
            params.tracker_tiers.resize(room);
    }
    return leftOut;
}

std::string trackersLeftOutText(const std::string& name, std::size_t leftOut)
{
    return "“" + name + "” lists more trackers than Kelvor uses: it kept the first " +
           std::to_string(kTrackerLimit) + " and left out " + std::to_string(leftOut) + ".";
}

} // namespace kelvor::engine
