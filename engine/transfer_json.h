#pragma once

// How one transfer is written into the snapshot documents (the full one and the changes since the
// last poll), so that both carry exactly the same object for the same transfer.

#include "engine/file_list_cache.h"
#include "engine/json_writer.h"
#include "engine/transfer_figures.h"
#include "engine/waiting_transfer.h"

#include <libtorrent/download_priority.hpp>
#include <libtorrent/torrent_handle.hpp>
#include <libtorrent/torrent_status.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelvor::engine {

// The three things a row shows; the default status query computes far more.
constexpr lt::status_flags_t kSnapshotStatusFlags = lt::torrent_handle::query_save_path |
                                                    lt::torrent_handle::query_name |
                                                    lt::torrent_handle::query_accurate_download_counters;

// What a live transfer's object shows besides its libtorrent status.
struct LiveTransfer {
    std::string name;
    TransferFigures figures;
    std::int64_t uploadPeers = 0;
    bool paused = false; // paused in libtorrent, or to be taken as paused in this document
};

double numberOr0(const nlohmann::json& record, const char* key);
const std::string* textOf(const nlohmann::json& record, const char* key);

// The record's "category" and "tags", when it has any (every kind of transfer object carries them).
void writeLabels(JsonWriter& writer, const nlohmann::json& record);

// A transfer in the library that has no live handle (it could not be restored), with no files.
void writePlaceholder(JsonWriter& writer, const std::string& id, const nlohmann::json& record);

// A transfer waiting for its download folder: what its resume data recorded, in the "error" state.
void writeWaiting(JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                  const WaitingTransfer& waiting);

// A live transfer. `files` writes the value of "files"; without it the key is left out (the
// changes document does so when the list is the one sent before). `extras` writes the keys the
// engine adds of its own (a move, a hold, seeding, limits, the queue), before the object closes.
void writeLiveTransfer(JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                       const lt::torrent_status& status, const LiveTransfer& live,
                       const std::function<void(JsonWriter&)>& files,
                       const std::function<void(JsonWriter&)>& extras);

// Each file's completed bytes at piece granularity, as the snapshot shows them; with no piece
// verified every file has none, which needs no question to libtorrent.
std::vector<std::int64_t> fileProgressOf(const lt::torrent_handle& handle, const lt::torrent_status& status);

// The value of "files": the cached unchanging part of each file, with its progress and choice.
void writeFiles(JsonWriter& writer, const FileListCache::Files& files, const std::vector<std::int64_t>& progress,
                const std::vector<lt::download_priority_t>& priorities);

} // namespace kelvor::engine
