#pragma once

// The unchanging part of each transfer's file list in the snapshot, kept as ready JSON.
//
// A torrent's files (index, path, size) never change once its metadata is known, but writing their
// paths afresh on every poll was most of the snapshot's own cost. Each entry belongs to one handle
// and one torrent_info object: a transfer removed and added again, or metadata that replaced the
// torrent information, makes a new entry.

#include <libtorrent/torrent_handle.hpp>
#include <libtorrent/torrent_info.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kelvor::engine {

class FileListCache {
public:
    struct Files {
        lt::torrent_handle handle;
        std::shared_ptr<const lt::torrent_info> info;
        // Per non-pad file: `{"index":i,"name":"…","size":n,"completed":` ending at ends[k].
        std::string prefixes;
        std::vector<std::size_t> ends;
        std::vector<int> indices;
        // The torrent's own facts, as the JSON object written under "about" beside the files:
        // `{"pieceSize":n,"comment":"…","creator":"…","createdAt":n,"private":b}`.
        std::string about;
    };

    // The entry of this transfer when it was made for this same handle; null otherwise.
    const Files* find(const std::string& id, const lt::torrent_handle& handle) const;
    const Files& filesFor(const std::string& id, const lt::torrent_handle& handle,
                          const std::shared_ptr<const lt::torrent_info>& info);

    // Drops the entries of transfers that are no longer live.
    void keepOnly(const std::map<std::string, lt::torrent_handle>& live);

private:
    std::map<std::string, Files> _files;
};

} // namespace kelvor::engine
