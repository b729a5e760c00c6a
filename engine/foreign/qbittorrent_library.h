#pragma once

// qBittorrent's library: its BT_backup folder, one "<hash>.fastresume" (libtorrent resume data
// with qBittorrent's own "qBt-" keys beside it) and one "<hash>.torrent" per transfer; or, when it
// is set to keep them in a database, the "torrents" table of its torrents.db (the same resume data
// and torrent file as columns, its own keys as columns of their own).

#include "engine/foreign/foreign_transfer.h"

#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine::foreign {

// Reads every entry of the folder, in file name order. Nothing in the folder is changed.
std::vector<ForeignEntry> readQBittorrentLibrary(const std::string& folder);

// qBittorrent's own choices for a transfer, as its database keeps them.
struct QBittorrentColumns {
    bool stopped = false;
    std::string savePath;
    std::string downloadPath;
    std::string name;
    std::string category;
    std::vector<std::string> tags;
};

// One entry from its two files' bytes (torrentBytes may be empty when the resume data carries the
// info dictionary itself). Without columns, qBittorrent's choices come from the resume data's keys.
ForeignEntry readQBittorrentEntry(const std::string& source, const std::string& resumeBytes,
                                  const std::string& torrentBytes,
                                  const std::optional<QBittorrentColumns>& columns = std::nullopt);

// Every row of the database, opened read-only, in row order.
std::vector<ForeignEntry> readQBittorrentDatabase(const std::string& database);
// Rows in the database; -1 when it cannot be read.
int qbittorrentDatabaseEntries(const std::string& database);

} // namespace kelvor::engine::foreign
