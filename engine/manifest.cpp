#include "engine/manifest.h"

#include "engine/torrent_engine.h"

#include <cmath>
#include <cstdint>

namespace kelvor::engine {

std::string manifestText(const std::map<std::string, nlohmann::json>& records, const nlohmann::json& library)
{
    nlohmann::json torrents = nlohmann::json::array();
    for (const auto& [id, record] : records)
        torrents.push_back(record);
    nlohmann::json manifest = library.is_object() ? library : nlohmann::json::object();
    manifest["torrents"] = std::move(torrents);
    manifest["version"] = kManifestVersion;
    std::string text = manifest.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    return text;
}

void normalizeRecord(nlohmann::json& record)
{
    if (!record.contains("name") || !record["name"].is_string())
        record["name"] = "Unavailable transfer";
    if (!record.contains("paused") || !(record["paused"].is_number() || record["paused"].is_boolean()))
        record["paused"] = true;
    if (!record.contains("addedAt") || !record["addedAt"].is_number() ||
        !std::isfinite(record["addedAt"].get<double>()))
        record["addedAt"] = 0;
    if (!record.contains("savePath") || !record["savePath"].is_string())
        record["savePath"] = "";
}

LoadedManifest parseManifest(std::string_view bytes)
{
    LoadedManifest loaded;
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    // Looked at before the shape: a newer format may hold its records differently.
    if (document.is_object()) {
        if (const auto version = document.find("version"); version != document.end()) {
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
    for (const nlohmann::json& element : document["torrents"]) {
        const bool valid = element.is_object() && element.contains("id") && element["id"].is_string() &&
                           KLVTorrentEngine::validID(element["id"].get<std::string>());
        if (!valid) {
            loaded.rejected.push_back(element);
            continue;
        }
        nlohmann::json record = element;
        normalizeRecord(record);
        loaded.records.push_back(std::move(record));
    }
    return loaded;
}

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
