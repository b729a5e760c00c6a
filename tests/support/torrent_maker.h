#pragma once

// Real torrents for tests and benchmarks, made with libtorrent's create_torrent over real payload
// written to a folder (or, for torrents whose content is never checked, over no payload at all).
//
// Layout: a one-file torrent is the file <folder>/<name>; a many-file torrent is the folder
// <folder>/<name>/ holding file0.bin, file1.bin, ... The payload is deterministic pseudo-random
// bytes, different per file. libtorrent 2.0.8 adds pad files only to hybrid and version-2
// torrents with more than one file, so `padFiles` is 0 for every version-1 torrent.

#include <libtorrent/torrent_info.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelvor::test {

enum class TorrentVersion { V1, V2, Hybrid };

struct TorrentOptions {
    TorrentVersion version = TorrentVersion::V1;
    std::string name = "payload";
    // One entry: a one-file torrent. More: a folder with that many files.
    std::vector<std::int64_t> fileSizes = {40'000};
    int pieceSize = 16 * 1024;
    // false: no payload is written and the piece hashes are made up (version 1 only). The torrent is
    // valid; its data can never complete. For benchmarks and for torrent files of a given size.
    bool writePayload = true;
    // What the torrent says of itself.
    std::string comment;
    std::string creator;
    bool isPrivate = false;
};

struct MadeTorrent {
    std::string id;             // the transfer id the engine gives it
    std::vector<char> bytes;    // the .torrent file
    std::shared_ptr<const lt::torrent_info> info;
    std::string savePath;       // the folder the payload lies in (the transfer's download folder)
    std::string torrentPath;    // <savePath>/<name>.torrent, the bytes written beside the payload
    int padFiles = 0;
};

MadeTorrent makeTorrent(const std::string& folder, const TorrentOptions& options = {});

// A magnet link for the torrent's hashes, with an optional display name (written as given, so a
// test can pass "%FF").
std::string magnetLinkFor(const MadeTorrent& torrent, const std::string& displayName = "");

} // namespace kelvor::test
