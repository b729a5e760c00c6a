// The snapshot document: the one view the rest of the system has of the engine. Written with a
// streaming writer straight from libtorrent's answers; no document tree is built.

#include "engine/torrent_engine.h"

#include "engine/data_move.h"
#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/manifest.h"
#include "engine/transfer_figures.h"

#include <libtorrent/peer_info.hpp>
#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <charconv>
#include <exception>

#include <unistd.h>

using namespace kelvor::engine;

namespace {

constexpr auto kSaveInterval = std::chrono::seconds(20);
constexpr const char* kRetrievingName = "Retrieving torrent information…";

// The three things a row shows; the default status query computes far more.
constexpr lt::status_flags_t kStatusFlags = lt::torrent_handle::query_save_path |
                                            lt::torrent_handle::query_name |
                                            lt::torrent_handle::query_accurate_download_counters;


double numberOr0(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number())
        return 0;
    return found->get<double>();
}

void writeAddedAt(JsonWriter& writer, const nlohmann::json& record)
{
    const auto found = record.find("addedAt");
    if (found == record.end() || !found->is_number())
        writer.integer(0);
    else if (found->is_number_integer())
        writer.integer(found->get<std::int64_t>());
    else if (found->is_number_unsigned())
        writer.unsignedInteger(found->get<std::uint64_t>());
    else
        writer.number(found->get<double>());
}

const std::string* textOf(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string())
        return nullptr;
    return &found->get_ref<const std::string&>();
}

void writePlaceholder(JsonWriter& writer, const std::string& id, const nlohmann::json& record)
{
    const std::string* name = textOf(record, "name");
    const std::string* savePath = textOf(record, "savePath");
    const std::string* restoreError = textOf(record, "restoreError");
    writer.beginObject();
    writer.textField("id", id);
    writer.textField("name", name ? *name : "Unavailable transfer");
    writer.textField("state", "error");
    for (const char* key : {"totalBytes", "completedBytes", "downloadRate", "uploadRate", "uploadPeers",
                            "peers", "seeds", "uploadedBytes", "downloadedBytes"})
        writer.integerField(key, 0);
    writer.integerField("progress", 0);
    writer.integerField("ratio", 0);
    writer.integerField("etaSeconds", -1);
    writer.textField("savePath", savePath ? *savePath : "");
    writer.key("addedAt");
    writeAddedAt(writer, record);
    writer.key("files");
    writer.beginArray();
    writer.endArray();
    writer.textField("error", restoreError ? *restoreError : "This transfer could not be restored.");
    writer.endObject();
}

// A transfer waiting for its download folder: what its resume data recorded, in the "error" state.
void writeWaiting(JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                  const WaitingTransfer& waiting)
{
    const std::string* name = textOf(record, "name");
    const std::string* savePath = textOf(record, "savePath");
    writer.beginObject();
    writer.textField("id", id);
    writer.textField("name", name ? *name : "Unavailable transfer");
    writer.textField("state", "error");
    writer.integerField("totalBytes", waiting.totalBytes);
    writer.integerField("completedBytes", waiting.completedBytes);
    writer.numberField("progress", waiting.progress);
    for (const char* key : {"downloadRate", "uploadRate", "uploadPeers", "peers", "seeds"})
        writer.integerField(key, 0);
    writer.integerField("uploadedBytes", waiting.uploadedBytes);
    writer.integerField("downloadedBytes", waiting.downloadedBytes);
    writer.numberField("ratio", waiting.downloadedBytes >= 1 ? static_cast<double>(waiting.uploadedBytes) /
                                                                   static_cast<double>(waiting.downloadedBytes)
                                                             : 0.0);
    writer.integerField("etaSeconds", -1);
    writer.textField("savePath", savePath ? *savePath : waiting.folder);
    writer.key("addedAt");
    writeAddedAt(writer, record);
    writer.key("files");
    writer.beginArray();
    writer.endArray();
    writer.textField("error", kFolderMissingText);
    writer.endObject();
}

