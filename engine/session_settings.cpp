/*
 * Builds the settings a libtorrent session starts with, in two passes over one settings pack. The
 * first restores the saved bytes, or falls back to defaults, and writes fixed values over them.
 * The second lays the user's network choices on top, so it has to run later: in the reverse order
 * the fixed interfaces, discovery switches and connection limit would undo those choices. Both
 * passes take the offline flag, and small helpers turn ports, interface names and proxy choices
 * into the forms libtorrent expects.
 */
#include "engine/session_settings.h"

#include <libtorrent/alert.hpp>
#include <libtorrent/settings_pack.hpp>
#include <libtorrent/version.hpp>

#include <boost/asio/ip/address.hpp>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace kelvor::engine {

bool offlineModeFrom(const char* environmentValue)
{
    // The null test comes first because getenv returns null for an unset variable, which strcmp
    // must not be given.
    return environmentValue && std::strcmp(environmentValue, "1") == 0;
}

bool offlineModeFromEnvironment()
{
    return offlineModeFrom(std::getenv("KELVOR_ENGINE_OFFLINE"));
}

SessionSetup sessionSetupFor(bool offline, std::string_view sessionData)
{
    SessionSetup setup;
    // No bytes means nothing to restore: the defaults stay and restoreFailed remains false, so a
    // first start is not reported as a failure.
    if (!sessionData.empty()) {
        try {
            setup.params = lt::read_session_params(
                lt::span<const char>(sessionData.data(), static_cast<std::ptrdiff_t>(sessionData.size())),
                lt::save_state_flags_t::all());
        } catch (const std::exception&) {
            setup.params = lt::session_params();
            setup.restoreFailed = true;
        }
    }

    // A reference into setup.params, so the writes below land in the returned parameters, over
    // whatever was restored.
    lt::settings_pack& settings = setup.params.settings;
    settings.set_str(lt::settings_pack::user_agent, "Kelvor/0.1 libtorrent/" LIBTORRENT_VERSION);
    // Port 0 lets the system pick a free port, here on every IPv4 and IPv6 address.
    settings.set_str(lt::settings_pack::listen_interfaces, "0.0.0.0:0,[::]:0");
    settings.set_str(lt::settings_pack::outgoing_interfaces, "");
    settings.set_int(
        lt::settings_pack::alert_mask,
        static_cast<int>(static_cast<std::uint32_t>(lt::alert_category::error | lt::alert_category::storage
                                                    | lt::alert_category::status | lt::alert_category::ip_block)));
    settings.set_int(lt::settings_pack::stop_tracker_timeout, 2);
    settings.set_int(lt::settings_pack::connections_limit, 200);
    settings.set_bool(lt::settings_pack::enable_dht, true);
    settings.set_bool(lt::settings_pack::enable_lsd, true);
    settings.set_bool(lt::settings_pack::enable_upnp, true);
    settings.set_bool(lt::settings_pack::enable_natpmp, true);
    settings.set_bool(lt::settings_pack::allow_multiple_connections_per_ip, false);
    // Waived for a moment after a hold ends; a session.dat saved meanwhile must not keep it so.
    settings.set_int(lt::settings_pack::min_reconnect_time, 60);

    if (offline) {
        settings.set_str(lt::settings_pack::listen_interfaces, "127.0.0.1:0");
        settings.set_str(lt::settings_pack::outgoing_interfaces, "127.0.0.1");
        settings.set_bool(lt::settings_pack::enable_dht, false);
        settings.set_bool(lt::settings_pack::enable_lsd, false);
        settings.set_bool(lt::settings_pack::enable_upnp, false);
        settings.set_bool(lt::settings_pack::enable_natpmp, false);
        settings.set_bool(lt::settings_pack::allow_multiple_connections_per_ip, true);
    }
    return setup;
}

namespace {

// Login variants are chosen by the user name alone: socks5 with user "ann" gives socks5_pw, with
// an empty user plain socks5, whatever the password. SOCKS4 has a single type either way.
int proxyType(const ProxySettings& proxy)
{
    const bool credentials = !proxy.user.empty();
    switch (proxy.kind) {
    case ProxyKind::none: return lt::settings_pack::none;
    case ProxyKind::socks4: return lt::settings_pack::socks4;
    case ProxyKind::socks5: return credentials ? lt::settings_pack::socks5_pw : lt::settings_pack::socks5;
    case ProxyKind::http: return credentials ? lt::settings_pack::http_pw : lt::settings_pack::http;
    }
    return lt::settings_pack::none;
}

std::string listenInterfaces(const NetworkSettings& network, bool loopbackOnly)
{
    const std::string port = std::to_string(network.port > 0 && network.port <= 65535 ? network.port : 0);
    if (loopbackOnly)
        return "127.0.0.1:" + port;
    if (network.interfaceName.empty())
        return "0.0.0.0:" + port + ",[::]:" + port;
    // Passing an error code keeps make_address from throwing on a device name such as "eth0",
    // which is an ordinary input here. IPv6 literals need the brackets to keep their own colons
    // apart from the port's.
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(network.interfaceName, error);
    if (!error && address.is_v6())
        return "[" + network.interfaceName + "]:" + port;
    // A device name stays a name: libtorrent binds to its addresses while it has them, and to
    // nothing while it is gone.
    return network.interfaceName + ":" + port;
}

} // namespace

bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost")
        return true;
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(host, error);
    return !error && address.is_loopback();
}

namespace {

ino_t networkNamespaceOf(const char* path)
{
    // 0 stands for "could not be read". The inode number identifies the namespace: two paths that
    // lead to the same one give the same number.
    struct stat status {};
    return ::stat(path, &status) == 0 ? status.st_ino : 0;
}

// The network namespace the process started in, noted before main() runs.
const ino_t startingNetworkNamespace = networkNamespaceOf("/proc/self/ns/net");

} // namespace

