// Categories and tags: names the user files transfers under. They live in the records and in the
// manifest's "categories" object, nowhere in libtorrent, so changing them is a manifest write.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/seeding_goal_json.h"

#include <algorithm>

using namespace kelvor::engine;

namespace {

// A record's tags as a sorted set of names (anything else in the array is dropped).
std::vector<std::string> tagsOf(const nlohmann::json& record)
{
    std::vector<std::string> tags;
    const auto found = record.find("tags");
    if (found != record.end() && found->is_array()) {
        for (const nlohmann::json& tag : *found) {
            if (tag.is_string() && !tag.get_ref<const std::string&>().empty())
                tags.push_back(tag.get<std::string>());
        }
    }
    // Sorting comes first because unique drops only neighbouring duplicates: "b", "a", "b" becomes
    // "a", "b".
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    return tags;
}

// Stores the list as given, so callers pass it sorted and without duplicates. An empty list
// removes the key instead of leaving an empty array behind.
void putTags(nlohmann::json& record, const std::vector<std::string>& tags)
{
    if (tags.empty())
        record.erase("tags");
    else
        record["tags"] = tags;
}

} // namespace

// The common path of the bulk edits: the book applies the change and gets a callback that writes
// the manifest. The result lists the ids that failed: all of them when the engine is not open or
// the save fails, otherwise those not in the library. The error can be set although other records
// were changed and saved, so callers must judge by the returned list.
std::vector<std::string> KLVTorrentEngine::changeRecords(const std::vector<std::string>& torrentIDs,
                                                         const std::function<void(nlohmann::json&)>& change,
                                                         EngineError* error)
{
    if (!checkOpen(error))
        return torrentIDs;
    RecordBook::Change outcome = _book.change(torrentIDs, change, [&] { return writeManifest(error); });
    // With no record changed, the saved flag is not consulted: the missing ids are the whole
    // outcome, and an error is set only when there are some.
    if (!outcome.any) {
        if (!outcome.missing.empty())
            fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
        return outcome.missing;
    }
    // No error is set here, because the callback above already handed it to writeManifest.
    if (!outcome.saved)
        return torrentIDs;
    if (!outcome.missing.empty())
        fail(error, engineError(EngineErrorCode::Unavailable, kNotInLibraryText));
    // Reached only once the change is saved, so a failed write marks no transfer as touched.
    for (const std::string& id : torrentIDs)
        touchTransfer(id);
    return outcome.missing;
}

// An empty name takes the transfers out of their category by erasing the key, so no record is
// given an empty category here.
std::vector<std::string> KLVTorrentEngine::setCategory(const std::string& category,
                                                       const std::vector<std::string>& torrentIDs, EngineError* error)
{
    return changeRecords(torrentIDs, [&](nlohmann::json& record) {
        if (category.empty())
            record.erase("category");
        else
            record["category"] = category;
    }, error);
}

// Merges into what each record has: a record with "b" that is given "a", "b" and an empty string
// ends with "a", "b". Since the start is tagsOf, entries that are not usable names also leave the
// record.
std::vector<std::string> KLVTorrentEngine::addTags(const std::vector<std::string>& tags,
                                                   const std::vector<std::string>& torrentIDs, EngineError* error)
{
    return changeRecords(torrentIDs, [&](nlohmann::json& record) {
        std::vector<std::string> next = tagsOf(record);
        for (const std::string& tag : tags) {
            if (!tag.empty())
                next.push_back(tag);
        }
        // The new names were appended at the end, so the list has to be sorted again before
        // duplicates can be dropped.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        putTags(record, next);
    }, error);
}

// Names are compared exactly, and one the record does not have is ignored: "a", "b" without "b",
// "c" leaves "a". Removing the last tag removes the key.
std::vector<std::string> KLVTorrentEngine::removeTags(const std::vector<std::string>& tags,
                                                      const std::vector<std::string>& torrentIDs, EngineError* error)
{
    return changeRecords(torrentIDs, [&](nlohmann::json& record) {
        std::vector<std::string> next = tagsOf(record);
        // remove_if keeps the order of what stays, so the list is still a sorted set and needs no
        // second sort.
        next.erase(std::remove_if(next.begin(), next.end(),
                                  [&](const std::string& tag) {
                                      return std::find(tags.begin(), tags.end(), tag) != tags.end();
                                  }),
                   next.end());
        putTags(record, next);
    }, error);
}