void writeFiles(JsonWriter& writer, const FileListCache::Files& files, const std::vector<std::int64_t>& progress,
                const std::vector<lt::download_priority_t>& priorities)
{
    std::string& out = writer.rawValue();
    out += '[';
    char number[24];
    std::size_t begin = 0;
    for (std::size_t k = 0; k < files.indices.size(); ++k) {
        if (k > 0)
            out += ',';
        out.append(files.prefixes, begin, files.ends[k] - begin);
        begin = files.ends[k];
        const auto at = static_cast<std::size_t>(files.indices[k]);
        const std::int64_t completed = at < progress.size() ? progress[at] : 0;
        out.append(number, std::to_chars(number, number + sizeof number, completed).ptr);
        // A file past the end of the priority list has libtorrent's default priority: wanted.
        const bool wanted = at >= priorities.size() || priorities[at] != lt::dont_download;
        out += wanted ? ",\"wanted\":true}" : ",\"wanted\":false}";
    }
    out += ']';
}

} // namespace

void KLVTorrentEngine::periodicSave()
{
    // Only what changed: an idle library writes nothing, however large.
    requestResumeSaves(lt::torrent_handle::save_info_dict);
    EngineError saveError;
    const bool manifestWritten =
        !_manifestChanged && ::access(manifestPath().c_str(), F_OK) == 0 ? true : writeManifest(&saveError);
    if (!manifestWritten || !writeSessionSettings(&saveError))
        _sessionError = saveError.description;
    _lastSave = now();
    _session->post_dht_stats();
}

