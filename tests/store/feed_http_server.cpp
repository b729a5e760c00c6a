/*
 * Answers HTTP requests on a loopback port with prepared routes, and records what was asked so
 * that tests can check it. Each connection's bytes gather in a buffer until the request head is
 * complete; the head is then parsed, counted and answered. A route can reply with a body, a "not
 * modified" status, a long stream or nothing at all. Everything runs through socket signals, so
 * the owning thread needs a running event loop.
 */
#include "tests/store/feed_http_server.h"

#include <QTcpSocket>
#include <QUrl>

FeedHttpServer::FeedHttpServer()
{
    // No port is given, so the system picks a free one, which url() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &FeedHttpServer::accept);
}

QString FeedHttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
}

void FeedHttpServer::setRoute(const QString& path, const Route& route)
{
    m_routes.insert(path, route);
}

// Replaces the whole route, so a status, location or stream length set earlier for this path is
// gone.
void FeedHttpServer::setBody(const QString& path, const QByteArray& body, const QByteArray& etag)
{
    Route route;
    route.body = body;
    route.etag = etag;
    if (path.endsWith(QLatin1String(".torrent")))
        route.contentType = "application/x-bittorrent";
    m_routes.insert(path, route);
}

void FeedHttpServer::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Buffers are keyed by socket address, which a later socket could reuse, so the entry
            // goes before the socket does.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FeedHttpServer::read(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    // The head may arrive in pieces; what has come so far stays in the buffer for the next call.
    if (end < 0)
        return;
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    // The query is dropped: a request for /feed?x=1 looks up /feed.
    const QString path = QUrl(QString::fromUtf8(requestLine.value(1))).path();
    QMap<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Counted before the route is looked up, so unknown and silent paths are included.
    m_requests[path] += 1;
    m_lastHeaders.insert(path, headers);
    answer(socket, path, headers);
}

void FeedHttpServer::answer(QTcpSocket* socket, const QString& path, const QMap<QByteArray, QByteArray>& headers)
{
    if (!m_routes.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const Route route = m_routes.value(path);
    if (route.silent)
        return;
    QByteArray head;
    // The isEmpty() checks matter: a missing header also reads as empty, and would otherwise match
    // a route that has no validator.
    if ((!route.etag.isEmpty() && headers.value("if-none-match") == route.etag)
        || (!route.lastModified.isEmpty() && headers.value("if-modified-since") == route.lastModified)) {
        ++m_notModified;
        head = "HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n";
        socket->write(head);
        socket->disconnectFromHost();
        return;
    }
    const qint64 length = route.streamBytes > 0 ? route.streamBytes : route.body.size();
    head = "HTTP/1.1 " + QByteArray::number(route.status) + (route.status == 200 ? " OK" : " Moved") + "\r\n";
    head += "Content-Type: " + route.contentType + "\r\n";
    if (!route.etag.isEmpty())
        head += "ETag: " + route.etag + "\r\n";
    if (!route.lastModified.isEmpty())
        head += "Last-Modified: " + route.lastModified + "\r\n";
    if (!route.location.isEmpty())
        head += "Location: " + route.location + "\r\n";
    // An endless stream does not say how long it is, so only the reader's own count can stop it.
    if (route.streamBytes == 0)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (route.streamBytes == 0) {
        socket->write(route.body);
        // Closes only after the queued bytes have been sent.
        socket->disconnectFromHost();
        return;
    }
    // Filler written as the client takes it, never all at once.
    auto left = std::make_shared<qint64>(route.streamBytes);
    auto more = [socket, left] {
        static const QByteArray chunk(64 * 1024, 'x');
        // Refills only while less than 256 KiB is queued, so a huge stream never sits in memory. A
        // stream of 100,000 bytes goes out as 65,536 and then 34,464.
        while (*left > 0 && socket->bytesToWrite() < 4 * chunk.size()) {
            const qint64 size = qMin<qint64>(*left, chunk.size());
            socket->write(chunk.constData(), size);
            *left -= size;
        }
        if (*left == 0)
            socket->disconnectFromHost();
    };
    connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}
