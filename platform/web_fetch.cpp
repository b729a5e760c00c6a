/*
 * Downloads one link into memory as a blocking call over Qt's asynchronous network classes. The
 * signal handlers collect bytes or abort the reply, a local loop runs until the reply finishes,
 * and then the outcome becomes either bytes or an error text. Two flags shared with the handlers
 * tell the reasons for an abort apart.
 */
#include "platform/web_fetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

WebFetch fetchWebFile(const QUrl& url, qint64 limit, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.get(request);
    // What is not read yet stays bounded too, whatever the server sends.
    reply->setReadBufferSize(1024 * 1024);
    WebFetch fetched;
    bool tooLarge = false;
    bool timedOut = false;
    const auto refuse = [&] {
        tooLarge = true;
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // Asks for one byte beyond the limit so that an overrun shows: with a limit of 100 and 60
        // held it reads up to 41; 101 held bytes are too large, exactly 100 pass.
        fetched.bytes += reply->read(limit + 1 - fetched.bytes.size());
        if (fetched.bytes.size() > limit)
            refuse();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The transfer timeout counts only silence; this one bounds a slow trickle too.
    QTimer::singleShot(timeoutMs, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    // A reply that has already finished will not emit finished again, so the loop must not wait
    // for it.
    if (!reply->isFinished())
        loop.exec();
    if (!tooLarge && reply->error() == QNetworkReply::NoError)
        fetched.bytes += reply->read(limit + 1 - fetched.bytes.size());
    const QString link = url.toDisplayString();
    const int seconds = timeoutMs / 1000;
    // Size is tested first because refuse() aborts too, and an aborted reply reports
    // OperationCanceledError, which the next branch words as a timeout.
    if (tooLarge || fetched.bytes.size() > limit)
        fetched.error = QCoreApplication::translate("WebFetch", "“%1” is larger than a torrent file can be.").arg(link);
    else if (timedOut || reply->error() == QNetworkReply::OperationCanceledError)
        fetched.error = QCoreApplication::translate("WebFetch", "“%1” did not arrive within %n second(s).", "", seconds).arg(link);
    else if (reply->error() != QNetworkReply::NoError)
        fetched.error = QCoreApplication::translate("WebFetch", "Kelvor could not download “%1”: %2")
                            .arg(link, reply->errorString());
    if (!fetched.error.isEmpty())
        fetched.bytes.clear();
    return fetched; // the manager takes its reply with it
}
