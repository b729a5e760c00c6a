#pragma once

// The library as the manifest transfers.json holds it: each transfer's record by id, the
// library's other keys beside them (the categories, and any a later version wrote), and whether
// the file on disk still says the same. The state directory's paths are named here as well.

#include "engine/atomic_file.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvor::engine {

class RecordBook {
public:
    using Records = std::map<std::string, nlohmann::json>;

    void setStateDirectory(std::string folder) { _stateDirectory = std::move(folder); }
    const std::string& stateDirectory() const { return _stateDirectory; }
    std::string manifestPath() const { return _stateDirectory + "/transfers.json"; }
    std::string pathForID(const std::string& id, const std::string& extension) const
    {
        return _stateDirectory + "/torrents/" + id + "." + extension;
    }

    Records& records() { return _records; }
    const Records& records() const { return _records; }
    nlohmann::json& library() { return _library; }
    const nlohmann::json& library() const { return _library; }

    // A record changed without a manifest write of its own: the next periodic save writes it.
    void markChanged() { _changed = true; }
    // Records changed since the manifest's last durable write.
    bool changed() const { return _changed; }

    // The manifest written from the records, atomically. May throw nlohmann's errors.
    WriteResult write();

    // Applies `change` to each listed record and `save`s once. When `save` fails every record is
    // as it was before.
    struct Change {
        std::vector<std::string> missing; // listed, but not in the book
        bool any = false;                 // some record was changed (and `save` called)
        bool saved = false;
    };
    Change change(const std::vector<std::string>& torrentIDs, const std::function<void(nlohmann::json&)>& change,
                  const std::function<bool()>& save);

private:
    Records _records;
    nlohmann::json _library = nlohmann::json::object();
    std::string _stateDirectory;
    bool _changed = true;
};

} // namespace kelvor::engine
