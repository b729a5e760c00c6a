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
    if (!_seeding.setDefault(goal))
        return;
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
    const std::set<std::string> due = _seeding.takeRemovals();
    for (const std::string& id : due) {
        EngineError error;
        if (!removeTorrent(id, &error))
            _sessionError = error.description;
    }
}

bool KLVTorrentEngine::pauseIfSeedingGoalMet(const std::string& torrentID, nlohmann::json& record,
                                            const lt::torrent_handle& handle, const lt::torrent_status& status)
{
    const std::optional<SeedingGoal> met = _seeding.metGoal(torrentID, record, status);
    if (!met)
        return false;
    const SeedingGoal& goal = *met;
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
        if (const std::optional<CategoryRules> rules = _seeding.categoryRulesFor(record); rules && rules->removeWhenMet)
            _seeding.removeLater(torrentID);
    }
    return true;
}



std::map<std::string, KLVTorrentEngine::CategoryRules> KLVTorrentEngine::categoryRules() const
{
    return _seeding.categoryRules();
}
