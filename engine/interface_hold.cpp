// The bound network interface's coming and going. While it is gone the whole session is paused:
// no peer, tracker or web-seed connection is tried, so nothing can slip out by another interface.
// When it is back, every transfer calls again at once the peers it had, instead of waiting out
// libtorrent's back-off for peers whose connections failed meanwhile.

#include "engine/torrent_engine.h"

#include "engine/session_settings.h"

#include <libtorrent/peer_info.hpp>

#include <boost/asio/ip/address.hpp>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

using namespace kelvor::engine;

namespace {

std::optional<boost::asio::ip::address> addressOf(const sockaddr* address)
{
    if (!address)
        return std::nullopt;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return boost::asio::ip::address_v4(ntohl(v4->sin_addr.s_addr));
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        boost::asio::ip::address_v6::bytes_type bytes;
        std::memcpy(bytes.data(), v6->sin6_addr.s6_addr, bytes.size());
        return boost::asio::ip::address_v6(bytes);
    }
    return std::nullopt;
}

} // namespace

bool KLVTorrentEngine::boundInterfaceGone() const
{
    const std::string& name = _network.interfaceName;
    if (name.empty())
        return false;
    // In offline mode outside a namespace of its own the engine stays on loopback whatever the
    // name: nothing is bound to it, so nothing waits for it.
    if (offlineModeFromEnvironment() && !inOwnNetworkNamespace())
        return false;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return false; // cannot tell: libtorrent's own binding still keeps traffic on it
    boost::system::error_code notAnAddress;
    const boost::asio::ip::address wanted = boost::asio::ip::make_address(name, notAnAddress);
    bool present = false;
    for (const ifaddrs* entry = list; entry && !present; entry = entry->ifa_next) {
        if (!(entry->ifa_flags & IFF_UP))
            continue;
        if (notAnAddress)
            present = entry->ifa_name && name == entry->ifa_name;
        else
            present = addressOf(entry->ifa_addr) == wanted;
    }
    ::freeifaddrs(list);
    return !present;
}

void KLVTorrentEngine::followBoundInterface()
{
    const bool gone = boundInterfaceGone();
    if (gone != _interfaceHeld) {
        _interfaceHeld = gone;
        if (gone) {
            if (!_reconnectAfterHold) {
                for (auto& [id, peers] : connectedPeers())
                    _peersBeforeHold[id] = std::move(peers);
            }
            _reconnectAfterHold = false;
            _session->pause();
            return;
        }
        // The listening sockets are made anew before anything is sent: libtorrent keeps a UDP
        // socket bound to the interface as it was, which a re-created interface (a new index)
        // never carries, so every uTP call through it would fail and the peer be put off.
        const std::string listening = _session->get_settings().get_str(lt::settings_pack::listen_interfaces);
        lt::settings_pack closed;
        closed.set_str(lt::settings_pack::listen_interfaces, "");
        _session->apply_settings(std::move(closed));
        lt::settings_pack reopened;
        reopened.set_str(lt::settings_pack::listen_interfaces, listening);
        _session->apply_settings(std::move(reopened));
        _reconnectAfterHold = true;
        _heldUntil = now();
    }
    // Still paused until the session listens again (or long enough has passed): a call made
    // before fails, and libtorrent then waits a minute or more before it tries that peer again.
    constexpr auto kListenWait = std::chrono::seconds(15);
    if (!_reconnectAfterHold || (!_session->is_listening() && now() - _heldUntil < kListenWait))
        return;
    _reconnectAfterHold = false;
    _session->resume();
    for (const auto& [id, handle] : _handles) {
        // Transfers paused for reasons of their own call their peers when they resume.
        if (handle.is_valid() && !(handle.flags() & lt::torrent_flags::paused))
            reconnectAtOnce(id, handle);
    }
}

void KLVTorrentEngine::endReconnectWindow()
{
    if (!_reconnectWindowEnds || now() < *_reconnectWindowEnds)
        return;
    _reconnectWindowEnds.reset();
    lt::settings_pack pack;
    pack.set_int(lt::settings_pack::min_reconnect_time, _minReconnectTime);
    _session->apply_settings(std::move(pack));
}

std::vector<lt::tcp::endpoint> KLVTorrentEngine::connectedPeers(const lt::torrent_handle& handle)
{
    std::vector<lt::tcp::endpoint> peers;
    if (!handle.is_valid())
        return peers;
    std::vector<lt::peer_info> connected;
    handle.get_peer_info(connected);
    for (const lt::peer_info& peer : connected) {
        // Peers that called us are reached at their listening port, which we do not know.
        if (peer.source != lt::peer_info::incoming)
            peers.push_back(peer.ip);
    }
    return peers;
}

std::map<std::string, std::vector<lt::tcp::endpoint>> KLVTorrentEngine::connectedPeers() const
{
    std::map<std::string, std::vector<lt::tcp::endpoint>> peers;
    for (const auto& [id, handle] : _handles) {
        if (std::vector<lt::tcp::endpoint> connected = connectedPeers(handle); !connected.empty())
            peers[id] = std::move(connected);
    }
    return peers;
}

void KLVTorrentEngine::reconnectAtOnce(const std::string& id, const lt::torrent_handle& handle)
{
    if (!handle.is_valid())
        return;
    // libtorrent waits between calls to the same peer (a minute by default, from its last
    // connection, failed or not): for a short while after a hold that wait is waived.
    constexpr auto kReconnectWindow = std::chrono::seconds(30);
    if (!_reconnectWindowEnds) {
        _minReconnectTime = _session->get_settings().get_int(lt::settings_pack::min_reconnect_time);
        lt::settings_pack pack;
        pack.set_int(lt::settings_pack::min_reconnect_time, 0);
        _session->apply_settings(std::move(pack));
    }
    _reconnectWindowEnds = now() + kReconnectWindow;
    const auto known = _peersBeforeHold.find(id);
    if (known != _peersBeforeHold.end()) {
        for (const lt::tcp::endpoint& peer : known->second)
            handle.connect_peer(peer);
        _peersBeforeHold.erase(known);
    }
    // Trackers and the DHT are asked again now rather than at their next interval.
    handle.force_reannounce(0, -1, lt::torrent_handle::ignore_min_interval);
    if (_network.dht)
        handle.force_dht_announce();
}
