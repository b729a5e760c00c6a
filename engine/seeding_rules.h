#pragma once

// Which seeding goal a transfer follows (its own, its category's or the default), whether a seed
// has met it, and what the engine keeps between polls to act on it: quiet seeds whose time goal
// comes due, and transfers whose category removes them once their goal is met.

#include "engine/seeding_goal.h"

#include <libtorrent/torrent_status.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace kelvor::engine {

class JsonWriter;

// A category's own seeding goal, for its transfers without a goal of their own (a category inside
// another takes its parent's when it has none), and whether a transfer that meets it is removed
// from the library (its files stay) instead of paused. Kept with the category.
struct CategoryRules {
    std::optional<SeedingGoal> goal;
    bool removeWhenMet = false;
    friend bool operator==(const CategoryRules&, const CategoryRules&) = default;
};

class SeedingRules {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    using Now = std::function<TimePoint()>;

    // `library`: the manifest's keys beside the records, whose "categories" hold their rules;
    // `now`: the engine's clock.
    SeedingRules(const nlohmann::json& library, Now now);

    // The goal of every transfer without one of its own; false, changing nothing, when invalid.
    bool setDefault(const SeedingGoal& goal);
    SeedingGoal goalFor(const nlohmann::json& record) const;
    // The rules of the transfer's category, or of the nearest parent that has a goal; none.
    std::optional<CategoryRules> categoryRulesFor(const nlohmann::json& record) const;
    std::map<std::string, CategoryRules> categoryRules() const;

    // The goal a seed has met, when it has; a time goal not met yet is kept to be looked at when
    // it comes due (a quiet seed gets no state updates to be looked at by).
    std::optional<SeedingGoal> metGoal(const std::string& torrentID, const nlohmann::json& record,
                                       const lt::torrent_status& status);
    // Calls `due` with each seed whose time goal is up at `now`, once.
    template <typename Due>
    void takeDueSeeds(TimePoint now, Due&& due);

    void removeLater(const std::string& torrentID) { _removeAfterGoal.insert(torrentID); }
    std::set<std::string> takeRemovals();

    // withSeconds: the seconds seeded, which move every second and are no change of their own.
    static void writeFields(JsonWriter& writer, const nlohmann::json& record, const lt::torrent_status& status,
                            bool paused, bool withSeconds);
    static void writeGoal(JsonWriter& writer, const SeedingGoal& goal);

private:
    const nlohmann::json& _library;
    Now _now;
    SeedingGoal _default; // never, until the caller says otherwise
    std::set<std::string> _removeAfterGoal; // met their category's goal: removed before the next snapshot
    std::map<std::string, TimePoint> _timeDue;
    TimePoint _nextTimeDue = TimePoint::max();
};

template <typename Due>
void SeedingRules::takeDueSeeds(TimePoint now, Due&& due)
{
    if (now < _nextTimeDue)
        return;
    _nextTimeDue = TimePoint::max();
    for (auto it = _timeDue.begin(); it != _timeDue.end();) {
        if (it->second <= now) {
            due(it->first);
            it = _timeDue.erase(it);
        } else {
            _nextTimeDue = std::min(_nextTimeDue, it->second);
            ++it;
        }
    }
}

} // namespace kelvor::engine
