/*
 * Computes the free-space floor and its resume margin: 500 GB without a preference gives 5 GB plus
 * 1.25 GB.
 */
#include "engine/disk_floor.h"

#include <algorithm>

namespace kelvor::engine {

std::int64_t diskFloor(std::int64_t totalBytes, std::optional<std::int64_t> preference)
{
    // A negative preference becomes 0.
    if (preference)
        return std::max<std::int64_t>(*preference, 0);
    return std::max<std::int64_t>(kDefaultFloorMinimum, totalBytes / 100);
}

std::int64_t diskFloorMargin(std::int64_t floor)
{
    return floor / 4;
}

} // namespace kelvor::engine
