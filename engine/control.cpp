// Controlling transfers in the library: lookup, pause and resume, removal, verification, manual
// peers and the global speed limits. File choice is in file_selection.cpp.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"

#include <libtorrent/settings_pack.hpp>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <unistd.h>

using namespace kelvor::engine;

lt::torrent_handle KLVTorrentEngine::handleForID(const std::string& torrentID, EngineError* error)
{
    if (!checkOpen(error))
        return {};
    touchTransfer(torrentID);
    const auto found = _handles.find(torrentID);
    if (found == _handles.end() || !found->second.is_valid()) {
        fail(error, engineError(EngineErrorCode::Unavailable,
                                "This transfer is unavailable. Remove it and add its torrent again."));
        return {};
    }
    return found->second;
}

bool KLVTorrentEngine::setPaused(bool paused, const std::string& torrentID, EngineError* error)
{
    try {
        const lt::torrent_handle handle = handleForID(torrentID, error);
        if (!handle.is_valid())
            return false;
        const auto found = _records.find(torrentID);
        if (found == _records.end()) {
            return fail(error, engineError(EngineErrorCode::Unavailable,
                                           "This transfer is no longer in your library."));
        }
        nlohmann::json& record = found->second;
        // Put back exactly what was there (a restored record may hold a number), so that a failed
        // write leaves the record as it was.
        const nlohmann::json remembered = record.contains("paused") ? record["paused"] : nlohmann::json();
        record["paused"] = paused;
        if (!writeManifest(error)) {
            if (remembered.is_null())
                record.erase("paused");
            else
                record["paused"] = remembered;
            return false;
        }
        handle.unset_flags(lt::torrent_flags::auto_managed);
        if (paused) {
            handle.pause();
        } else {
            // A transfer stopped by a disk error would otherwise stay stopped after resume().
            handle.clear_error();
            handle.resume();
        }
        requestResumeSave(torrentID, handle, lt::torrent_handle::save_info_dict);
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Pause, exceptionText(e)));
    }
}

bool KLVTorrentEngine::removeTorrent(const std::string& torrentID, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        const auto found = _records.find(torrentID);
        if (found == _records.end()) {
            return fail(error, engineError(EngineErrorCode::Unavailable,
                                           "This transfer is no longer in your library."));
        }
        nlohmann::json record = std::move(found->second);
        _records.erase(found);
        if (!writeManifest(error)) {
            _records[torrentID] = std::move(record);
            return false;
        }
        if (const auto live = _handles.find(torrentID); live != _handles.end()) {
            // No flags: the downloaded data stays in the download folder.
            if (live->second.is_valid())
                _session->remove_torrent(live->second);
            _handles.erase(live);
        }
        _pendingResume.erase(torrentID);
        ::unlink(pathForID(torrentID, "resume").c_str());
        ::unlink(pathForID(torrentID, "torrent").c_str());
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Remove, exceptionText(e)));
    }
}

bool KLVTorrentEngine::recheckTorrent(const std::string& torrentID, EngineError* error)
{
    try {
        const lt::torrent_handle handle = handleForID(torrentID, error);
        if (!handle.is_valid())
            return false;
        handle.force_recheck();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Recheck, exceptionText(e)));
    }
}

bool KLVTorrentEngine::connectPeerHost(const std::string& host, int port,
                                       const std::string& torrentID, EngineError* error)
{
    try {
        const lt::torrent_handle handle = handleForID(torrentID, error);
        if (!handle.is_valid())
            return false;
        // make_address parses numbers only; it never asks a name server.
        boost::system::error_code ec;
        const boost::asio::ip::address address = boost::asio::ip::make_address(host, ec);
        if (ec || port < 1 || port > 65535) {
            return fail(error, engineError(EngineErrorCode::Peer,
                                           "Enter a numeric peer address and a port between 1 and 65535."));
        }
        handle.connect_peer(boost::asio::ip::tcp::endpoint(address, static_cast<unsigned short>(port)));
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Peer, exceptionText(e)));
    }
}

bool KLVTorrentEngine::setDownloadLimit(std::int64_t download, std::int64_t upload, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        constexpr std::int64_t maximum = 2'147'483'647;
        if (download < 0 || download > maximum || upload < 0 || upload > maximum) {
            return fail(error, engineError(EngineErrorCode::SpeedLimit,
                                           "Speed limits must be between zero and 2,147,483,647 bytes per second."));
        }
        lt::settings_pack pack;
        pack.set_int(lt::settings_pack::download_rate_limit, static_cast<int>(download));
        pack.set_int(lt::settings_pack::upload_rate_limit, static_cast<int>(upload));
        _session->apply_settings(std::move(pack));
        return writeSessionSettings(error);
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::SpeedLimit, exceptionText(e)));
    }
}
