#pragma once

// Which parts of a transfer's details a caller asks for; combined with |.

#include <cstdint>

using DetailKinds = std::uint32_t;

namespace DetailKind {
inline constexpr DetailKinds Peers = 1u << 0;
inline constexpr DetailKinds Trackers = 1u << 1;
inline constexpr DetailKinds Pieces = 1u << 2;
inline constexpr DetailKinds All = Peers | Trackers | Pieces;
} // namespace DetailKind