std::vector<std::string> KLVTorrentEngine::setSeedingGoal(const std::optional<SeedingGoal>& goal,
                                                          const std::vector<std::string>& torrentIDs, EngineError* error)
{
    // Checked before any record is touched, so an invalid goal fails for the whole list. An absent
    // goal is valid input and means that the goal is removed.
    if (goal && !goal->isValid()) {
        fail(error, engineError(EngineErrorCode::SeedingGoal, "Enter a ratio above 0 or a seeding time of 0 minutes or more."));
        return torrentIDs;
    }
    // Both progress markers are erased in either case, so removing a goal leaves no trace of
    // having met it.
    return changeRecords(torrentIDs, [&](nlohmann::json& record) {
        if (goal)
            record["seedGoal"] = seedingGoalJSON(*goal);
        else
            record.erase("seedGoal");
        // A new goal counts from now on, whatever the old one did.
        record.erase("seedGoalMet");
        record.erase("seedGoalDone");
    }, error);
}

// The records are changed and saved first, and only then do the live handles get the limits, so a
// failed save leaves the session as it was.
std::vector<std::string> KLVTorrentEngine::setTransferLimits(std::int64_t download, std::int64_t upload,
                                                             const std::vector<std::string>& torrentIDs,
                                                             EngineError* error)
{
    // The largest value of a 32-bit int. The handle's setters take an int, so this bound keeps the
    // casts below from changing a value.
    constexpr std::int64_t kMaximumLimit = 2'147'483'647;
    if (download < 0 || download > kMaximumLimit || upload < 0 || upload > kMaximumLimit) {
        fail(error, engineError(EngineErrorCode::SpeedLimit,
                                "Speed limits must be between zero and 2,147,483,647 bytes per second."));
        return torrentIDs;
    }
    // Zero is stored as an absent key: a download of 0 with an upload of 50000 erases
    // "downloadLimit" and sets "uploadLimit" to 50000.
    std::vector<std::string> failed = changeRecords(torrentIDs, [&](nlohmann::json& record) {
        for (const auto& [key, value] : {std::pair{"downloadLimit", download}, std::pair{"uploadLimit", upload}}) {
            if (value > 0)
                record[key] = value;
            else
                record.erase(key);
        }
    }, error);
    // When every id failed, nothing was saved and the session must stay unchanged. After a partial
    // failure the loop still runs, since the other records already hold the new limits.
    if (failed.size() == torrentIDs.size() && !torrentIDs.empty())
        return failed;
    // The live ones take the limits at once (libtorrent reads 0 as none); the others when restored.
    for (const std::string& id : torrentIDs) {
        const auto handle = _handles.find(id);
        if (handle == _handles.end() || !handle->second.is_valid())
            continue;
        // The catch stands inside the loop, so one handle that has gone does not keep the rest
        // from getting their limits.
        try {
            handle->second.set_download_limit(static_cast<int>(download));
            handle->second.set_upload_limit(static_cast<int>(upload));
        } catch (const std::exception&) {
            // Gone meanwhile: its record holds the limits for when it is back.
        }
    }
    return failed;
}

// Maps each category name to its folder. An entry without a usable folder is still listed, with an
// empty string: {"A": {"folder": "/x"}, "B": 7} gives "/x" for A and an empty string for B.
std::map<std::string, std::string> KLVTorrentEngine::categories() const
{
    std::map<std::string, std::string> out;
    const auto found = _book.library().find("categories");
    if (found == _book.library().end() || !found->is_object())
        return out;
    for (const auto& [name, value] : found->items()) {
        // For a value that is not an object, its own end iterator is taken, so the next line
        // compares iterators of the same value; the JSON library rejects a comparison across
        // values.
        const auto folder = value.is_object() ? value.find("folder") : value.end();
        out[name] = folder != value.end() && folder->is_string() ? folder->get<std::string>() : std::string();
    }
    return out;
}

// Replaces the whole set: a category left out of the map is gone afterwards. Only the manifest's
// object changes here, so transfer records keep the category names they have.
bool KLVTorrentEngine::setCategories(const std::map<std::string, std::string>& categories, EngineError* error)
{
    if (!checkOpen(error))
        return false;
    // A full copy, taken before the first edit, so that a failed write can put everything back.
    const nlohmann::json before = _book.library();
    nlohmann::json previous = _book.library().contains("categories") && _book.library()["categories"].is_object()
                                  ? _book.library()["categories"]
                                  : nlohmann::json::object();
    nlohmann::json next = nlohmann::json::object();
    for (const auto& [name, folder] : categories) {
        if (name.empty())
            continue;
        // Keys a category had beside its folder (a later version's) stay with it.
        nlohmann::json entry = previous.contains(name) && previous[name].is_object() ? previous[name]
                                                                                      : nlohmann::json::object();
        entry["folder"] = folder;
        next[name] = std::move(entry);
    }
    // With no category left the key goes too, which categories() reads as an empty map.
    if (next.empty())
        _book.library().erase("categories");
    else
        _book.library()["categories"] = std::move(next);
    // Memory must not run ahead of the file: without the restore, a set reported as failed would
    // still be in use and go out with the next write.
    if (!writeManifest(error)) {
        _book.library() = before;
        return false;
    }
    return true;
}
