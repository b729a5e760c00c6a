#pragma once

// Writes a state directory the way the engine leaves one: transfers.json, torrents/<id>.torrent and
// torrents/<id>.resume. Tests use it to start an engine on a library they control, including
// libraries no engine would write (damaged manifests, odd records).

#include "tests/support/torrent_maker.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace kelvor::test {

struct RecordOptions {
    bool paused = true;
    double addedAt = 1'700'000'000;
    std::optional<std::string> magnet;  // set for a transfer added from a magnet link
    std::optional<std::string> savePath; // default: the torrent's own payload folder
    bool preview = false;
};

// The record the engine makes when it adds the torrent.
nlohmann::json recordFor(const MadeTorrent& torrent, const RecordOptions& options = {});

class StateDirectoryWriter {
public:
    explicit StateDirectoryWriter(std::string stateDirectory);

    const std::string& path() const { return m_path; }
    std::string manifestPath() const { return m_path + "/transfers.json"; }
    std::string pathForID(const std::string& id, const std::string& extension) const;

    // {"version": 1, "torrents": records}, pretty-printed with sorted keys.
    void writeManifest(const std::vector<nlohmann::json>& records) const;
    void writeManifestText(const std::string& text) const;
    nlohmann::json readManifest() const; // null when missing or not JSON

    void writeTorrentFile(const MadeTorrent& torrent) const;
    // Resume data for the torrent in its payload folder, with its metadata, encoded by libtorrent.
    void writeResumeData(const MadeTorrent& torrent) const;
    void writeResumeBytes(const std::string& id, const std::string& bytes) const;

private:
    std::string m_path;
};

} // namespace kelvor::test
