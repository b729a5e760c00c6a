#include "model/store/web_proxy.h"

QNetworkProxy webProxyFor(const kelvor::engine::ProxySettings& proxy)
{
    using kelvor::engine::ProxyKind;
    if (proxy.kind == ProxyKind::none || (!proxy.trackers && !proxy.only))
        return QNetworkProxy(QNetworkProxy::NoProxy);
    const QString host = QString::fromStdString(proxy.host);
    const auto port = quint16(proxy.port);
    const QString user = QString::fromStdString(proxy.user);
    const QString password = QString::fromStdString(proxy.password);
    switch (proxy.kind) {
    case ProxyKind::http:
        return QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password);
    case ProxyKind::socks5:
        return QNetworkProxy(QNetworkProxy::Socks5Proxy, host, port, user, password);
    case ProxyKind::socks4:
        // Qt speaks no SOCKS4. Without "proxy only" the requests go direct as before; with it they
        // are sent to the proxy all the same, which refuses them, so nothing goes around it.
        if (!proxy.only)
            return QNetworkProxy(QNetworkProxy::NoProxy);
        return QNetworkProxy(QNetworkProxy::Socks5Proxy, host, port);
    case ProxyKind::none:
        break;
    }
    return QNetworkProxy(QNetworkProxy::NoProxy);
}
