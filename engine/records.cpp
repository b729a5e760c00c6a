// The library of transfer records: the manifest on disk and bringing each record back to life.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/data_move.h"
#include "engine/engine_internal.h"
#include "engine/file_read.h"
#include "engine/json_writer.h"
#include "engine/magnet_link.h"
#include "engine/kept_aside.h"
#include "engine/library_rebuild.h"
#include "engine/manifest.h"
#include "engine/torrent_file_read.h"
#include "engine/tracker_limit.h"
#include "engine/tracker_hosts.h"
#include "engine/transfer_json.h"
#include "engine/transfer_id.h"
#include "engine/waiting_transfer.h"

#include <libtorrent/magnet_uri.hpp>
#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/torrent_info.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

using namespace kelvor::engine;

namespace {

constexpr const char* kDamagedManifestText =
    "The saved transfer list could not be read. Its original copy has been preserved in session storage.";
// Larger than any resume file libtorrent writes for a torrent file that can be added.
constexpr std::size_t kResumeFileLimit = 2 * kMaximumTorrentFileSize;
constexpr std::size_t kManifestLimit = 512 * 1024 * 1024;

struct RestoreFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resume data, when it decodes and belongs to this id.
std::optional<lt::add_torrent_params> resumeParameters(const std::string& path, const std::string& id)
{
    const FileContents resume = readFileBounded(path, kResumeFileLimit, FileKinds::RegularOnly);
    if (!resume.ok() || resume.bytes.empty())
        return std::nullopt;
    lt::error_code ec;
    lt::add_torrent_params params = lt::read_resume_data(
        lt::span<const char>(resume.bytes.data(), static_cast<std::ptrdiff_t>(resume.bytes.size())), ec);
    // A stray or copied resume file must not bring another torrent back under this id.
    if (ec || !hashesGiveID(infoHashesOf(params), id))
        return std::nullopt;
    return params;
}

// The torrent information of "<id>.torrent", when it reads and belongs to this id.
std::shared_ptr<lt::torrent_info> torrentInformation(const std::string& torrentPath, const std::string& id)
{
    std::string bytes;
    if (!readTorrentFile(torrentPath, bytes, nullptr))
        return nullptr;
    lt::error_code ec;
    auto info = std::make_shared<lt::torrent_info>(
        lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec, lt::from_span);
    if (ec || !hashesGiveID(info->info_hashes(), id))
        return nullptr;
    return info;
}

lt::add_torrent_params fallbackParameters(const nlohmann::json& record, const std::string& torrentPath)
{
    const auto magnet = record.find("magnet");
    if (magnet != record.end() && magnet->is_string() && !magnet->get_ref<const std::string&>().empty()) {
        lt::error_code ec;
        lt::add_torrent_params params =
            lt::parse_magnet_uri(withLowerCaseScheme(magnet->get<std::string>()), ec);
        if (ec)
            throw RestoreFailure(ec.message());
        ignoreEmptySelectOnly(params); // restored as it was added
        return params;
    }
    // Read as adding reads it and parsed from memory, so whatever adding accepted also restores,
    // and a file swapped for something huge or endless cannot exhaust memory or stall the start.
    std::string bytes;
    EngineError failure;
    if (!readTorrentFile(torrentPath, bytes, &failure))
        throw RestoreFailure(failure.description);
    lt::error_code ec;
    auto info = std::make_shared<lt::torrent_info>(
        lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec, lt::from_span);
    if (ec)
        throw RestoreFailure(ec.message());
    lt::add_torrent_params params;
    params.ti = std::move(info);
    return params;
}

bool validFileMask(const nlohmann::json& mask, const lt::add_torrent_params& params)
{
    if (!mask.is_string())
        return false;
    const std::string& text = mask.get_ref<const std::string&>();
    if (text.empty() || text.find('1') == std::string::npos ||
        text.find_first_not_of("01") != std::string::npos)
        return false;
    if (params.ti && params.ti->is_valid() &&
        static_cast<std::size_t>(params.ti->num_files()) != text.size())
        return false;
    return true;
}

} // namespace

bool KLVTorrentEngine::writeManifest(EngineError* error)
{
    try {
        const WriteResult result = _book.write();
        if (!result.replaced()) {
            EngineError failure = *result.error;
            failure.description = stateFileWriteText("transfers.json", failure.description);
            return fail(error, std::move(failure));
        }
        // The new list is what the disk holds: the change stands, with a warning.
        if (!result.durable())
            warnUnsynced(*result.error);
        return true;
    } catch (const nlohmann::json::exception& e) {
        return fail(error, EngineError{"nlohmann.json", e.id, exceptionText(e)});
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Save, exceptionText(e)));
    }
}

