// Seeding goals: the library's default and each transfer's own, and pausing a transfer that met
// its goal. Record keys: "seedGoal" (the transfer's own goal), "seedGoalMet" (the goal that paused
// it, until it is resumed) and "seedGoalDone" (met once: resuming seeds on without stopping again,
// until the transfer is given a goal anew).

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/manifest.h"
#include "engine/seeding_goal_json.h"

#include <libtorrent/torrent_status.hpp>

#include <utility>

using namespace kelvor::engine;

void KLVTorrentEngine::setDefaultSeedingGoal(const SeedingGoal& goal)
{
    if (!goal.isValid())
        return;
    _defaultSeedingGoal = goal;
    // Quiet seeds are not looked at on their own: each is measured against the new goal once.
    _lookAtEveryTransfer = true;
}

bool KLVTorrentEngine::setSeedingGoal(const std::optional<SeedingGoal>& goal, const std::string& torrentID,
                                      EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        if (goal && !goal->isValid())
            return fail(error, engineError(EngineErrorCode::SeedingGoal,
                                           "Enter a ratio above 0 or a seeding time of 0 minutes or more."));
        restoreBeforeUse(torrentID);
        const auto found = _book.records().find(torrentID);
        if (found == _book.records().end()) {
            return fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        }
        nlohmann::json& record = found->second;
        const nlohmann::json remembered = record;
        touchTransfer(torrentID); // its goal shows in the next changes
        if (goal)
            record["seedGoal"] = seedingGoalJSON(*goal);
        else
            record.erase("seedGoal");
        // A new goal counts from now on, whatever the old one did.
        record.erase("seedGoalMet");
        record.erase("seedGoalDone");
        if (!writeManifest(error)) {
            record = remembered;
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::SeedingGoal, exceptionText(e)));
    }
}

SeedingGoal KLVTorrentEngine::seedingGoalFor(const nlohmann::json& record) const
{
    const auto own = record.find("seedGoal");
    if (own != record.end()) {
        if (const std::optional<SeedingGoal> goal = seedingGoalFromJSON(*own))
            return *goal;
    }
    if (const std::optional<CategoryRules> rules = categoryRulesFor(record); rules && rules->goal)
        return *rules->goal;
    return _defaultSeedingGoal;
}

std::optional<KLVTorrentEngine::CategoryRules> KLVTorrentEngine::categoryRulesFor(const nlohmann::json& record) const
{
    const auto category = record.find("category");
    const auto categories = _book.library().find("categories");
    if (category == record.end() || !category->is_string() || categories == _book.library().end() || !categories->is_object())
        return std::nullopt;
    // "Films/HD", then "Films": the nearest one with a goal of its own.
    std::string name = category->get<std::string>();
    while (!name.empty()) {
        const auto entry = categories->find(name);
        if (entry != categories->end() && entry->is_object()) {
            const auto goal = entry->find("seedGoal");
            if (goal != entry->end()) {
                if (std::optional<SeedingGoal> parsed = seedingGoalFromJSON(*goal)) {
                    const auto action = entry->find("goalAction");
                    return CategoryRules{parsed, action != entry->end() && *action == "remove"};
                }
            }
        }
        const std::size_t slash = name.rfind('/');
        name = slash == std::string::npos ? std::string() : name.substr(0, slash);
    }
    return std::nullopt;
}

std::map<std::string, KLVTorrentEngine::CategoryRules> KLVTorrentEngine::categoryRules() const
{
    std::map<std::string, CategoryRules> out;
    const auto categories = _book.library().find("categories");
    if (categories == _book.library().end() || !categories->is_object())
        return out;
    for (const auto& [name, entry] : categories->items()) {
        if (!entry.is_object())
            continue;
        CategoryRules rules;
        if (const auto goal = entry.find("seedGoal"); goal != entry.end())
            rules.goal = seedingGoalFromJSON(*goal);
        const auto action = entry.find("goalAction");
        rules.removeWhenMet = action != entry.end() && *action == "remove";
        out[name] = rules;
    }
    return out;
}

