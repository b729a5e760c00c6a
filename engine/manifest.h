#pragma once

// The manifest transfers.json as text: writing the library's records and reading them back with
// the normalisation every loaded record gets. No file access here; the engine does that.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvor::engine {

// {"torrents": [records in id order], "version": 1} and the library's other keys (`library`, an
// object: the categories, and whatever keys a later version wrote), pretty-printed, keys sorted.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes, so the write never
// throws on it.
std::string manifestText(const std::map<std::string, nlohmann::json>& records,
                         const nlohmann::json& library = nlohmann::json::object());

// The highest manifest format this program reads and writes.
inline constexpr std::int64_t kManifestVersion = 1;

struct LoadedManifest {
    // The bytes were not a JSON object with a "torrents" array (empty bytes included: the engine
    // never writes an empty manifest, so one is a failed write, not an empty library); no records
    // were taken.
    bool damaged = false;
    // The "version" when it is an integer above kManifestVersion: written by a newer program, whose
    // records this one may not understand. No records were taken.
    std::optional<std::int64_t> newerVersion;
    // Records with a valid id, normalised, in file order.
    std::vector<nlohmann::json> records;
    // Elements that are not objects or lack a valid id, as they were found.
    std::vector<nlohmann::json> rejected;
    // Every top-level key but "torrents" and "version", kept for the next write.
    nlohmann::json library = nlohmann::json::object();
    // Records whose id an earlier record already has, as they were found: the first one counts.
    std::vector<nlohmann::json> duplicates;
    // The originals of records kept with a field of the wrong type reset.
    std::vector<nlohmann::json> repaired;
};

LoadedManifest parseManifest(std::string_view bytes);

// The normalisation of one loaded record: "name" and "savePath" become text, "paused" a boolean or
// number (kept as written), "addedAt" a finite number (a boolean is not one here: it becomes 0).
// True when a field was there with a value of the wrong type (a missing one is only filled in).
bool normalizeRecord(nlohmann::json& record);

// JSON truthiness as the records use it: a boolean's value, a number other than 0; else false.
bool truthy(const nlohmann::json& value);

} // namespace kelvor::engine