void KLVTorrentEngine::loadManifest(bool restoreLater)
{
    // Opened without blocking and read only when it is a regular file: a FIFO or a device in its
    // place must not hang the start.
    const FileContents file = readFileBounded(manifestPath(), kManifestLimit, FileKinds::RegularOnly);
    const std::string torrentsFolder = _book.stateDirectory() + "/torrents";
    std::vector<std::string> notes;

    if (file.missing) {
        // No manifest at all, yet saved progress: the manifest was lost (moved aside by an earlier
        // start that could not write a fresh one, or deleted). The progress is the library.
        if (!hasResumeFiles(torrentsFolder))
            return;
        rebuildFromResumeFiles(notes, false);
        _sessionError = joinedNotes(notes);
        return;
    }

    LoadedManifest loaded;
    if (file.ok())
        loaded = parseManifest(file.bytes);
    if (loaded.newerVersion) {
        // Rewriting it as version 1 would silently drop whatever the newer program stored there.
        throw std::runtime_error(
            "transfers.json was written by a newer version of Kelvor (list format " +
            std::to_string(*loaded.newerVersion) + "), which this version cannot read without losing "
            "what the newer one stored. Open it with the newer Kelvor, or move transfers.json out of "
            "the session storage to rebuild the list from the saved progress.");
    }
    if (!file.ok() || loaded.damaged) {
        // When no copy can be made, the manifest itself moves aside: the next manifest write must
        // never destroy the only copy of the library.
        std::optional<std::string> aside;
        if (file.ok())
            aside = writeAside(manifestPath(), "damaged", file.bytes);
        if (!aside)
            aside = moveAside(manifestPath(), "damaged");
        notes.push_back(kDamagedManifestText);
        if (aside) {
            rebuildFromResumeFiles(notes, true, file.ok() ? std::string_view(file.bytes) : std::string_view());
        } else {
            // Nothing kept, so nothing may replace it: the library starts empty and the manifest
            // stays as it is until the user acts.
            notes.push_back("Kelvor could not keep a copy of transfers.json, so it left the file unchanged.");
        }
        _sessionError = joinedNotes(notes);
        return;
    }

    bool rejectedKept = false;
    const std::size_t setAside = loaded.rejected.size() + loaded.duplicates.size() + loaded.repaired.size();
    if (setAside > 0) {
        // One file keeps every element as it was found: the unreadable, the repeated ids and the
        // originals of repaired records.
        nlohmann::json kept = nlohmann::json::array();
        for (const auto* list : {&loaded.rejected, &loaded.duplicates, &loaded.repaired}) {
            for (const nlohmann::json& element : *list)
                kept.push_back(element);
        }
        const std::string text = kept.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        std::optional<std::string> aside = writeAside(manifestPath(), "rejected", text);
        if (!aside) {
            // The whole manifest holds them: it goes aside and a fresh one is written below.
            aside = moveAside(manifestPath(), "rejected");
        }
        const auto counted = [](std::size_t count, const char* one, const char* many) {
            return std::to_string(count) + (count == 1 ? one : many);
        };
        if (aside) {
            const std::string where = " in " + fileNameOf(*aside) + ".";
            if (!loaded.rejected.empty())
                notes.push_back(counted(loaded.rejected.size(), " saved transfer was", " saved transfers were") +
                                " unreadable and left out of the list; Kelvor kept " +
                                (loaded.rejected.size() == 1 ? "it" : "them") + where);
            if (!loaded.duplicates.empty())
                notes.push_back(counted(loaded.duplicates.size(), " saved transfer repeated", " saved transfers repeated") +
                                " the id of one listed before and " + (loaded.duplicates.size() == 1 ? "was" : "were") +
                                " left out; Kelvor kept the first and the " +
                                (loaded.duplicates.size() == 1 ? "repeat" : "repeats") + where);
            if (!loaded.repaired.empty())
                notes.push_back(counted(loaded.repaired.size(), " saved transfer had", " saved transfers had") +
                                " fields of the wrong type, which were reset; Kelvor kept the " +
                                (loaded.repaired.size() == 1 ? "original" : "originals") + where);
        } else {
            // Neither a copy nor a rename works, so the state disk takes no writes at all: the
            // manifest is not rewritten now, and the user is told what is at stake.
            notes.push_back(std::to_string(setAside) +
                            " saved transfers are unreadable and Kelvor could not keep a copy of them.");
        }
        rejectedKept = aside.has_value();
    }
    _book.library() = std::move(loaded.library);
    for (nlohmann::json& record : loaded.records) {
        const std::string id = record["id"].get<std::string>();
        nlohmann::json& stored = _book.records()[id] = std::move(record);
        _libraryShapeChanged = true;
        if (restoreLater)
            _restoring.add(id);
        else
            restoreRecord(stored);
    }
    _restoring.arrange([this](const std::string& id) { return numberOr0(_book.records()[id], "addedAt"); });
    if (rejectedKept) {
        EngineError error;
        if (!writeManifest(&error))
            notes.push_back(error.description);
    }
    if (const auto trackers = trackersLeftOutNote())
        notes.push_back(*trackers);
    if (!notes.empty())
        _sessionError = joinedNotes(notes);
}

