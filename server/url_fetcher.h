#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <functional>

// Fetches a torrent file a remote client named by its address: http and https only (redirects
// too), at most the engine's torrent size, within a time limit, and with nothing of the request
// that asked for it (no credentials, no cookies).
class UrlFetcher {
public:
    using Done = std::function<void(const QByteArray& bytes, const QString& failure)>;

    UrlFetcher();
    static bool fetchable(const QUrl& url);
    void fetch(const QUrl& url, Done done);
    void setTimeoutForTesting(int milliseconds) { m_timeoutMilliseconds = milliseconds; }

private:
    QNetworkAccessManager m_network;
    int m_timeoutMilliseconds = 30000;
};
