#pragma once

// How the engine reaches peers and trackers: port, discovery, encryption, proxy, interface and
// connection limits. A plain value: the caller keeps it (in its preferences) and hands it over at
// each start and after each change. Its defaults are the engine's fixed session settings, so an
// engine that is never handed one behaves as it always has.

#include <string>

namespace kelvor::engine {

enum class EncryptionMode {
    // Encrypted first, plain peers still accepted (libtorrent's own default).
    prefer,
    // Plain peers refused either way.
    require,
    // Plain first for outgoing connections; encrypted ones accepted.
    allowPlain,
};

enum class ProxyKind { none, socks4, socks5, http };

struct ProxySettings {
    ProxyKind kind = ProxyKind::none;
    std::string host;
    int port = 1080;
    // With SOCKS5 and HTTP: sent when not empty.
    std::string user;
    std::string password;
    bool peers = true;
    bool trackers = true;
    // Host names are resolved by the proxy, not by the system's resolver.
    bool resolveThroughProxy = true;
    // Nothing goes around the proxy: no incoming peers, no DHT, local discovery, UPnP or NAT-PMP,
    // and no uTP (which a SOCKS proxy may not carry).
    bool only = false;

    bool operator==(const ProxySettings&) const = default;
};

struct NetworkSettings {
    // The listening port; 0: a port the system picks at each start.
    int port = 0;
    bool upnp = true;
    bool natpmp = true;
    bool dht = true;
    bool localDiscovery = true;
    bool peerExchange = true;
    EncryptionMode encryption = EncryptionMode::prefer;
    ProxySettings proxy;
    // A network interface's name (or one of its addresses); empty: every interface. With a name,
    // nothing is sent over any other interface, also while it is gone.
    std::string interfaceName;
    bool anonymous = false;
    // Peers connected at once over all transfers, and per transfer (0: no limit of its own).
    int globalPeers = 200;
    int peersPerTransfer = 0;
    // Peers uploaded to at once over all transfers (0: libtorrent's automatic choice).
    int uploadSlots = 8;

    bool operator==(const NetworkSettings&) const = default;
};

} // namespace kelvor::engine
