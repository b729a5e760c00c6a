#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Where a remote library answers and who logs in. The password lives only in memory.
struct RemoteEndpoint {
    QUrl url; // http or https, with host, port and path
    QString user; // empty: no login
    QString password;

    // "nas.local" or "nas.local:9092": how texts name the server.
    QString hostText() const;
    // The key a certificate's fingerprint is kept under: "host:port".
    QString pinKey() const;
    bool usesTls() const { return url.scheme() == QLatin1String("https"); }
};

// Reads "https://nas.local:9091/transmission/rpc", "nas.local:9091" or "nas.local" (http, port
// 9091 and the protocol's usual path by default). A URL that carries a user name or a password is
// refused: they would end up in shell histories and process lists.
std::optional<QUrl> parseRemoteAddress(const QString& text, QString* error);
