// Importing transfers from another client's library, with their progress and choices.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"
#include "engine/foreign/foreign_files.h"
#include "engine/foreign/foreign_transfer.h"
#include "engine/tracker_hosts.h"
#include "engine/transfer_id.h"

#include <libtorrent/write_resume_data.hpp>

#include <algorithm>
#include <cstdio>

using namespace kelvor::engine;

std::optional<std::string> KLVTorrentEngine::importTransfer(const foreign::ForeignTransfer& transfer,
                                                            EngineError* error)
{
    try {
        if (!checkOpen(error))
            return std::nullopt;
        lt::add_torrent_params params = transfer.params;
        if (!params.ti || !params.ti->is_valid())
            return failValue(error, engineError(EngineErrorCode::TorrentFile, "The torrent file could not be read."));
        const std::string savePath = standardizePath(params.save_path);
        if (savePath.empty() || savePath.front() != '/')
            return failValue(error, engineError(EngineErrorCode::Destination, "The saved download folder is invalid."));

        const lt::info_hash_t hashes = params.ti->info_hashes();
        const std::string id = transferIDFor(hashes);
        const auto sameTorrent = [&](const lt::info_hash_t& other) {
            return (hashes.has_v1() && other.has_v1() && hashes.v1 == other.v1) ||
                   (hashes.has_v2() && other.has_v2() && hashes.v2 == other.v2);
        };
        bool present = _records.count(id) > 0;
        // A hybrid torrent is known by either hash only once it is in the session.
        if (!present)
            restoreEveryRecord();
        for (const auto& [otherID, handle] : _handles)
            present = present || (handle.is_valid() && sameTorrent(handle.info_hashes()));
        if (present)
            return failValue(error, engineError(EngineErrorCode::Duplicate, "This torrent is already in your library."));

        const bool paused = transfer.paused || transfer.dataMissing;
        params.save_path = savePath;
        params.flags &= ~(lt::torrent_flags::auto_managed | lt::torrent_flags::upload_mode);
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
        const auto forget = [&] {
            std::remove(resumePath.c_str());
            std::remove(torrentPath.c_str());
        };

        lt::error_code ec;
        applyNetworkToParams(params);
        lt::torrent_handle handle = _session->add_torrent(params, ec);
        if (ec) {
            forget();
            return failValue(error, engineError(EngineErrorCode::AddRefused, ec.message()));
        }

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
            std::sort(tags.begin(), tags.end());
            tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
            record["tags"] = tags;
        }
        _records[id] = std::move(record);
        adoptHandle(id, handle, trackerHostsOf(params));
        if (!writeManifest(error)) {
            _session->remove_torrent(handle);
            dropHandle(id);
            _records.erase(id);
            forget();
            return std::nullopt;
        }
        requestResumeSave(id, handle, lt::torrent_handle::save_info_dict);
        return id;
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::AddRefused, exceptionText(e)));
    }
}
