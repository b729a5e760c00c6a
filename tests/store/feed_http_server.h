#pragma once

// A small HTTP server on 127.0.0.1 for the feed tests, on the test's own event loop: each path
// answers as its route says (a body, a redirect, an ETag that earns a 304, an endless stream of
// bytes, or silence), and the server counts what it was asked.

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

class FeedHttpServer : public QObject {
    Q_OBJECT

public:
    struct Route {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/rss+xml";
        QByteArray etag;              // answered 304 when the request names it
        QByteArray lastModified;      // answered 304 when the request's If-Modified-Since is this
        QByteArray location;          // for redirects
        qint64 streamBytes = 0;       // > 0: that many bytes of filler instead of the body
        bool silent = false;          // the request is read and never answered
    };

    FeedHttpServer();
    QString url(const QString& path) const;
    void setRoute(const QString& path, const Route& route);
    void setBody(const QString& path, const QByteArray& body, const QByteArray& etag = {});
    int requests(const QString& path) const { return m_requests.value(path); }
    // The headers of the last request for the path, names in lower case.
    QMap<QByteArray, QByteArray> lastHeaders(const QString& path) const { return m_lastHeaders.value(path); }
    int answered304() const { return m_notModified; }

private:
    void accept();
    void read(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const QString& path, const QMap<QByteArray, QByteArray>& headers);

    QTcpServer m_server;
    QHash<QString, Route> m_routes;
    QHash<QString, int> m_requests;
    QHash<QString, QMap<QByteArray, QByteArray>> m_lastHeaders;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    int m_notModified = 0;
};
