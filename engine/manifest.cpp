/*
 * Converts between the library's records and the manifest's JSON text. Reading first checks for a
 * newer format, then the overall shape, and only then sorts the elements into accepted, rejected
 * and duplicate ones. What is not accepted, and the original of what had to be changed, is
 * returned with the result, so the caller can keep it. Top-level keys this code does not know go
 * through reading and can be handed back for writing.
 */
#include "engine/manifest.h"

#include "engine/torrent_engine.h"

#include <cmath>
#include <cstdint>
#include <set>

namespace kelvor::engine {

std::string manifestText(const std::map<std::string, nlohmann::json>& records, const nlohmann::json& library)
{
    nlohmann::json torrents = nlohmann::json::array();
    for (const auto& [id, record] : records)
        torrents.push_back(record);
    // Starts from the library's keys and sets "torrents" and "version" afterwards, so keys of
    // those names in `library` cannot replace the real ones. Anything but an object counts as
    // empty.
    nlohmann::json manifest = library.is_object() ? library : nlohmann::json::object();
    manifest["torrents"] = std::move(torrents);
    manifest["version"] = kManifestVersion;
    std::string text = manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return text;
}

// The record must be a JSON object, which parseManifest checks beforehand.
bool normalizeRecord(nlohmann::json& record)
{
    bool wrongType = false;
    const auto settle = [&](const char* key, bool fits, nlohmann::json fallback) {
        if (fits)
            return;
        // Must be asked before the assignment below, which creates the key and would make a
        // missing field look like one of the wrong type.
        wrongType = wrongType || record.contains(key);
        record[key] = std::move(fallback);
    };
    // contains() has to come first here and below: on a record that can be changed, [] adds a
    // missing key as null, and the field would then be reported as wrong.
    settle("name", record.contains("name") && record["name"].is_string(), "Unavailable transfer");
    settle("paused", record.contains("paused") && (record["paused"].is_number() || record["paused"].is_boolean()), true);
    settle("addedAt",
           record.contains("addedAt") && record["addedAt"].is_number() && std::isfinite(record["addedAt"].get<double>()),
           0);
    settle("savePath", record.contains("savePath") && record["savePath"].is_string(), "");
    return wrongType;
}

LoadedManifest parseManifest(std::string_view bytes)
{
    LoadedManifest loaded;
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    // Looked at before the shape: a newer format may hold its records differently.
    if (document.is_object()) {
        if (const auto version = document.find("version"); version != document.end()) {
            // A version of 2 ends the reading here with no records taken. The value is compared
            // unsigned and capped at INT64_MAX, since a larger one would not fit the result.
            if (version->is_number_unsigned() && version->get<std::uint64_t>() > std::uint64_t(kManifestVersion)) {
                const std::uint64_t value = version->get<std::uint64_t>();
                loaded.newerVersion = value > std::uint64_t(INT64_MAX) ? INT64_MAX : std::int64_t(value);
                return loaded;
            }
            if (version->is_number_integer() && version->get<std::int64_t>() > kManifestVersion) {
                loaded.newerVersion = version->get<std::int64_t>();
                return loaded;
            }
        }
    }
    if (document.is_discarded() || !document.is_object() || !document.contains("torrents") ||
        !document["torrents"].is_array()) {
        loaded.damaged = true;
        return loaded;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "torrents" && key != "version")
            loaded.library[key] = value;
    }
    std::set<std::string> ids;
    for (const nlohmann::json& element : document["torrents"]) {
        // The tests build on one another: the type and the key are settled before the id is read
        // as a string.
        const bool valid = element.is_object() && element.contains("id") && element["id"].is_string() &&
                           KLVTorrentEngine::validID(element["id"].get<std::string>());
        if (!valid) {
            loaded.rejected.push_back(element);
            continue;
        }
        // insert reports false for an id already seen, so the first record in the file wins.
        // Rejected elements do not get this far and cannot claim an id.
        if (!ids.insert(element["id"].get<std::string>()).second) {
            loaded.duplicates.push_back(element);
            continue;
        }
        nlohmann::json record = element;
        // Works on a copy, so `element` still holds the original for `repaired`.
        if (normalizeRecord(record))
            loaded.repaired.push_back(element);
        loaded.records.push_back(std::move(record));
    }
    return loaded;
}

// Needed because "paused" may be kept as a number: 0 is false, 1 and 0.5 are true. Text, null,
// arrays and objects are false, even the text "true".
bool truthy(const nlohmann::json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number_integer())
        return value.get<std::int64_t>() != 0;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() != 0;
    if (value.is_number_float())
        return value.get<double>() != 0;
    return false;
}

} // namespace kelvor::engine
