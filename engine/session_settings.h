#pragma once

// How the engine's libtorrent session is configured: a pure function from the offline choice and the
// bytes of session.dat to the session parameters, so that both can be tested without a session.

#include "engine/network_settings.h"

#include <libtorrent/ip_filter.hpp>
#include <libtorrent/session_params.hpp>

#include <string_view>

namespace kelvor::engine {

// Offline mode is the environment value "1" exactly: "true", "01" or "" are normal mode.
bool offlineModeFrom(const char* environmentValue);
bool offlineModeFromEnvironment();

struct SessionSetup {
    lt::session_params params;
    // True when session.dat had bytes that libtorrent could not read; the defaults are then in use.
    bool restoreFailed = false;
};

// session.dat's settings, with the engine's fixed settings applied over them. Settings the engine
// does not fix (the rate limits among them) keep their saved values. The normal-mode table also
// resets the two settings offline mode changes beyond the discovery switches, so that a session.dat
// written by an offline run cannot keep a later normal run on loopback.
SessionSetup sessionSetupFor(bool offline, std::string_view sessionData);

// The network choices over the session's settings. Offline mode wins over every choice that could
// reach beyond loopback: the session stays on 127.0.0.1 without DHT, local discovery, UPnP or
// NAT-PMP, and only a proxy on loopback is used. With `ownNamespace` (the process made the network
// namespace it runs in, see inOwnNetworkNamespace) offline mode still binds a named interface:
// every interface there was put there by the process itself.
void applyNetworkSettings(lt::settings_pack& settings, const NetworkSettings& network, bool offline,
                          bool ownNamespace = false);

// True when the calling thread is in another network namespace than the one the process started
// in: one the process made for itself after it started (as a test does); false when that cannot
// be told.
bool inOwnNetworkNamespace();

// A proxy host that is this machine: "localhost" or a loopback address.
bool isLoopbackHost(const std::string& host);

// Puts every IPv4 and IPv6 address into the global peer class only, so the global rate limits also
// hold for peers on the local network and loopback (libtorrent's default exempts them).
lt::ip_filter globalPeerClassFilter();

} // namespace kelvor::engine