std::optional<std::string> KLVTorrentEngine::snapshotJSON(EngineError* error)
{
    if (!checkOpen(error))
        return std::nullopt;
    try {
        drainAlerts();

        if (now() - _lastSave > kSaveInterval)
            periodicSave();

        restoreReturnedFolders();

        // Slots freed since the last look (a download finished) go to the next in the queue.
        balanceQueue();

        // Sorted before anything is written, so each transfer goes straight into the document.
        // Stable, over records in id order: rows with equal addedAt never swap places between polls.
        std::vector<std::pair<double, std::map<std::string, nlohmann::json>::iterator>> order;
        order.reserve(_records.size());
        for (auto it = _records.begin(); it != _records.end(); ++it)
            order.emplace_back(numberOr0(it->second, "addedAt"), it);
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });

        const std::map<std::string, std::int64_t> queuePlace = queuePlaces();

        std::string out;
        out.reserve(_lastSnapshotSize);
        JsonWriter writer(out);
        writer.beginObject();
        writer.key("torrents");
        writer.beginArray();
        std::int64_t downloadTotal = 0;
        std::int64_t uploadTotal = 0;
        std::vector<DiskCandidate> diskCandidates;

        for (const auto& [addedAt, entry] : order) {
            const std::string& id = entry->first;
            nlohmann::json& record = entry->second;
            const auto live = _handles.find(id);
            if (live == _handles.end()) {
                if (const auto waiting = _waitingForFolder.find(id); waiting != _waitingForFolder.end())
                    writeWaiting(writer, id, record, waiting->second);
                else
                    writePlaceholder(writer, id, record);
                continue;
            }
            const lt::torrent_handle& handle = live->second;
            if (!handle.is_valid())
                continue;
            const lt::torrent_status status = handle.status(kStatusFlags);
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

            if (!paused && pauseIfSeedingGoalMet(id, record, handle, status))
                paused = true;

            TransferFigures figures = transferFigures(status, paused);
            const bool queued = _queued.count(id) > 0;
            if (queued && !status.errc)
                figures.state = "queued";
            std::string name = repairUTF8(status.name);
            if (name.empty()) {
                const std::string* stored = textOf(record, "name");
                name = stored ? *stored : kRetrievingName;
            }
            if (const std::string* stored = textOf(record, "name"); !stored || *stored != name) {
                record["name"] = name;
                _manifestChanged = true;
            }

            std::int64_t uploadPeers = 0;
            if (std::string_view(figures.state) == "seeding" && figures.uploadRate > 0 && status.num_peers >= 1) {
                std::vector<lt::peer_info> peers;
                handle.get_peer_info(peers);
                uploadPeers = std::count_if(peers.begin(), peers.end(),
                                            [](const lt::peer_info& p) { return p.payload_up_speed > 0; });
            }

            writer.beginObject();
            writer.textField("id", id);
            writer.textField("name", name);
            writer.textField("state", figures.state);
            writer.integerField("totalBytes", status.total_wanted);
            writer.integerField("completedBytes", status.total_wanted_done);
            writer.numberField("progress", figures.progress);
            writer.integerField("downloadRate", figures.downloadRate);
            writer.integerField("uploadRate", figures.uploadRate);
            writer.integerField("uploadPeers", uploadPeers);
            writer.integerField("peers", status.num_peers);
            writer.integerField("seeds", status.num_seeds);
            writer.integerField("uploadedBytes", status.all_time_upload);
            writer.integerField("downloadedBytes", status.all_time_download);
            writer.numberField("ratio", figures.ratio);
            writer.integerField("etaSeconds", figures.etaSeconds);
            writer.textField("savePath", status.save_path);
            writer.key("addedAt");
            writeAddedAt(writer, record);
            writer.key("files");
            // A handle's torrent information never changes once it has metadata: it is asked
            // for once, not on every poll.
            const FileListCache::Files* files = status.has_metadata ? _fileLists.find(id, handle) : nullptr;
            if (!files && status.has_metadata) {
                const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
                if (info && info->is_valid())
                    files = &_fileLists.filesFor(id, handle, info);
            }
            if (files) {
                writeFiles(writer, *files, handle.file_progress(lt::torrent_handle::piece_granularity),
                           handle.get_file_priorities());
            } else {
                writer.beginArray();
                writer.endArray();
            }
            if (status.errc)
                writer.textField("error", status.errc.message());
            // Disk-related keys, kept together.
            if (const auto moving = _moving.find(id); moving != _moving.end()) {
                writer.booleanField("moving", true);
                // Measured at the target: one stat per file, and only while a move runs.
                const std::shared_ptr<const lt::torrent_info> info =
                    status.has_metadata ? handle.torrent_file() : nullptr;
                if (info && info->is_valid() && info->total_size() > 0) {
                    const auto target = record.find("movingTo");
                    if (target != record.end() && target->is_string()) {
                        const double done = static_cast<double>(bytesPresent(*info, target->get<std::string>())) /
                                            static_cast<double>(info->total_size());
                        writer.numberField("moveProgress", std::clamp(done, 0.0, 1.0));
                    }
                }
            }
            const bool heldForSpace = _heldForSpace.count(id) > 0;
            if (heldForSpace)
                writer.booleanField("heldForSpace", true);
            // Seeding goals, the transfer's own limits and its place in the queue.
            writeSeedingFields(writer, record, status, paused);
            writeTransferLimits(writer, record);
            if (const auto place = queuePlace.find(id); queued && place != queuePlace.end())
                writer.integerField("queuePlace", place->second);
            writer.endObject();
            const bool downloading = std::string_view(figures.state) == "downloading";
            if (downloading || heldForSpace)
                diskCandidates.push_back({id, status.save_path, downloading});

            downloadTotal += figures.downloadRate;
            uploadTotal += figures.uploadRate;
        }

        writer.endArray();
        _fileLists.keepOnly(_handles);
        // Seen in the next snapshot: this one already has its rows.
        applyDiskFloor(diskCandidates);

        const lt::settings_pack settings = _session->get_settings();
        writer.integerField("downloadRate", downloadTotal);
        writer.integerField("uploadRate", uploadTotal);
        writer.booleanField("listening", _session->is_listening());
        writer.integerField("dhtNodes", _dhtNodes);
        writer.integerField("downloadLimit", settings.get_int(lt::settings_pack::download_rate_limit));
        writer.integerField("uploadLimit", settings.get_int(lt::settings_pack::upload_rate_limit));
        if (_sessionError && !_sessionError->empty())
            writer.textField("error", *_sessionError);
        writer.endObject();
        _lastSnapshotSize = out.size() + out.size() / 8;
        return out;
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::Snapshot, exceptionText(e)));
    }
}
