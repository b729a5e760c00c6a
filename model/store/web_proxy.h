#pragma once

#include "engine/network_settings.h"

#include <QNetworkProxy>

// The proxy that Kelvor's own web requests (feeds and the torrent files they name) take: the one
// the network settings name for trackers, since both are requests to web servers.
QNetworkProxy webProxyFor(const kelvor::engine::ProxySettings& proxy);
