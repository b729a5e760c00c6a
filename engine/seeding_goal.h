#pragma once

// When a finished transfer stops seeding: at an upload ratio, after a time spent seeding, or never.

#include <cstdint>
#include <optional>

namespace kelvor::engine {

struct SeedingGoal {
    enum class Kind { never, ratio, time };
    Kind kind = Kind::never;
    double ratio = 0;         // with Kind::ratio: uploaded / downloaded, above 0
    std::int64_t minutes = 0; // with Kind::time: minutes spent seeding, 0 or more

    // A goal that can be met: a ratio above 0 or a time of 0 minutes or more; never is valid too.
    bool isValid() const;

    friend bool operator==(const SeedingGoal&, const SeedingGoal&) = default;
};

// Its JSON form, for the manifest and the snapshot, is in seeding_goal_json.h.

// The ratio a goal is measured by: uploaded over downloaded, or over the transfer's size when it
// downloaded nothing (its data was already on disk), so that such a seed can meet a ratio too.
double goalRatio(std::int64_t uploaded, std::int64_t downloaded, std::int64_t size);
bool seedingGoalMet(const SeedingGoal& goal, double ratio, std::int64_t seedingSeconds);

} // namespace kelvor::engine