bool inOwnNetworkNamespace()
{
    // Namespaces belong to threads on Linux, so the calling thread's entry is read; /proc/self
    // would show the main thread's.
    const ino_t current = networkNamespaceOf("/proc/thread-self/ns/net");
    return startingNetworkNamespace != 0 && current != 0 && current != startingNetworkNamespace;
}

void applyNetworkSettings(lt::settings_pack& settings, const NetworkSettings& network, bool offline,
                          bool ownNamespace)
{
    // Offline with "eth0" named stays on loopback unless ownNamespace is true; then eth0 is bound,
    // while the discovery switches below remain off because they test offline itself.
    const bool loopbackOnly = offline && (network.interfaceName.empty() || !ownNamespace);
    settings.set_str(lt::settings_pack::listen_interfaces, listenInterfaces(network, loopbackOnly));
    settings.set_str(lt::settings_pack::outgoing_interfaces, loopbackOnly ? "127.0.0.1" : network.interfaceName);
    // A port the user chose is that port or none: libtorrent would otherwise listen on one of the
    // system's choosing, and the router's forwarding would point nowhere.
    settings.set_bool(lt::settings_pack::listen_system_port_fallback, network.port == 0);
    settings.set_int(lt::settings_pack::max_retry_port_bind, network.port == 0 ? 10 : 0);

    const ProxySettings& proxy = network.proxy;
    const bool proxied =
        proxy.kind != ProxyKind::none && !proxy.host.empty() && (!offline || isLoopbackHost(proxy.host));
    const bool only = proxied && proxy.only;
    settings.set_int(lt::settings_pack::proxy_type, proxied ? proxyType(proxy) : int(lt::settings_pack::none));
    settings.set_str(lt::settings_pack::proxy_hostname, proxied ? proxy.host : "");
    settings.set_int(lt::settings_pack::proxy_port, proxied ? proxy.port : 0);
    settings.set_str(lt::settings_pack::proxy_username, proxied ? proxy.user : "");
    settings.set_str(lt::settings_pack::proxy_password, proxied ? proxy.password : "");
    // A proxy-only choice overrides the separate peer, tracker and host name switches, turning all
    // three on.
    settings.set_bool(lt::settings_pack::proxy_peer_connections, proxied && (proxy.peers || only));
    settings.set_bool(lt::settings_pack::proxy_tracker_connections, proxied && (proxy.trackers || only));
    settings.set_bool(lt::settings_pack::proxy_hostnames, proxied && (proxy.resolveThroughProxy || only));
    // Under proxy-only, outgoing TCP is the one peer transport left on, and the switch above sends
    // it through the proxy.
    settings.set_bool(lt::settings_pack::enable_incoming_tcp, !only);
    settings.set_bool(lt::settings_pack::enable_incoming_utp, !only);
    settings.set_bool(lt::settings_pack::enable_outgoing_utp, !only);

    // DHT, local discovery, UPnP and NAT-PMP talk to the network directly, so offline mode and
    // proxy-only each turn them off whatever the user chose.
    const bool discovery = !offline && !only;
    settings.set_bool(lt::settings_pack::enable_dht, discovery && network.dht);
    settings.set_bool(lt::settings_pack::enable_lsd, discovery && network.localDiscovery);
    settings.set_bool(lt::settings_pack::enable_upnp, discovery && network.upnp);
    settings.set_bool(lt::settings_pack::enable_natpmp, discovery && network.natpmp);

    // Incoming and outgoing policies differ only for allowPlain: encrypted peers are still
    // accepted, but our own connections start in plain text.
    switch (network.encryption) {
    case EncryptionMode::prefer:
        settings.set_int(lt::settings_pack::in_enc_policy, lt::settings_pack::pe_enabled);
        settings.set_int(lt::settings_pack::out_enc_policy, lt::settings_pack::pe_enabled);
        break;
    case EncryptionMode::require:
        settings.set_int(lt::settings_pack::in_enc_policy, lt::settings_pack::pe_forced);
        settings.set_int(lt::settings_pack::out_enc_policy, lt::settings_pack::pe_forced);
        break;
    case EncryptionMode::allowPlain:
        settings.set_int(lt::settings_pack::in_enc_policy, lt::settings_pack::pe_enabled);
        settings.set_int(lt::settings_pack::out_enc_policy, lt::settings_pack::pe_disabled);
        break;
    }
    settings.set_int(lt::settings_pack::allowed_enc_level, lt::settings_pack::pe_both);

    settings.set_bool(lt::settings_pack::anonymous_mode, network.anonymous);
    settings.set_int(lt::settings_pack::connections_limit, network.globalPeers > 0 ? network.globalPeers : 200);
    // Zero or less means no fixed choice: -1 is libtorrent's value for unlimited slots, while the
    // peer limit above falls back to 200.
    settings.set_int(lt::settings_pack::unchoke_slots_limit, network.uploadSlots > 0 ? network.uploadSlots : -1);
}

lt::ip_filter globalPeerClassFilter()
{
    lt::ip_filter filter;
    // The rule's value is a bit mask of peer classes, not a class number: 1 sets bit 0, the global
    // class. IPv4 and IPv6 ranges are kept separately, so each needs its own rule.
    filter.add_rule(boost::asio::ip::make_address("0.0.0.0"),
                    boost::asio::ip::make_address("255.255.255.255"), 1);
    filter.add_rule(boost::asio::ip::make_address("::"),
                    boost::asio::ip::make_address("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff"), 1);
    return filter;
}

} // namespace kelvor::engine
