// Importing transfers from another client's library, with their progress and choices.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"
#include "engine/foreign/foreign_files.h"
#include "engine/foreign/foreign_transfer.h"
#include "engine/tracker_hosts.h"
#include "engine/tracker_limit.h"
#include "engine/transfer_id.h"
#include "engine/waiting_transfer.h"

#include <libtorrent/write_resume_data.hpp>

#include <algorithm>
#include <cstdio>

using namespace kelvor::engine;

namespace {

// The first file the transfer would write outside its download folder, by the name libtorrent
// would give it: another client's renamed files may be absolute or climb out with "..".
std::optional<std::string> fileOutsideFolder(const lt::add_torrent_params& params, const std::string& savePath)
{
    // With savePath "/" a second slash would make the prefix "//", and the test below would then
    // refuse a file such as "/a".
    const std::string inside = savePath == "/" ? "/" : savePath + "/";
    const lt::file_storage& files = params.ti->files();
    for (const lt::file_index_t index : files.file_range()) {
        // libtorrent does not write pad files to disk, so their names cannot lead anywhere.
        if (files.pad_file_at(index))
            continue;
        const auto renamed = params.renamed_files.find(index);
        const std::string name = renamed != params.renamed_files.end() ? renamed->second : files.file_path(index);
        const std::string full = standardizePath(!name.empty() && name.front() == '/' ? name : savePath + "/" + name);
        // The slash at the end of inside matters: for the folder "/data/a", the path "/data/ab/x"
        // shares its first seven characters but not "/data/a/". The size test also refuses a name
        // that comes down to the folder itself.
        if (name.empty() || full.size() <= inside.size() || full.compare(0, inside.size(), inside) != 0)
            return name;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> KLVTorrentEngine::importTransfer(const foreign::ForeignTransfer& transfer,
                                                            EngineError* error)
{
    try {
        if (!checkOpen(error))
            return std::nullopt;
        // The path and flags are changed on this copy. The torrent_info behind ti is still shared
        // with the caller's transfer.
        lt::add_torrent_params params = transfer.params;
        if (!params.ti || !params.ti->is_valid())
            return failValue(error, engineError(EngineErrorCode::TorrentFile, "The torrent file could not be read."));
        const std::string savePath = standardizePath(params.save_path);
        if (savePath.empty() || savePath.front() != '/')
            return failValue(error, engineError(EngineErrorCode::Destination, "The saved download folder is invalid."));

        // This must come before the first write: both files are named by the id, so going on with
        // a duplicate would overwrite the files of the transfer already there.
        const lt::info_hash_t hashes = params.ti->info_hashes();
        const std::string id = transferIDFor(hashes);
        if (alreadyInLibrary(id, hashes))
            return failValue(error, engineError(EngineErrorCode::Duplicate, "This torrent is already in your library."));

        if (const auto outside = fileOutsideFolder(params, savePath)) {
            return failValue(error, engineError(EngineErrorCode::Destination,
                                                "Its file “" + repairUTF8(*outside) + "” would be written outside its "
                                                "download folder " + repairUTF8(savePath) + "."));
        }
        // Runs before the resume data is built, so that the resume file is made from the params as
        // this call leaves them.
        const std::size_t trackersLeftOut = limitTrackers(params);

        // A transfer with missing data is paused even if it was running in the other client, and
        // the flags, the resume file and the record all agree on it.
        const bool paused = transfer.paused || transfer.dataMissing;
        params.save_path = savePath;
        // Left auto-managed, a torrent could be started or paused by libtorrent's own queue,
        // against the paused state recorded here; in upload mode it would not download.
        params.flags &= ~(lt::torrent_flags::auto_managed | lt::torrent_flags::upload_mode);
        // Without this flag add_torrent returns the existing torrent's handle for a duplicate
        // instead of an error, and the record would be tied to that torrent.
        params.flags |= lt::torrent_flags::duplicate_is_error;
        if (paused)
            params.flags |= lt::torrent_flags::paused;
        else
            params.flags &= ~lt::torrent_flags::paused;

        // Both files first: the manifest write below is what makes the transfer part of the
        // library, and a restore then finds its progress beside it.
        const std::string torrentPath = pathForID(id, "torrent");
        const std::string resumePath = pathForID(id, "resume");
        const std::vector<char> resume = lt::write_resume_data_buf(params);
        if (!writeFileAtomically(torrentPath, transfer.torrentBytes, error))
            return std::nullopt;
        if (!writeFileAtomically(resumePath, std::string_view(resume.data(), resume.size()), error)) {
            std::remove(torrentPath.c_str());
            return std::nullopt;
        }
        // Undoes both writes when the session refuses the torrent. The earlier failure, with only
        // the torrent file written, cleans up for itself.
        const auto forget = [&] {
            std::remove(resumePath.c_str());
            std::remove(torrentPath.c_str());
        };

        // The text from the other client may not be valid UTF-8, on which nlohmann's dump throws
        // by default, hence the repair. An empty name falls back to the one in the torrent.
        nlohmann::json record = {{"id", id},
                                 {"name", repairUTF8(transfer.name.empty() ? params.ti->name() : transfer.name)},
                                 {"savePath", savePath},
                                 {"paused", paused},
                                 {"addedAt", transfer.addedAt}};
        if (const std::string mask = foreign::fileMaskOf(params); !mask.empty())
            record["fileMask"] = mask;
        if (!transfer.category.empty())
            record["category"] = repairUTF8(transfer.category);
        if (!transfer.tags.empty()) {
            std::vector<std::string> tags;
            for (const std::string& tag : transfer.tags)
                tags.push_back(repairUTF8(tag));
            // unique drops only neighbouring duplicates, so the tags are sorted first: "b", "a",
            // "b" becomes "a", "b", "b" and then "a", "b". Repair comes earlier still, since it
            // can make two tags equal.
            std::sort(tags.begin(), tags.end());
            tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
            record["tags"] = tags;
        }

        // Data the other client had and that is not there (its drive unplugged, its folder moved):
        // held as a restore holds it, so that no check and no resume save can drop that progress.
        std::optional<WaitingTransfer> held;
        if (transfer.dataMissing) {
            WaitingTransfer waiting = waitingTransferFrom(params);
            // Three outcomes: no folder holds the transfer as it is, a folder that folderHoldFor
            // objects to holds it with that reason, and otherwise held stays empty and the
            // transfer is added to the session below, paused.
            if (!folderExists(savePath)) {
                held = std::move(waiting);
            } else if (const auto hold = folderHoldFor(waiting, folderDevice(savePath))) {
                waiting.hold = *hold;
                held = std::move(waiting);
            }
        }
        NewRecord entry{id, std::move(record)};
        entry.trackersLeftOut = trackersLeftOut;
        entry.mayBatch = true;
        // A held transfer never reaches add_torrent, so its entry has no handle, tracker hosts or
        // folder device when it is committed.
        if (held) {
            entry.held = std::move(held);
            return commitNewRecord(std::move(entry), error);
        }
        lt::error_code ec;
        // Applied only after the resume data was built, so these network settings are in what the
        // session gets but not in the resume file written above.
        applyNetworkToParams(params);
        entry.handle = _session->add_torrent(params, ec);
        if (ec) {
            forget();
            return failValue(error, engineError(EngineErrorCode::AddRefused, ec.message()));
        }
        // Goes into entry.record because record itself was moved from when the entry was made.
        if (const auto device = folderDevice(savePath))
            entry.record["folderDevice"] = *device;
        entry.trackerHosts = trackerHostsOf(params);
        return commitNewRecord(std::move(entry), error);
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::AddRefused, exceptionText(e)));
    }
}

void KLVTorrentEngine::beginImportBatch()
{
    _importBatch.emplace();
}

// Settles a batch with a single manifest write. If that fails, each transfer of the batch is taken
// back out of the session, the records and the disk; with no batch open, or an empty one, nothing
// is written and the result is true.
bool KLVTorrentEngine::finishImportBatch(EngineError* error)
{
    if (!_importBatch)
        return true;
    // Moving the list out leaves the optional engaged, so it is reset as well. Both happen before
    // the write, so the batch is closed whether or not the write succeeds.
    const std::vector<std::string> batch = std::move(*_importBatch);
    _importBatch.reset();
    if (batch.empty())
        return true;
    if (writeManifest(error)) {
        for (const std::string& id : batch) {
            // Held transfers have no live handle and are passed over; the resume file written at
            // import stays as it is.
            if (const auto live = _handles.find(id); live != _handles.end() && live->second.is_valid())
                _resume.request(id, live->second, lt::torrent_handle::save_info_dict);
        }
        return true;
    }
    // Not in the library on disk: none of the batch is, here either.
    for (const std::string& id : batch) {
        if (const auto live = _handles.find(id); live != _handles.end()) {
            // remove_torrent throws on an invalid handle, and nothing here would catch it. Called
            // without delete flags, it leaves the downloaded data on disk.
            if (live->second.is_valid())
                _session->remove_torrent(live->second);
            dropHandle(id);
        }
        _book.records().erase(id);
        _libraryShapeChanged = true;
        _waitingForFolder.erase(id);
        std::remove(pathForID(id, "resume").c_str());
        std::remove(pathForID(id, "torrent").c_str());
    }
    return false;
}
