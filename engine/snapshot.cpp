// The snapshot document: the one view the rest of the system has of the engine. Written with a
// streaming writer straight from libtorrent's answers; no document tree is built.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/manifest.h"
#include "engine/transfer_json.h"

#include <libtorrent/peer_info.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <charconv>
#include <exception>

using namespace kelvor::engine;

namespace {

constexpr auto kSaveInterval = std::chrono::seconds(20);
constexpr const char* kRetrievingName = "Retrieving torrent information…";

} // namespace

// Part of every poll, full or not, so that the library is saved on schedule either way.
void KLVTorrentEngine::savePeriodically()
{
    if (now() - _lastSave > kSaveInterval) {
        requestResumeSaves();
        EngineError saveError;
        if (!writeManifest(&saveError) || !writeSessionSettings(&saveError))
            _sessionError = saveError.description;
        _lastSave = now();
        _session->post_dht_stats();
    }
}

std::optional<LiveTransfer> KLVTorrentEngine::settleTransfer(const std::string& id, nlohmann::json& record,
                                                             const lt::torrent_handle& handle,
                                                             const lt::torrent_status& status, EngineError* error)
{
    bool paused = static_cast<bool>(status.flags & lt::torrent_flags::paused);
    const auto preview = record.find("preview");
    if (status.has_metadata && preview != record.end() && truthy(*preview)) {
        // The file list is here: the transfer waits, paused, for the user's choice.
        handle.pause();
        handle.unset_flags(lt::torrent_flags::upload_mode);
        record["paused"] = true;
        record.erase("preview");
        if (!writeManifest(error))
            return std::nullopt;
        paused = true;
    }

    LiveTransfer live;
    live.figures = transferFigures(status, paused);
    live.name = repairUTF8(status.name);
    if (live.name.empty()) {
        const std::string* stored = textOf(record, "name");
        live.name = stored ? *stored : kRetrievingName;
    }
    if (const std::string* stored = textOf(record, "name"); !stored || *stored != live.name)
        record["name"] = live.name;

    if (std::string_view(live.figures.state) == "seeding" && live.figures.uploadRate > 0 && status.num_peers >= 1) {
        std::vector<lt::peer_info> peers;
        handle.get_peer_info(peers);
        live.uploadPeers = std::count_if(peers.begin(), peers.end(),
                                         [](const lt::peer_info& p) { return p.payload_up_speed > 0; });
    }
    return live;
}

const FileListCache::Files* KLVTorrentEngine::fileListFor(const std::string& id, const lt::torrent_handle& handle,
                                                          const lt::torrent_status& status)
{
    if (!status.has_metadata)
        return nullptr;
    // A handle's torrent information never changes once it has metadata: it is asked for once,
    // not on every poll.
    if (const FileListCache::Files* files = _fileLists.find(id, handle))
        return files;
    const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
    if (!info || !info->is_valid())
        return nullptr;
    return &_fileLists.filesFor(id, handle, info);
}

void KLVTorrentEngine::writeSessionFields(JsonWriter& writer, std::int64_t downloadTotal, std::int64_t uploadTotal)
{
    const lt::settings_pack settings = _session->get_settings();
    writer.integerField("downloadRate", downloadTotal);
    writer.integerField("uploadRate", uploadTotal);
    writer.booleanField("listening", _session->is_listening());
    writer.integerField("dhtNodes", _dhtNodes);
    writer.integerField("downloadLimit", settings.get_int(lt::settings_pack::download_rate_limit));
    writer.integerField("uploadLimit", settings.get_int(lt::settings_pack::upload_rate_limit));
    if (_sessionError && !_sessionError->empty())
        writer.textField("error", *_sessionError);
}

std::optional<std::string> KLVTorrentEngine::snapshotJSON(EngineError* error)
{
    if (!checkOpen(error))
        return std::nullopt;
    try {
        drainAlerts();

        savePeriodically();

        // Sorted before anything is written, so each transfer goes straight into the document.
        // Stable, over records in id order: rows with equal addedAt never swap places between polls.
        std::vector<std::pair<double, std::map<std::string, nlohmann::json>::iterator>> order;
        order.reserve(_records.size());
        for (auto it = _records.begin(); it != _records.end(); ++it)
            order.emplace_back(numberOr0(it->second, "addedAt"), it);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });

        std::string out;
        out.reserve(_lastSnapshotSize);
        JsonWriter writer(out);
        writer.beginObject();
        writer.key("torrents");
        writer.beginArray();
        std::int64_t downloadTotal = 0;
        std::int64_t uploadTotal = 0;

        for (const auto& [addedAt, entry] : order) {
            const std::string& id = entry->first;
            nlohmann::json& record = entry->second;
            const auto found = _handles.find(id);
            if (found == _handles.end()) {
                writePlaceholder(writer, id, record);
                continue;
            }
            const lt::torrent_handle& handle = found->second;
            if (!handle.is_valid())
                continue;
            const lt::torrent_status status = handle.status(kSnapshotStatusFlags);
            const std::optional<LiveTransfer> live = settleTransfer(id, record, handle, status, error);
            if (!live)
                return std::nullopt;
            const FileListCache::Files* files = fileListFor(id, handle, status);
            writeLiveTransfer(writer, id, record, status, *live, [&](JsonWriter& w) {
                if (files) {
                    writeFiles(w, *files, fileProgressOf(handle, status),
                               handle.get_file_priorities());
                } else {
                    w.beginArray();
                    w.endArray();
                }
            });
            const TransferFigures& figures = live->figures;

            downloadTotal += figures.downloadRate;
            uploadTotal += figures.uploadRate;
        }

        writer.endArray();
        _fileLists.keepOnly(_handles);

        writeSessionFields(writer, downloadTotal, uploadTotal);
        writer.endObject();
        _lastSnapshotSize = out.size() + out.size() / 8;
        return out;
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::Snapshot, exceptionText(e)));
    }
}
