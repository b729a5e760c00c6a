#pragma once

// A transfer read from another client's library, ready to become one of ours: its torrent file,
// its progress as libtorrent resume parameters, and the choices the user made there.

#include <libtorrent/add_torrent_params.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvor::engine::foreign {

enum class Client { QBittorrent, Transmission };

// "qBittorrent" or "Transmission", as the clients name themselves.
std::string clientName(Client client);

struct ForeignTransfer {
    std::string id;           // our transfer id for its info hash
    std::string name;         // what the other client showed
    std::string torrentBytes; // a torrent file holding the info dictionary
    // ti, have_pieces, file_priorities, totals, added time; save_path is where the data lies.
    lt::add_torrent_params params;
    bool paused = false;      // the user's choice in the other client
    double addedAt = 0;       // seconds since 1970
    std::int64_t totalSize = 0;
    // Some wanted data the other client had is not found under save_path.
    bool dataMissing = false;
    // The category and the tags (qBittorrent) or labels (Transmission) it was filed under there.
    std::string category;
    std::vector<std::string> tags;
};

// One entry of a library: a transfer, or why it cannot be taken.
struct ForeignEntry {
    std::string source; // the entry's file in the other client's folder
    std::optional<ForeignTransfer> transfer;
    std::string problem; // set when transfer is empty
};

struct ForeignLibrary {
    Client client;
    std::string folder; // BT_backup, qBittorrent's data folder, or the folder holding resume/ and torrents/
    int entries = 0;    // transfers listed there (before reading them)
    std::string database; // qBittorrent's torrents.db, when the library is kept there
};

} // namespace kelvor::engine::foreign