void KLVTorrentEngine::rebuildFromResumeFiles(std::vector<std::string>& notes, bool afterDamage,
                                              std::string_view damagedManifest)
{
    RebuiltLibrary rebuilt = rebuildLibrary(_book.stateDirectory() + "/torrents", damagedManifest);
    const std::size_t count = rebuilt.records.size();
    for (nlohmann::json& record : rebuilt.records) {
        normalizeRecord(record);
        const std::string id = record["id"].get<std::string>();
        nlohmann::json& stored = _book.records()[id] = std::move(record);
        _libraryShapeChanged = true;
        restoreRecord(stored);
    }
    if (count > 0) {
        notes.push_back(afterDamage
            ? "Kelvor rebuilt the list of " + std::to_string(count) + (count == 1 ? " transfer" : " transfers") +
              " from saved progress."
            : "The saved transfer list was missing. Kelvor rebuilt the list of " + std::to_string(count) +
              (count == 1 ? " transfer" : " transfers") + " from saved progress.");
    }
    if (rebuilt.fromTorrentFile > 0) {
        const std::size_t n = rebuilt.fromTorrentFile;
        notes.push_back(std::to_string(n) + (n == 1 ? " of them has" : " of them have") +
                        " no readable progress and came back paused from " + (n == 1 ? "its" : "their") +
                        " torrent file; Kelvor checks " + (n == 1 ? "its" : "their") + " data when resumed.");
    }
    if (rebuilt.withoutFolder > 0) {
        const std::size_t n = rebuilt.withoutFolder;
        notes.push_back(std::to_string(n) + (n == 1 ? " torrent file" : " torrent files") +
                        " without progress could not be brought back: " + (n == 1 ? "its" : "their") +
                        " download folder is unknown.");
    }
    if (!rebuilt.setAside.empty()) {
        notes.push_back(std::to_string(rebuilt.setAside.size()) +
                        (rebuilt.setAside.size() == 1 ? " saved progress file was" : " saved progress files were") +
                        " damaged; Kelvor kept " + (rebuilt.setAside.size() == 1 ? "it" : "them") +
                        " in the torrents folder as " + fileNameOf(rebuilt.setAside.front()) +
                        (rebuilt.setAside.size() == 1 ? "." : " and similar names."));
    }
    if (const auto trackers = trackersLeftOutNote())
        notes.push_back(*trackers);
    EngineError error;
    if (!writeManifest(&error))
        notes.push_back(error.description);
}

std::optional<std::string> KLVTorrentEngine::trackersLeftOutNote()
{
    if (_trackersLeftOutAtRestore == 0)
        return std::nullopt;
    const std::size_t leftOut = std::exchange(_trackersLeftOutAtRestore, 0);
    return "Some transfers list more trackers than Kelvor uses: it kept the first " +
           std::to_string(kTrackerLimit) + " of each and left out " + std::to_string(leftOut) + ".";
}

std::string KLVTorrentEngine::joinedNotes(const std::vector<std::string>& notes)
{
    std::string text;
    for (const std::string& note : notes) {
        if (!text.empty())
            text += ' ';
        text += note;
    }
    return text;
}

