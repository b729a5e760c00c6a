#pragma once

// When a download folder's file system is nearly full, downloads on it are held before a write
// fails half-way; they go on by themselves once there is room again.

#include <cstdint>
#include <optional>

namespace kelvor::engine {

inline constexpr std::int64_t kDefaultFloorMinimum = 1'000'000'000; // 1 GB

// The free space below which downloads are held: the preference when set, else the larger of
// 1 GB and 1 % of the file system.
std::int64_t diskFloor(std::int64_t totalBytes, std::optional<std::int64_t> preference);

// Held downloads go on only above the floor plus this margin, so that a download writing near the
// floor does not stop and start on every poll.
std::int64_t diskFloorMargin(std::int64_t floor);

} // namespace kelvor::engine
