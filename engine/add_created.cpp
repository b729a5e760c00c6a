// Adding a torrent the user has just made of their own files.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"

#include <libtorrent/torrent_info.hpp>

using namespace kelvor::engine;

std::optional<std::string> KLVTorrentEngine::addCreatedTorrent(const std::string& torrentData,
                                                               const std::string& savePath, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return std::nullopt;
        lt::error_code ec;
        auto info = std::make_shared<lt::torrent_info>(
            lt::span<const char>(torrentData.data(), static_cast<std::ptrdiff_t>(torrentData.size())), ec,
            lt::from_span);
        if (ec) {
            return failValue(error, engineError(EngineErrorCode::TorrentFile,
                                                "The torrent file could not be read: " + ec.message()));
        }
        lt::add_torrent_params params;
        params.ti = std::move(info);
        // Seed mode trusts the data; a piece is hashed only when a peer first asks for it, which
        // catches a file changed since the torrent was made without a full check up front.
        params.flags |= lt::torrent_flags::seed_mode;
        return addParameters(params, standardizePath(savePath), true, std::nullopt, &torrentData, error);
    } catch (const std::exception& e) {
        return failValue(error, engineError(EngineErrorCode::TorrentFile, exceptionText(e)));
    }
}