void KLVTorrentEngine::restoreRecord(nlohmann::json& record, bool holdWithoutFiles)
{
    try {
        const std::string id = record.at("id").get<std::string>();
        const auto savePath = record.find("savePath");
        if (savePath == record.end() || !savePath->is_string() ||
            savePath->get_ref<const std::string&>().empty() ||
            savePath->get_ref<const std::string&>().front() != '/')
            throw RestoreFailure("The saved download folder is invalid.");

        std::optional<lt::add_torrent_params> resumed = resumeParameters(pathForID(id, "resume"), id);
        const bool fromResumeFile = resumed.has_value();
        // Resume data written before the metadata arrived has none; the torrent file, when there is
        // one, spares fetching it from peers again.
        if (resumed && !resumed->ti)
            resumed->ti = torrentInformation(pathForID(id, "torrent"), id);
        lt::add_torrent_params params =
            resumed ? std::move(*resumed) : fallbackParameters(record, pathForID(id, "torrent"));
        _trackersLeftOutAtRestore += limitTrackers(params);

        params.save_path = savePath->get<std::string>();
        // A move that was asked for and never confirmed: the data is wherever more of it is.
        if (const auto movingTo = record.find("movingTo"); movingTo != record.end()) {
            if (movingTo->is_string() && !movingTo->get_ref<const std::string&>().empty() &&
                movingTo->get_ref<const std::string&>().front() == '/') {
                params.save_path = settleInterruptedMove(record, params, movingTo->get<std::string>());
                // The drive recorded is the old folder's; the data's own is recorded below.
                if (record["savePath"] != params.save_path)
                    record.erase("folderDevice");
                record["savePath"] = params.save_path;
            }
            record.erase("movingTo");
            _book.markChanged();
        }
        params.flags &= ~lt::torrent_flags::auto_managed;

        if (const auto mask = record.find("fileMask"); mask != record.end()) {
            if (!validFileMask(*mask, params))
                throw RestoreFailure("The saved file selection is invalid.");
            params.file_priorities.clear();
            params.piece_priorities.clear();
            const std::string& maskText = mask->get_ref<const std::string&>();
            for (const char c : maskText)
                params.file_priorities.push_back(c == '1' ? lt::default_priority : lt::dont_download);
            // Priorities that do not fit the mask (written by hand, or for another list) are
            // dropped: the mask alone still says what to download.
            const auto priorities = record.find("filePriorities");
            if (priorities != record.end() && priorities->is_string()) {
                if (auto read = filePrioritiesFromText(priorities->get<std::string>(), maskText))
                    params.file_priorities = std::move(*read);
            }
        }

        const auto preview = record.find("preview");
        if (preview != record.end() && truthy(*preview))
            params.flags |= lt::torrent_flags::upload_mode;
        else
            params.flags &= ~lt::torrent_flags::upload_mode;
        const auto paused = record.find("paused");
        if (paused != record.end() && truthy(*paused))
            params.flags |= lt::torrent_flags::paused;
        else
            params.flags &= ~lt::torrent_flags::paused;
        const auto sequential = record.find("sequential");
        if (sequential != record.end() && truthy(*sequential))
            params.flags |= lt::torrent_flags::sequential_download;
        else
            params.flags &= ~lt::torrent_flags::sequential_download;

        // Checked last, so that every other fault of the record still shows as it would.
        if (!folderExists(params.save_path)) {
            _waitingForFolder[id] = waitingTransferFrom(params);
            record.erase("restoreError");
            return;
        }
        const std::optional<std::uint64_t> device = folderDevice(params.save_path);
        if (holdWithoutFiles && recordsProgress(params)) {
            std::optional<std::uint64_t> recordedDevice;
            if (const auto recorded = record.find("folderDevice");
                recorded != record.end() && recorded->is_number_unsigned())
                recordedDevice = recorded->get<std::uint64_t>();
            if (const auto hold = folderHoldFor(true, probedFiles(params), recordedDevice, device)) {
                WaitingTransfer waiting = waitingTransferFrom(params);
                waiting.hold = *hold;
                waiting.recordedDevice = recordedDevice;
                _waitingForFolder[id] = std::move(waiting);
                record.erase("restoreError");
                return;
            }
        }
        _waitingForFolder.erase(id);
        if (device && (!record.contains("folderDevice") || record["folderDevice"] != *device)) {
            record["folderDevice"] = *device;
            _book.markChanged();
        }

        // With the queue on, a transfer that is to download waits for its turn before it dials
        // anyone: started and paused a moment later, it would owe its tracker a stopped event and
        // be held by libtorrent's reconnect back-off for a minute once its turn came.
        const bool waitsForSlot = _queue.on() && !(params.flags & lt::torrent_flags::paused) &&
                                  !(params.flags & lt::torrent_flags::upload_mode) && !recordsEveryPiece(params);
        if (waitsForSlot)
            params.flags |= lt::torrent_flags::paused;

        // The record's limits, not whatever the resume data says (0: none).
        params.download_limit = transferLimitOf(record, "downloadLimit");
        params.upload_limit = transferLimitOf(record, "uploadLimit");

        std::vector<std::string> trackerHosts = trackerHostsOf(params);
        lt::error_code ec;
        applyNetworkToParams(params);
        lt::torrent_handle handle = _session->add_torrent(std::move(params), ec);
        if (ec)
            throw RestoreFailure(ec.message());
        adoptHandle(id, handle, std::move(trackerHosts));
        if (waitsForSlot)
            _queue.enqueue(id);
        if (fromResumeFile)
            _resume.noteOnDisk(id);
        putFileEdgesFirst(id);
        record.erase("restoreError");
    } catch (const std::exception& e) {
        record["restoreError"] = repairUTF8(exceptionText(e));
    }
}

