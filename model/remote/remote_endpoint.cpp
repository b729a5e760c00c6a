/*
 * Turns a typed server address into a complete URL, and names a server for messages and for its
 * certificate entry. parseRemoteAddress() checks first and fills in defaults last, so a URL it
 * returns has a scheme, host, port and path.
 */
#include "model/remote/remote_endpoint.h"

#include <QCoreApplication>

namespace {

constexpr int kDefaultPort = 9091;

} // namespace

QString RemoteEndpoint::hostText() const
{
    const int port = url.port(kDefaultPort);
    return port == kDefaultPort ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(port);
}

QString RemoteEndpoint::pinKey() const
{
    // Unlike hostText(), the port is always included and the host is in lower case, so "NAS.local"
    // and "nas.local:9091" share one key.
    return QStringLiteral("%1:%2").arg(url.host().toLower()).arg(url.port(kDefaultPort));
}

// On failure the reason is written to error, which must not be null; on success error is left
// untouched.
std::optional<QUrl> parseRemoteAddress(const QString& text, QString* error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *error = QCoreApplication::translate("RemoteEndpoint",
                                             "Name the server, e.g. http://nas.local:9091/transmission/rpc.");
        return std::nullopt;
    }
    // Without the prefix, "nas.local:9091" would be parsed with "nas.local" as its scheme.
    QUrl url(trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        *error = QCoreApplication::translate("RemoteEndpoint", "“%1” is not a server address (http://HOST:PORT/PATH).")
                     .arg(trimmed);
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        *error = QCoreApplication::translate("RemoteEndpoint", "A server is reached over http or https, not “%1”.")
                     .arg(url.scheme());
        return std::nullopt;
    }
    if (!url.userInfo().isEmpty()) {
        *error = QCoreApplication::translate(
            "RemoteEndpoint", "Give the user name with --user, not in the address; the password is asked for.");
        return std::nullopt;
    }
    if (url.hasQuery() || url.hasFragment()) {
        *error = QCoreApplication::translate("RemoteEndpoint", "A server address has no “?” or “#” part.");
        return std::nullopt;
    }
    url.setScheme(scheme);
    if (url.port() == -1)
        url.setPort(kDefaultPort);
    if (url.path().isEmpty() || url.path() == QLatin1String("/"))
        url.setPath(QStringLiteral("/transmission/rpc"));
    return url;
}
