#pragma once

#include "engine/seeding_goal.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace kelvor::engine {

// {"kind": "never"} / {"kind": "ratio", "ratio": 2.0} / {"kind": "time", "minutes": 1440}.
nlohmann::json seedingGoalJSON(const SeedingGoal& goal);
// None for anything that is not such an object with a valid goal.
std::optional<SeedingGoal> seedingGoalFromJSON(const nlohmann::json& value);

} // namespace kelvor::engine
