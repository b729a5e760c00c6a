/*
 * Finds the goal that applies to a record, measures a seed's status against it and writes the goal
 * fields of a transfer's JSON. The lookup runs from the record's own goal through its category and
 * that category's parents to the default. A time goal not yet met leaves a due time behind, which
 * takeDueSeeds later hands out. Removals are queued by the caller after a goal is met and
 * collected in one go.
 */
#include "engine/seeding_rules.h"

#include "engine/json_writer.h"
#include "engine/manifest.h"
#include "engine/seeding_goal_json.h"

#include <utility>

namespace kelvor::engine {

// The library is held by reference: it must outlive this object, and a changed category rule
// applies from the next lookup.
SeedingRules::SeedingRules(const nlohmann::json& library, Now now)
    : _library(library)
    , _now(std::move(now))
{
}

bool SeedingRules::setDefault(const SeedingGoal& goal)
{
    if (!goal.isValid())
        return false;
    _default = goal;
    return true;
}

SeedingGoal SeedingRules::goalFor(const nlohmann::json& record) const
{
    const auto own = record.find("seedGoal");
    if (own != record.end()) {
        // An own goal that cannot be read counts as none, so the category and then the default
        // still apply.
        if (const std::optional<SeedingGoal> goal = seedingGoalFromJSON(*own))
            return *goal;
    }
    if (const std::optional<CategoryRules> rules = categoryRulesFor(record); rules && rules->goal)
        return *rules->goal;
    return _default;
}

std::optional<CategoryRules> SeedingRules::categoryRulesFor(const nlohmann::json& record) const
{
    const auto category = record.find("category");
    const auto categories = _library.find("categories");
    if (category == record.end() || !category->is_string() || categories == _library.end() || !categories->is_object())
        return std::nullopt;
    // "Films/HD", then "Films": the nearest one with a goal of its own.
    std::string name = category->get<std::string>();
    while (!name.empty()) {
        const auto entry = categories->find(name);
        if (entry != categories->end() && entry->is_object()) {
            const auto goal = entry->find("seedGoal");
            if (goal != entry->end()) {
                // Goal and action come from the same entry. A category with an action but no
                // readable goal is passed over, and its action with it.
                if (std::optional<SeedingGoal> parsed = seedingGoalFromJSON(*goal)) {
                    const auto action = entry->find("goalAction");
                    return CategoryRules{parsed, action != entry->end() && *action == "remove"};
                }
            }
        }
        const std::size_t slash = name.rfind('/');
        // The last part is cut off each time; a name without a slash becomes empty, which ends the
        // loop.
        name = slash == std::string::npos ? std::string() : name.substr(0, slash);
    }
    return std::nullopt;
}

std::map<std::string, CategoryRules> SeedingRules::categoryRules() const
{
    std::map<std::string, CategoryRules> out;
    const auto categories = _library.find("categories");
    if (categories == _library.end() || !categories->is_object())
        return out;
    for (const auto& [name, entry] : categories->items()) {
        if (!entry.is_object())
            continue;
        // Unlike the lookup for a record, this takes nothing from a parent and also lists
        // categories without a goal.
        CategoryRules rules;
        if (const auto goal = entry.find("seedGoal"); goal != entry.end())
            rules.goal = seedingGoalFromJSON(*goal);
        const auto action = entry.find("goalAction");
        rules.removeWhenMet = action != entry.end() && *action == "remove";
        out[name] = rules;
    }
    return out;
}

std::optional<SeedingGoal> SeedingRules::metGoal(const std::string& torrentID, const nlohmann::json& record,
                                                 const lt::torrent_status& status)
{
    // A transfer with some files left out is finished without being a full seed, and its goal
    // counts as well.
    if (status.errc || !status.has_metadata || !(status.is_seeding || status.is_finished))
        return std::nullopt;
    if (status.state == lt::torrent_status::checking_files ||
        status.state == lt::torrent_status::checking_resume_data)
        return std::nullopt;
    // The ratio or time stays past the goal once met, so without this a resumed transfer would be
    // paused again at once.
    if (const auto done = record.find("seedGoalDone"); done != record.end() && truthy(*done))
        return std::nullopt;
    const SeedingGoal goal = goalFor(record);
    const double ratio = goalRatio(status.all_time_upload, status.all_time_download, status.total_wanted_done);
    if (seedingGoalMet(goal, ratio, status.seeding_duration.count()))
        return goal;
    if (goal.kind == SeedingGoal::Kind::time) {
        // With a goal of 60 minutes and 3000 seconds seeded, the seed is due in 600 seconds. A
        // later look replaces the entry.
        const auto due = _now() + std::chrono::seconds(goal.minutes * 60 - status.seeding_duration.count());
        _timeDue.insert_or_assign(torrentID, due);
        // May end up earlier than every entry once one is replaced by a later time; that costs
        // takeDueSeeds one extra pass, which works it out afresh.
        _nextTimeDue = std::min(_nextTimeDue, due);
    }
    return std::nullopt;
}

std::set<std::string> SeedingRules::takeRemovals()
{
    // Leaves the set empty, so each queued id is handed out once.
    return std::exchange(_removeAfterGoal, {});
}

void SeedingRules::writeFields(JsonWriter& writer, const nlohmann::json& record, const lt::torrent_status& status,
                               bool paused, bool withSeconds)
{
    if (withSeconds)
        writer.integerField("seedingSeconds", status.seeding_duration.count());
    if (const auto own = record.find("seedGoal"); own != record.end()) {
        if (const std::optional<SeedingGoal> goal = seedingGoalFromJSON(*own)) {
            writer.key("seedGoal");
            writeGoal(writer, *goal);
        }
    }
    // The met goal is shown only while the transfer is paused, even if the record still holds it.
    if (!paused)
        return;
    if (const auto met = record.find("seedGoalMet"); met != record.end()) {
        if (const std::optional<SeedingGoal> goal = seedingGoalFromJSON(*met)) {
            writer.key("seedGoalMet");
            writeGoal(writer, *goal);
        }
    }
}

// Keys and kinds must stay the same as in seedingGoalJSON, so that both forms read alike.
void SeedingRules::writeGoal(JsonWriter& writer, const SeedingGoal& goal)
{
    writer.beginObject();
    switch (goal.kind) {
    case SeedingGoal::Kind::never:
        writer.textField("kind", "never");
        break;
    case SeedingGoal::Kind::ratio:
        writer.textField("kind", "ratio");
        writer.numberField("ratio", goal.ratio);
        break;
    case SeedingGoal::Kind::time:
        writer.textField("kind", "time");
        writer.integerField("minutes", goal.minutes);
        break;
    }
    writer.endObject();
}

} // namespace kelvor::engine
