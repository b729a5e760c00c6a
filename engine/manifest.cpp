#include "engine/manifest.h"

#include "engine/torrent_engine.h"

#include <cmath>

namespace kelvor::engine {

std::string manifestText(const std::map<std::string, nlohmann::json>& records)
{
    nlohmann::json torrents = nlohmann::json::array();
    for (const auto& [id, record] : records)
        torrents.push_back(record);
    nlohmann::json manifest = nlohmann::json::object();
    manifest["torrents"] = std::move(torrents);
    manifest["version"] = 1;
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
    if (bytes.empty())
        return loaded;
    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("torrents") ||
        !document["torrents"].is_array()) {
        loaded.damaged = true;
        return loaded;
    }
    for (const nlohmann::json& element : document["torrents"]) {
        if (!element.is_object())
            continue;
        const auto id = element.find("id");
        if (id == element.end() || !id->is_string() || !KLVTorrentEngine::validID(id->get<std::string>()))
            continue;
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
