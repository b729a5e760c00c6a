/*
 * Fetches one document over HTTP and hands the outcome to a callback, following redirects by
 * itself. get() sends a request, received() collects the body under the size cap, and finished()
 * either calls get() again for a redirect or builds the result; fail() ends the fetch from any of
 * them. m_answered is the state they share: it is set before the callback runs and turns later
 * calls into no-ops, which keeps the answer to one.
 */
#include "model/store/feed_fetch.h"

#include "model/feeds/feed_parser.h"
#include "model/formatting.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

FeedFetch::FeedFetch(QNetworkAccessManager& network, const QUrl& url, const Validators& validators,
                     const FetchLimits& limits, std::function<void(const FetchResult&)> done, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_validators(validators)
    , m_limits(limits)
    , m_done(std::move(done))
{
    // Answered from the event loop, never from inside the constructor.
    QMetaObject::invokeMethod(this, [this, url] { get(url); }, Qt::QueuedConnection);
}

FeedFetch::~FeedFetch()
{
    // abort() makes the reply emit finished() at once, so the reply is disconnected first;
    // otherwise finished() would run on a half-destroyed object.
    m_answered = true;
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void FeedFetch::get(const QUrl& url)
{
    if (m_answered)
        return;
    if (!FeedParser::isFetchableUrl(url.toString())) {
        fail(m_redirects == 0 ? tr("Kelvor fetches only http and https addresses.")
                              : tr("it redirects to “%1”, which is not an http or https address.").arg(url.toString()));
        return;
    }
    QNetworkRequest request(url);
    // Every redirect is looked at here: its scheme, and how many there were.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The timeout belongs to the request, so each redirect starts with a fresh one.
    request.setTransferTimeout(int(m_limits.timeout.count()));
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Kelvor"));
    request.setRawHeader("Accept", "application/rss+xml, application/atom+xml, application/xml, text/xml, */*;q=0.5");
    if (!m_validators.etag.isEmpty())
        request.setRawHeader("If-None-Match", m_validators.etag.toUtf8());
    if (!m_validators.lastModified.isEmpty())
        request.setRawHeader("If-Modified-Since", m_validators.lastModified.toUtf8());
    // get() runs once per hop, so the body has to start empty each time.
    m_body.clear();
    m_reply = m_network.get(request);
    // The body is read as it comes, so a huge answer stops at the cap instead of filling memory.
    m_reply->setReadBufferSize(256 * 1024);
    connect(m_reply, &QNetworkReply::readyRead, this, &FeedFetch::received);
    connect(m_reply, &QNetworkReply::finished, this, &FeedFetch::finished);
}

void FeedFetch::received()
{
    if (!m_reply || m_answered)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400) {
        m_reply->readAll(); // a redirect's body is not the feed
        return;
    }
    // A missing length header reads as 0 and passes; the running total then decides. With a cap of
    // 8,000,000, 7,900,000 bytes held and 150,000 waiting fail before the waiting bytes are read.
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > m_limits.maxBytes || m_body.size() + m_reply->bytesAvailable() > m_limits.maxBytes) {
        fail(tr("it is larger than %1.").arg(byteText(m_limits.maxBytes)));
        return;
    }
    m_body += m_reply->readAll();
}

void FeedFetch::finished()
{
    if (!m_reply || m_answered)
        return;
    // m_reply is emptied before anything else happens, because get() may put the next hop's reply
    // there. The old one is deleted later, since its own signal is being handled.
    QNetworkReply* reply = m_reply;
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A transfer timeout can show up as a cancelled operation. This object's own aborts never
    // arrive here, because they disconnect first. The check precedes the status, which may already
    // say 200 when the body stalls.
    if (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError) {
        fail(tr("the server did not answer within %n second(s).", nullptr, int(m_limits.timeout.count() / 1000)));
        return;
    }
    if (status >= 300 && status < 400 && status != 304) {
        const QUrl target = reply->url().resolved(reply->header(QNetworkRequest::LocationHeader).toUrl());
        // With a limit of 5, the sixth redirect makes the count 6 and ends the fetch. A relative
        // Location was resolved against the current address above.
        if (++m_redirects > m_limits.maxRedirects) {
            fail(tr("it redirects more than %n time(s).", nullptr, m_limits.maxRedirects));
            return;
        }
        get(target);
        return;
    }
    FetchResult result;
    if (status == 304) {
        result.notModified = true;
    } else if (reply->error() != QNetworkReply::NoError || status != 200) {
        // A status of 0 means that no HTTP answer came, so the network error's own text is shown
        // instead.
        fail(status > 0 ? tr("the server answered %1 %2.")
                              .arg(status)
                              .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
                        : reply->errorString());
        return;
    } else {
        // Bytes may have arrived since the last received(), so they are added and the cap is
        // checked once more.
        m_body += reply->readAll();
        if (m_body.size() > m_limits.maxBytes) {
            fail(tr("it is larger than %1.").arg(byteText(m_limits.maxBytes)));
            return;
        }
        result.body = std::move(m_body);
    }
    result.etag = QString::fromUtf8(reply->rawHeader("ETag")).left(1000);
    result.lastModified = QString::fromUtf8(reply->rawHeader("Last-Modified")).left(200);
    m_answered = true;
    m_done(result);
}

void FeedFetch::fail(const QString& reason)
{
    if (m_answered)
        return;
    m_answered = true;
    // There is no reply yet when get() refuses an address before sending anything.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    FetchResult result;
    result.error = reason;
    m_done(result);
}
