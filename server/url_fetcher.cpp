/*
 * Downloads one torrent file per call and hands the caller either its bytes or a sentence saying
 * why not. fetch() turns away addresses it cannot use at once; otherwise it starts the request and
 * returns, and three signals of the reply watch the size, the redirects and the end. Whichever
 * settles the fetch first goes through one shared closure, so the callback runs at most once. The
 * signals need a running event loop.
 */
#include "server/url_fetcher.h"

#include "engine/torrent_file_read.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

} // namespace

UrlFetcher::UrlFetcher()
{
    // No cookie jar, no cache, no stored credentials: each fetch stands alone.
    m_network.setCookieJar(nullptr);
    // Redirects may stay on the same scheme or go from http to https, but not from https down to
    // http.
    m_network.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

bool UrlFetcher::fetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void UrlFetcher::fetch(const QUrl& url, Done done)
{
    // This refusal calls done before fetch() returns; the other outcomes arrive later from
    // signals.
    if (!fetchable(url))
        return done({}, QStringLiteral("Only http and https addresses can be fetched."));
    QNetworkRequest request(url);
    request.setTransferTimeout(m_timeoutMilliseconds);
    request.setMaximumRedirectsAllowed(5);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kelvor"));
    QNetworkReply* reply = m_network.get(request);
    auto finished = std::make_shared<bool>(false);
    auto shared = std::make_shared<Done>(std::move(done));
    // abort() makes the reply emit finished, which calls this again with a generic error. The flag
    // drops that second call, so the caller keeps the specific reason. Flag and callback are
    // shared pointers because each connection holds its own copy of the closure.
    const auto finish = [finished, shared](const QByteArray& bytes, const QString& failure) {
        if (*finished)
            return;
        *finished = true;
        (*shared)(bytes, failure);
    };
    // The whole fetch has a deadline too, not only each pause between bytes.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, finish](qint64 received, qint64 total) {
        // total is -1 when the server announces no length, so the bytes received are checked too.
        if (received > qint64(kelvor::engine::kMaximumTorrentFileSize)
            || total > qint64(kelvor::engine::kMaximumTorrentFileSize)) {
            finish({}, QStringLiteral("The torrent file at that address is too large."));
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, finish](const QUrl& target) {
        if (!fetchable(target)) {
            finish({}, QStringLiteral("The address redirects to something other than http or https."));
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, finish] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return finish({}, QStringLiteral("Could not fetch the torrent file: %1").arg(reply->errorString()));
        const QByteArray bytes = reply->readAll();
        // Measured again on the bytes read, so the limit does not rest on progress signals alone.
        if (bytes.size() > qint64(kelvor::engine::kMaximumTorrentFileSize))
            return finish({}, QStringLiteral("The torrent file at that address is too large."));
        finish(bytes, QString());
    });
}
