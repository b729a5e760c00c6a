// The network settings in force: the session's share and each transfer's.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/session_settings.h"

#include <boost/asio/ip/address.hpp>

#include <net/if.h>

using namespace kelvor::engine;

namespace {

// An interface named by its device name (not an address) that the system does not have now.
bool interfaceIsGone(const std::string& name)
{
    if (name.empty())
        return false;
    boost::system::error_code error;
    boost::asio::ip::make_address(name, error);
    if (!error)
        return false;
    return ::if_nametoindex(name.c_str()) == 0;
}

} // namespace

bool KLVTorrentEngine::setNetworkSettings(const NetworkSettings& network, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        if (network.port < 0 || network.port > 65535)
            return fail(error, engineError(EngineErrorCode::Network, "The listening port must be between 1 and 65535."));
        const bool portChanged = network.port != _network.port || network.interfaceName != _network.interfaceName;
        const bool transfersChanged =
            network.peerExchange != _network.peerExchange || network.peersPerTransfer != _network.peersPerTransfer;
        lt::settings_pack pack;
        applyNetworkSettings(pack, network, offlineModeFromEnvironment());
        _network = network;
        _session->apply_settings(std::move(pack));
        if (portChanged)
            _listenFailure.reset();
        if (transfersChanged) {
            for (const auto& [id, handle] : _handles)
                applyNetworkToTransfer(handle);
        }
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Network, exceptionText(e)));
    }
}

void KLVTorrentEngine::applyNetworkToParams(lt::add_torrent_params& params) const
{
    if (_network.peerExchange)
        params.flags &= ~lt::torrent_flags::disable_pex;
    else
        params.flags |= lt::torrent_flags::disable_pex;
    params.max_connections = _network.peersPerTransfer > 0 ? _network.peersPerTransfer : -1;
}

void KLVTorrentEngine::applyNetworkToTransfer(const lt::torrent_handle& handle) const
{
    if (!handle.is_valid())
        return;
    if (_network.peerExchange)
        handle.unset_flags(lt::torrent_flags::disable_pex);
    else
        handle.set_flags(lt::torrent_flags::disable_pex);
    handle.set_max_connections(_network.peersPerTransfer > 0 ? _network.peersPerTransfer : -1);
}

void KLVTorrentEngine::writeNetworkState(JsonWriter& writer)
{
    if (_session->is_listening()) {
        _listenFailure.reset();
        writer.integerField("listenPort", _session->listen_port());
    } else if (_listenFailure) {
        writer.textField("listenFailure", *_listenFailure);
    }
    if (interfaceIsGone(_network.interfaceName))
        writer.textField("interfaceGone", _network.interfaceName);
}