std::string KLVTorrentEngine::settleInterruptedMove(const nlohmann::json& record, const lt::add_torrent_params& params,
                                                   const std::string& target)
{
    const std::string& source = params.save_path;
    if (!params.ti || !params.ti->is_valid())
        return folderAfterInterruptedMove(params.ti.get(), source, target);
    const std::string* stored = textOf(record, "name");
    const std::string name = stored ? *stored : params.ti->name();
    const auto tell = [&](const std::string& text) {
        _sessionError = _sessionError && !_sessionError->empty() ? *_sessionError + " " + text : text;
    };
    // Nothing reached the target: the move is undone, and whatever folders it made go.
    if (bytesPresent(*params.ti, target) == 0) {
        removeCopiesAt(*params.ti, source, target);
        tell("Moving the data of “" + name + "” was interrupted before it began; the data stays in " + source + ".");
        return source;
    }
    // Some of it is there: the rest follows, so the data is whole in one place again.
    if (finishInterruptedMove(*params.ti, source, target)) {
        tell("Kelvor finished moving the data of “" + name + "” to " + target + ", which an earlier quit interrupted.");
        return target;
    }
    const std::string kept = folderAfterInterruptedMove(params.ti.get(), source, target);
    tell("Moving the data of “" + name + "” was interrupted and could not be finished; Kelvor uses " + kept + ".");
    return kept;
}

std::size_t KLVTorrentEngine::restoreSome(std::chrono::milliseconds budget)
{
    if (_closed || !_session)
        return _restoring.left();
    const auto deadline = std::chrono::steady_clock::now() + budget;
    while (const std::optional<std::string> id = _restoring.next()) {
        if (const auto record = _book.records().find(*id); record != _book.records().end())
            restoreRecord(record->second);
        if (std::chrono::steady_clock::now() >= deadline)
            break;
    }
    if (_restoring.empty())
        finishRestoring();
    return _restoring.left();
}

void KLVTorrentEngine::restoreBeforeUse(const std::string& torrentID)
{
    if (_closed || !_session || !_restoring.take(torrentID))
        return;
    if (const auto record = _book.records().find(torrentID); record != _book.records().end())
        restoreRecord(record->second);
    if (_restoring.empty())
        finishRestoring();
}

void KLVTorrentEngine::restoreEveryRecord()
{
    if (!_restoring.empty())
        restoreSome(std::chrono::hours(1)); // far beyond any library: all of it
}

void KLVTorrentEngine::finishRestoring()
{
    _restoring.finish();
    if (const auto trackers = trackersLeftOutNote())
        _sessionError = _sessionError && !_sessionError->empty() ? *_sessionError + " " + *trackers : *trackers;
}

void KLVTorrentEngine::writeRestoreProgress(JsonWriter& writer) const
{
    if (_restoring.empty())
        return;
    writer.key("restoring");
    writer.beginObject();
    writer.integerField("restored", static_cast<std::int64_t>(_restoring.total() - _restoring.left()));
    writer.integerField("total", static_cast<std::int64_t>(_restoring.total()));
    writer.endObject();
}

void KLVTorrentEngine::restoreReturnedFolders()
{
    if (_waitingForFolder.empty())
        return;
    std::map<std::string, bool> present;
    for (const auto& [id, waiting] : _waitingForFolder) {
        if (waiting.hold == FolderHold::Missing)
            present.emplace(waiting.folder, false);
    }
    for (auto& [folder, exists] : present)
        exists = folderExists(folder);
    std::vector<std::string> returned;
    for (const auto& [id, waiting] : _waitingForFolder) {
        // A folder that was there without the transfer's files: back once its files are, on the
        // drive recorded.
        const bool back = waiting.hold == FolderHold::Missing
            ? present[waiting.folder]
            : !folderHoldFor(waiting, folderDevice(waiting.folder));
        if (back)
            returned.push_back(id);
    }
    if (returned.empty())
        return;
    for (const std::string& id : returned) {
        const auto record = _book.records().find(id);
        if (record == _book.records().end()) {
            _waitingForFolder.erase(id);
            continue;
        }
        _waitingForFolder.erase(id);
        // As at start: paused or not by the record's own choice, from the resume data as saved.
        restoreRecord(record->second);
    }
    if (const auto trackers = trackersLeftOutNote())
        _sessionError = *trackers;
}
