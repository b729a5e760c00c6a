#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The bounds of one fetch from a feed's server: what a hostile or broken server can cost.
struct FetchLimits {
    qint64 maxBytes = 8'000'000;            // a feed of a few thousand items is well below it
    std::chrono::milliseconds timeout {30'000}; // without a byte arriving
    int maxRedirects = 5;
};

// What a fetch brought back.
struct FetchResult {
    QByteArray body;
    bool notModified = false; // the server answered 304 to the validators
    QString etag;
    QString lastModified;
    QString error;            // why there is nothing, as the feed's status shows it; empty on success
    bool ok() const { return error.isEmpty(); }
};

// One GET over Qt Network, asynchronous on the calling thread's event loop: http and https only,
// also after each redirect, at most `maxRedirects` of them, the body cut off (and the fetch failed)
// beyond `maxBytes`, given up after `timeout` without progress. `done` is called once, unless the
// fetch is destroyed first.
class FeedFetch : public QObject {
    Q_OBJECT

public:
    struct Validators {
        QString etag;
        QString lastModified;
    };
    FeedFetch(QNetworkAccessManager& network, const QUrl& url, const Validators& validators, const FetchLimits& limits,
              std::function<void(const FetchResult&)> done, QObject* parent = nullptr);
    ~FeedFetch() override;

private:
    void get(const QUrl& url);
    void received();
    void finished();
    void fail(const QString& reason);

    QNetworkAccessManager& m_network;
    Validators m_validators;
    FetchLimits m_limits;
    std::function<void(const FetchResult&)> m_done;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    int m_redirects = 0;
    bool m_answered = false;
};
