#pragma once

// qBittorrent (qbittorrent-nox) and Transmission (transmission-daemon) run by tests to make real
// libraries for the import. Each runs in a temporary folder of its own (its HOME, profile and
// configuration there), with its settings written before it starts so that it only ever uses
// 127.0.0.1: listening, peer connections and its web or RPC interface on loopback, no DHT, local
// peer discovery, peer exchange, UPnP or NAT-PMP.

#include "tests/support/child_process.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace kelvor::test {

class ForeignClient {
public:
    virtual ~ForeignClient() = default;
    virtual std::string name() const = 0;
    // Adds the torrent file, downloading into folder, with the files at skipped indices not wanted.
    virtual void add(const std::string& torrentPath, const std::string& folder, const std::vector<int>& skipped) = 0;
    struct Status {
        bool known = false;
        bool complete = false; // every wanted byte is there
        bool paused = false;
        bool checking = false; // checking its folder (it turns peers away meanwhile)
        std::string raw;       // what the client said, for failure messages
    };
    virtual Status status(const std::string& infoHash) = 0;
    virtual void pause(const std::string& infoHash) = 0;
    virtual int peerPort() const = 0;
    // Ends the program in order (it saves its library on the way out); false when it did not end.
    virtual bool stop() = 0;
    // The folder the import takes: BT_backup, the data folder with torrents.db, or the
    // configuration folder with resume/ and torrents/.
    virtual std::string library() const = 0;
    virtual std::string log() const = 0;
};

// Started and answering on its interface; throws std::runtime_error (with the program's log)
// when it does not answer within a deadline.
std::unique_ptr<ForeignClient> startQBittorrent(const std::string& root);
// qBittorrent set to keep its library in its SQLite database (torrents.db in its data folder).
std::unique_ptr<ForeignClient> startQBittorrentDatabase(const std::string& root);
std::unique_ptr<ForeignClient> startTransmission(const std::string& root);

} // namespace kelvor::test
