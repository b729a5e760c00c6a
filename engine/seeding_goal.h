#pragma once

// When a finished transfer stops seeding: at an upload ratio, after a time spent seeding, or never.

#include <nlohmann/json.hpp>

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

// {"kind": "never"} / {"kind": "ratio", "ratio": 2.0} / {"kind": "time", "minutes": 1440}.
nlohmann::json seedingGoalJSON(const SeedingGoal& goal);
// None for anything that is not such an object with a valid goal.
std::optional<SeedingGoal> seedingGoalFromJSON(const nlohmann::json& value);

// The ratio a goal is measured by: uploaded over downloaded, or over the transfer's size when it
// downloaded nothing (its data was already on disk), so that such a seed can meet a ratio too.
double goalRatio(std::int64_t uploaded, std::int64_t downloaded, std::int64_t size);

bool seedingGoalMet(const SeedingGoal& goal, double ratio, std::int64_t seedingSeconds);

} // namespace kelvor::engine
