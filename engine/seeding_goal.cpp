/*
 * Checks a seeding goal, turns it into JSON and back, and measures a transfer against it. Reading
 * ends in the same validity check that callers can use, so a goal read back is in range; writing
 * does not check. The ratio is worked out apart from the comparison, which takes it as given.
 */
#include "engine/seeding_goal_json.h"

#include <cmath>
#include <string>

namespace kelvor::engine {

bool SeedingGoal::isValid() const
{
    switch (kind) {
    case Kind::never:
        return true;
    case Kind::ratio:
        // NaN and infinity are refused too: JSON has no number for either.
        return std::isfinite(ratio) && ratio > 0;
    case Kind::time:
        return minutes >= 0;
    }
    return false;
}

nlohmann::json seedingGoalJSON(const SeedingGoal& goal)
{
    switch (goal.kind) {
    case SeedingGoal::Kind::never:
        return {{"kind", "never"}};
    case SeedingGoal::Kind::ratio:
        return {{"kind", "ratio"}, {"ratio", goal.ratio}};
    case SeedingGoal::Kind::time:
        return {{"kind", "time"}, {"minutes", goal.minutes}};
    }
    return {{"kind", "never"}};
}

std::optional<SeedingGoal> seedingGoalFromJSON(const nlohmann::json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const auto kind = value.find("kind");
    if (kind == value.end() || !kind->is_string())
        return std::nullopt;
    const std::string& name = kind->get_ref<const std::string&>();
    SeedingGoal goal;
    if (name == "never") {
        goal.kind = SeedingGoal::Kind::never;
    } else if (name == "ratio") {
        const auto ratio = value.find("ratio");
        if (ratio == value.end() || !ratio->is_number())
            return std::nullopt;
        goal.kind = SeedingGoal::Kind::ratio;
        goal.ratio = ratio->get<double>();
    } else if (name == "time") {
        const auto minutes = value.find("minutes");
        // Only whole minutes pass: 90 is read, 90.0 is refused. A ratio may be written either way,
        // 2 or 2.0.
        if (minutes == value.end() || !minutes->is_number_integer())
            return std::nullopt;
        goal.kind = SeedingGoal::Kind::time;
        goal.minutes = minutes->get<std::int64_t>();
    } else {
        return std::nullopt;
    }
    if (!goal.isValid())
        return std::nullopt;
    return goal;
}

double goalRatio(std::int64_t uploaded, std::int64_t downloaded, std::int64_t size)
{
    // 300 uploaded with nothing downloaded and a size of 200 gives 1.5. With both at 0 the ratio
    // is 0, which avoids a division by zero and meets no valid ratio goal.
    const std::int64_t base = downloaded > 0 ? downloaded : size;
    return base > 0 ? double(uploaded) / double(base) : 0.0;
}

bool seedingGoalMet(const SeedingGoal& goal, double ratio, std::int64_t seedingSeconds)
{
    switch (goal.kind) {
    case SeedingGoal::Kind::never:
        return false;
    case SeedingGoal::Kind::ratio:
        return ratio >= goal.ratio;
    case SeedingGoal::Kind::time:
        // A goal of 90 minutes is met from 5400 seconds on, one of 0 minutes at once.
        return seedingSeconds >= goal.minutes * 60;
    }
    return false;
}

} // namespace kelvor::engine
