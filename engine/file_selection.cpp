// Choosing which files of a transfer to download.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/transfer_operation.h"

#include <libtorrent/torrent_info.hpp>
#include <libtorrent/torrent_status.hpp>

#include <algorithm>
#include <chrono>

using namespace kelvor::engine;

namespace {

constexpr const char* kListChanged = "The file list changed. Select the files again.";

// True when every file that is not a pad file has the priority desired says. A file past the end
// of libtorrent's priority list has its default priority, as libtorrent treats it.
bool prioritiesMatch(const lt::file_storage& files, const std::vector<lt::download_priority_t>& current,
                     const std::vector<lt::download_priority_t>& desired)
{
    for (const lt::file_index_t index : files.file_range()) {
        if (files.pad_file_at(index))
            continue;
        const auto at = static_cast<std::size_t>(static_cast<int>(index));
        const lt::download_priority_t now = at < current.size() ? current[at] : lt::default_priority;
        if (now != desired[at])
            return false;
    }
    return true;
}

} // namespace

bool KLVTorrentEngine::selectFiles(const std::vector<int>& indices, const std::string& torrentID,
                                   EngineError* error)
{
    std::map<int, FilePriority> chosen;
    for (const int index : indices)
        chosen[index] = FilePriority::normal;
    return selectFilesWithPriorities(chosen, torrentID, error);
}

bool KLVTorrentEngine::selectFilesWithPriorities(const std::map<int, FilePriority>& chosen, const std::string& torrentID,
                                   EngineError* error)
{
    return onTransfer(torrentID, EngineErrorCode::FileSelection, error, [&](const lt::torrent_handle& handle) {
        const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
        if (!info) {
            return fail(error, engineError(EngineErrorCode::FileSelection,
                                           "Wait for the file list before choosing downloads."));
        }
        if (chosen.empty())
            return fail(error, engineError(EngineErrorCode::FileSelection, "Select at least one file."));

        const lt::file_storage& files = info->files();
        std::vector<lt::download_priority_t> desired(static_cast<std::size_t>(files.num_files()),
                                                     lt::dont_download);
        for (const auto& [index, priority] : chosen) {
            if (index < 0 || index >= files.num_files() || files.pad_file_at(lt::file_index_t(index)))
                return fail(error, engineError(EngineErrorCode::FileSelection, kListChanged));
            desired[static_cast<std::size_t>(index)] = libtorrentPriority(priority);
        }
        if (handle.status().is_seeding) {
            return fail(error, engineError(EngineErrorCode::FileSelection,
                                           "All files are already downloaded."));
        }

        if (!prioritiesMatch(files, handle.get_file_priorities(), desired)) {
            handle.prioritize_files(desired);
            // libtorrent applies priorities on its own thread and has been seen to lose quick
            // successive updates, so the choice counts only once the handle reports it. Alerts keep
            // being handled meanwhile, resume data among them.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!prioritiesMatch(files, handle.get_file_priorities(), desired)) {
                const lt::torrent_status status = handle.status();
                if (status.errc)
                    return fail(error, engineError(EngineErrorCode::FileSelection, status.errc.message()));
                if (std::chrono::steady_clock::now() >= deadline) {
                    return fail(error, engineError(EngineErrorCode::FileSelection,
                                                   "Couldn’t confirm the file selection. Try again."));
                }
                _session->wait_for_alert(std::chrono::milliseconds(50));
                drainAlerts();
            }
        }

        std::string mask;
        mask.reserve(desired.size());
        for (const lt::download_priority_t priority : desired)
            mask += priority != lt::dont_download ? '1' : '0';
        nlohmann::json& record = _book.records()[torrentID];
        record["fileMask"] = mask;
        // Kept beside the mask, which older versions read alone (every chosen file at normal).
        const bool allNormal = std::all_of(desired.begin(), desired.end(), [](lt::download_priority_t p) {
            return p == lt::dont_download || p == lt::default_priority;
        });
        if (allNormal)
            record.erase("filePriorities");
        else
            record["filePriorities"] = filePrioritiesText(desired);
        putFileEdgesFirst(torrentID); // the new files' edges; the old ones went with their priorities
        if (!writeManifest(error))
            return false;
        _resume.request(torrentID, handle, lt::torrent_handle::save_info_dict);
        return true;
    });
}

void KLVTorrentEngine::wantEveryFileIfNoneWanted(const std::string& torrentID)
{
    try {
        const auto record = _book.records().find(torrentID);
        const auto live = _handles.find(torrentID);
        // A chosen selection always wants a file; this is only for what a link asked for.
        if (record == _book.records().end() || record->second.contains("fileMask") || live == _handles.end())
            return;
        const lt::torrent_handle& handle = live->second;
        const std::shared_ptr<const lt::torrent_info> info = handle.is_valid() ? handle.torrent_file() : nullptr;
        if (!info)
            return;
        const lt::file_storage& files = info->files();
        const std::vector<lt::download_priority_t> none(static_cast<std::size_t>(files.num_files()),
                                                        lt::dont_download);
        if (files.num_files() == 0 || !prioritiesMatch(files, handle.get_file_priorities(), none))
            return;
        handle.prioritize_files(std::vector<lt::download_priority_t>(
            static_cast<std::size_t>(files.num_files()), lt::default_priority));
    } catch (const std::exception&) {
        // The transfer then stays as the link asked; the user can still choose files.
    }
}
