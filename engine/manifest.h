#pragma once

// The manifest transfers.json as text: writing the library's records and reading them back with
// the normalisation every loaded record gets. No file access here; the engine does that.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::engine {

// {"torrents": [records in id order], "version": 1}, pretty-printed, keys sorted. Text that is not
// valid UTF-8 is written with U+FFFD in place of the bad bytes, so the write never throws on it.
std::string manifestText(const std::map<std::string, nlohmann::json>& records);

struct LoadedManifest {
    // The bytes were not a JSON object with a "torrents" array; no records were taken.
    bool damaged = false;
    // Records with a valid id, normalised, in file order. Other elements are dropped silently.
    std::vector<nlohmann::json> records;
};

// Empty bytes are an empty library, not damage.
LoadedManifest parseManifest(std::string_view bytes);

// The normalisation of one loaded record: "name" and "savePath" become text, "paused" a boolean or
// number (kept as written), "addedAt" a finite number (a boolean is not one here: it becomes 0).
void normalizeRecord(nlohmann::json& record);

// JSON truthiness as the records use it: a boolean's value, a number other than 0; else false.
bool truthy(const nlohmann::json& value);

} // namespace kelvor::engine
