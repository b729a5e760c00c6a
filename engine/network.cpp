// The network settings in force: the session's share and each transfer's.

#include "engine/torrent_engine.h"

#include "engine/engine_internal.h"
#include "engine/json_writer.h"
#include "engine/session_settings.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>

using namespace kelvor::engine;

// Checks first, then applies the settings to the session and, where needed, to the transfers it
// already has. Exceptions end up in `error` as a network error.
bool KLVTorrentEngine::setNetworkSettings(const NetworkSettings& network, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        if (network.port < 0 || network.port > 65535)
            return fail(error,
                        engineError(EngineErrorCode::Network, "The listening port must be between 1 and 65535."));
        // Both comparisons need the old settings, so they stand before _network is overwritten.
        const bool portChanged = network.port != _network.port || network.interfaceName != _network.interfaceName;
        const bool transfersChanged =
            network.peerExchange != _network.peerExchange || network.peersPerTransfer != _network.peersPerTransfer;
        lt::settings_pack pack;
        // The pack is filled before _network changes: if this throws, the stored settings are
        // still the old ones.
        applyNetworkSettings(pack, network, offlineModeFromEnvironment(), inOwnNetworkNamespace());
        _network = network;
        _session->apply_settings(std::move(pack));
        followBoundInterface();
        // A recorded failure belongs to the old port or interface; kept, writeNetworkState could
        // report it for the new one.
        if (portChanged)
            _listenFailure.reset();
        // Goes through the transfers only when one of the two settings they carry has changed.
        // _network must already hold the new values, as applyNetworkToTransfer reads them from
        // there.
        if (transfersChanged) {
            for (const auto& [id, handle] : _handles)
                applyNetworkToTransfer(handle);
        }
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Network, exceptionText(e)));
    }
}

bool KLVTorrentEngine::setIpFilter(const lt::ip_filter& filter, bool trackers, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        // Replaces the file's rules only. The banned peers are kept in a list of their own, and
        // applyIpFilter adds them again.
        _fileFilter = filter;
        _filterTrackers = trackers;
        applyIpFilter();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Network, exceptionText(e)));
    }
}

bool KLVTorrentEngine::banPeer(const std::string& address, EngineError* error)
{
    try {
        if (!checkOpen(error))
            return false;
        boost::system::error_code invalid;
        // make_address takes numeric addresses and does no name lookup, so a host name ends in the
        // error below.
        const boost::asio::ip::address banned = boost::asio::ip::make_address(address, invalid);
        if (invalid)
            return fail(
                error,
                engineError(EngineErrorCode::Peer, "Enter a numeric peer address and a port between 1 and 65535."));
        // Banning the same address again adds no second entry and still succeeds.
        if (std::find(_bannedPeers.begin(), _bannedPeers.end(), banned) == _bannedPeers.end())
            _bannedPeers.push_back(banned);
        applyIpFilter();
        return true;
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Network, exceptionText(e)));
    }
}

void KLVTorrentEngine::applyIpFilter()
{
    // set_ip_filter replaces the session's whole filter, so it is built anew from both sources.
    // The bans go on last because a later rule overrides an earlier one for the same address; with
    // equal ends, a rule covers a single address.
    lt::ip_filter filter = _fileFilter;
    for (const boost::asio::ip::address& banned : _bannedPeers)
        filter.add_rule(banned, banned, lt::ip_filter::blocked);
    // libtorrent ends the connections the new filter bans.
    _session->set_ip_filter(filter);
    lt::settings_pack pack;
    pack.set_bool(lt::settings_pack::apply_ip_filter_to_trackers, _filterTrackers);
    _session->apply_settings(std::move(pack));
}

// For a transfer about to be added. The flag is set or cleared explicitly, since the parameters
// may already carry either state, and a limit of 0 or less becomes -1, libtorrent's value for
// unlimited.
void KLVTorrentEngine::applyNetworkToParams(lt::add_torrent_params& params) const
{
    if (_network.peerExchange)
        params.flags &= ~lt::torrent_flags::disable_pex;
    else
        params.flags |= lt::torrent_flags::disable_pex;
    params.max_connections = _network.peersPerTransfer > 0 ? _network.peersPerTransfer : -1;
}

// The same two settings for a transfer already in the session; a change to one of these functions
// belongs in the other too. A handle whose torrent is gone is skipped.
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

// Adds fields to an object the caller has already begun, and needs an open session.
void KLVTorrentEngine::writeNetworkState(JsonWriter& writer)
{
    // Listening again clears an earlier failure. When the session is not listening and no failure
    // is recorded, neither field is written.
    if (_session->is_listening()) {
        _listenFailure.reset();
        writer.integerField("listenPort", _session->listen_port());
    } else if (_listenFailure) {
        writer.textField("listenFailure", *_listenFailure);
    }
    writer.integerField("blockedPeers", _blockedPeers);
    if (_interfaceHeld)
        writer.textField("interfaceGone", _network.interfaceName);
}