bool KLVTorrentEngine::setCategoryRules(const std::string& category, const CategoryRules& rules, EngineError* error)
{
    if (!checkOpen(error))
        return false;
    if (category.empty() || (rules.goal && !rules.goal->isValid()))
        return fail(error, engineError(EngineErrorCode::SeedingGoal,
                                       "Enter a ratio above 0 or a seeding time of 0 minutes or more."));
    const nlohmann::json before = _book.library();
    if (!_book.library().contains("categories") || !_book.library()["categories"].is_object())
        _book.library()["categories"] = nlohmann::json::object();
    nlohmann::json& entry = _book.library()["categories"][category];
    if (!entry.is_object())
        entry = nlohmann::json{{"folder", ""}};
    if (rules.goal)
        entry["seedGoal"] = seedingGoalJSON(*rules.goal);
    else
        entry.erase("seedGoal");
    if (rules.removeWhenMet)
        entry["goalAction"] = "remove";
    else
        entry.erase("goalAction");
    if (!writeManifest(error)) {
        _book.library() = before;
        return false;
    }
    return true;
}

void KLVTorrentEngine::removeTransfersPastTheirGoal()
{
    const std::set<std::string> due = std::exchange(_removeAfterGoal, {});
    for (const std::string& id : due) {
        EngineError error;
        if (!removeTorrent(id, &error))
            _sessionError = error.description;
    }
}

bool KLVTorrentEngine::pauseIfSeedingGoalMet(const std::string& torrentID, nlohmann::json& record,
                                            const lt::torrent_handle& handle, const lt::torrent_status& status)
{
    if (status.errc || !status.has_metadata || !(status.is_seeding || status.is_finished))
        return false;
    if (status.state == lt::torrent_status::checking_files ||
        status.state == lt::torrent_status::checking_resume_data)
        return false;
    if (const auto done = record.find("seedGoalDone"); done != record.end() && truthy(*done))
        return false;
    const SeedingGoal goal = seedingGoalFor(record);
    const double ratio = goalRatio(status.all_time_upload, status.all_time_download, status.total_wanted_done);
    if (!seedingGoalMet(goal, ratio, status.seeding_duration.count())) {
        // A quiet seed is not looked at every poll, so the moment its time is up is kept.
        if (goal.kind == SeedingGoal::Kind::time) {
            const auto due = now() + std::chrono::seconds(goal.minutes * 60 - status.seeding_duration.count());
            _seedingTimeDue.insert_or_assign(torrentID, due);
            _nextSeedingTimeDue = std::min(_nextSeedingTimeDue, due);
        }
        return false;
    }

    const nlohmann::json remembered = record;
    record["paused"] = true;
    record["seedGoalMet"] = seedingGoalJSON(goal);
    record["seedGoalDone"] = true;
    EngineError error;
    if (!writeManifest(&error)) {
        // Seeding on is the safer of the two: the goal is tried again on the next snapshot.
        record = remembered;
        _sessionError = error.description;
        return false;
    }
    handle.unset_flags(lt::torrent_flags::auto_managed);
    handle.pause();
    _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
    // Its own goal only ever pauses; a category's may ask for the transfer to go (files kept).
    if (!record.contains("seedGoal")) {
        if (const std::optional<CategoryRules> rules = categoryRulesFor(record); rules && rules->removeWhenMet)
            _removeAfterGoal.insert(torrentID);
    }
    return true;
}

void KLVTorrentEngine::writeSeedingFields(JsonWriter& writer, const nlohmann::json& record,
                                          const lt::torrent_status& status, bool paused, bool withSeconds) const
{
    if (withSeconds)
        writer.integerField("seedingSeconds", status.seeding_duration.count());
    if (const auto own = record.find("seedGoal"); own != record.end()) {
        if (const std::optional<SeedingGoal> goal = seedingGoalFromJSON(*own)) {
            writer.key("seedGoal");
            writeSeedingGoal(writer, *goal);
        }
    }
    if (!paused)
        return;
    if (const auto met = record.find("seedGoalMet"); met != record.end()) {
        if (const std::optional<SeedingGoal> goal = seedingGoalFromJSON(*met)) {
            writer.key("seedGoalMet");
            writeSeedingGoal(writer, *goal);
        }
    }
}

void KLVTorrentEngine::writeSeedingGoal(JsonWriter& writer, const SeedingGoal& goal)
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
