/*
 * Writes the in-memory records out as the manifest and edits several records under one save. The
 * saving is left to the caller's callback, so change itself neither writes the file nor marks the
 * book changed.
 */
#include "engine/record_book.h"

#include "engine/manifest.h"

#include <utility>

namespace kelvor::engine {

WriteResult RecordBook::write()
{
    const WriteResult result = replaceFileAtomically(manifestPath(), manifestText(_records, _library));
    // Written again at the next periodic save unless it is known to be on disk.
    _changed = !result.durable();
    return result;
}

RecordBook::Change RecordBook::change(const std::vector<std::string>& torrentIDs,
                                      const std::function<void(nlohmann::json&)>& change,
                                      const std::function<bool()>& save)
{
    Change outcome;
    std::vector<std::pair<nlohmann::json*, nlohmann::json>> remembered;
    remembered.reserve(torrentIDs.size());
    for (const std::string& id : torrentIDs) {
        const auto found = _records.find(id);
        if (found == _records.end()) {
            outcome.missing.push_back(id);
            continue;
        }
        // std::map keeps its elements in place, so this pointer holds until the rollback unless
        // save erases the record.
        remembered.emplace_back(&found->second, found->second);
        change(found->second);
    }
    // With no known id, save is not called and saved stays false, so callers need any to tell this
    // from a failed save.
    if (remembered.empty())
        return outcome;
    outcome.any = true;
    outcome.saved = save();
    if (!outcome.saved) {
        for (auto& [record, before] : remembered)
            *record = std::move(before);
    }
    return outcome;
}

} // namespace kelvor::engine
