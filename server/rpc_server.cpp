/*
 * Serves the protocol over HTTP, or HTTPS when a certificate is set. The listener passes raw
 * descriptors to RpcServer::accept(), which drops unwanted peers and gives the rest a Connection.
 * That object reads one request, hands it to RpcServer::answer() and waits; answer() checks host,
 * path, login, method and session id before the service sees the body, and the reply returns
 * through a callback to Connection::send(). The connections share the server's count of open
 * connections, its session id, its accepted logins and its record of failed ones. Nothing is
 * accepted until listen() has succeeded.
 */
#include "server/rpc_server.h"

#include "server/password_hash.h"
#include "server/rpc_service.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpSocket>
#include <QUrl>

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <sys/socket.h>
#include <unistd.h>

namespace {

QString randomSessionID()
{
    QByteArray bytes(24, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size()));
    // 24 bytes make 32 characters of the URL-safe alphabet, so the id fits into a header and a
    // page without escaping.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QHostAddress peerOf(qintptr descriptor)
{
    // Large enough for an IPv4 or an IPv6 address, whichever the descriptor has.
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    if (::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&storage), &length) != 0)
        return {};
    return QHostAddress(reinterpret_cast<const sockaddr*>(&storage));
}

// The largest amount of a connection's input held in memory beyond the request being read.
constexpr qint64 kReadBufferBytes = 64 * 1024;

} // namespace

// Takes over before QTcpServer makes a socket, so that accept() can refuse a bare descriptor and
// choose between a plain and a TLS socket.
class RpcServer::Listener : public QTcpServer {
public:
    explicit Listener(RpcServer& server)
        : m_server(server)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override { m_server.accept(descriptor); }

private:
    RpcServer& m_server;
};

// One client connection: reads a request at a time (nothing more is read while one is answered),
// with a deadline from a request's first byte to its last and an idle deadline between requests.
class RpcServer::Connection : public QObject {
public:
    Connection(RpcServer& server, QTcpSocket* socket, QHostAddress peer)
        : m_server(server)
        , m_socket(socket)
        , m_peer(std::move(peer))
        , m_reader(HttpLimits{16 * 1024, 64, server.m_settings.maxBodyBytes})
    {
        // Paired with the destructor: accept() compares this count with the limit, and a place is
        // free again only once the object is really deleted.
        ++m_server.m_connections;
        m_socket->setParent(this);
        m_socket->setReadBufferSize(kReadBufferBytes);
        m_timer.setSingleShot(true);
        // One timer serves both deadlines. Running out in the middle of a request earns a 408;
        // between requests, or before the first byte of one, the connection is just dropped.
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_reader.midRequest() && !m_answering)
                send(408, {}, "Request Timeout\n", "text/plain", false);
            else
                m_socket->abort();
        });
        connect(m_socket, &QTcpSocket::readyRead, this, &Connection::readSome);
        // This and the error handler below may both fire for one connection; a repeated
        // deleteLater() still deletes once.
        connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                deleteLater();
        });
        // The TLS handshake counts as part of the first request.
        m_timer.start(m_server.m_settings.requestSeconds * 1000);
    }
    ~Connection() override { --m_server.m_connections; }

private:
    void readSome()
    {
        while (!m_answering && m_socket->state() == QAbstractSocket::ConnectedState) {
            const bool wasMid = m_reader.midRequest() || !m_buffer.isEmpty();
            m_buffer += m_socket->read(kReadBufferBytes);
            if (m_buffer.isEmpty())
                return;
            // Started by a request's first bytes and not by later pieces, so a client sending a
            // byte at a time does not extend its deadline.
            if (!wasMid)
                m_timer.start(m_server.m_settings.requestSeconds * 1000);
            const HttpRequestReader::Outcome outcome = m_reader.feed(m_buffer);
            if (outcome == HttpRequestReader::Outcome::failed) {
                send(m_reader.failureStatus(), {}, m_reader.failureReason() + '\n', "text/plain", false);
                return;
            }
            if (outcome == HttpRequestReader::Outcome::needMore) {
                if (m_socket->bytesAvailable() == 0)
                    return;
                continue;
            }
            const HttpRequest request = m_reader.take();
            m_keepAlive = request.keepAlive();
            // Set before the call below, because the reply may come before answer() returns and
            // send() clears the flag. Set afterwards, it would stay true and the connection would
            // read no further request.
            m_answering = true;
            m_timer.stop();
            // The reply may also come after the client has gone and this object was deleted; it is
            // then dropped.
            QPointer<Connection> self(this);
            m_server.answer(
                request, m_peer,
                [self](int status, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body, QByteArray type) {
                    if (self)
                        self->send(status, headers, body, type, self->m_keepAlive);
                });
            return;
        }
    }

    void send(int status, const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
              const QByteArray& type, bool keepAlive)
    {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
        // A refused request (bad framing, too large, too slow) ends the connection: what follows
        // in it cannot be trusted to start a request.
        const bool refusal =
            status == 401 || status == 404 || status == 405 || status == 409 || status == 421 || status == 429;
        // The listed refusals concern a request that was read to its end, so the client may try
        // again on the same connection, as after a 409 with the session id. A 400 or 408 closes it
        // whatever the client asked for.
        const bool keep = keepAlive && (status < 400 || refusal);
        m_socket->write(httpResponse(status, headers, body, type, keep));
        m_answering = false;
        if (!keep) {
            m_socket->disconnectFromHost();
            m_timer.start(5000);
            return;
        }
        m_timer.start(m_server.m_settings.idleSeconds * 1000);
        // Bytes that are already here raise no new readyRead, so reading has to be restarted. It
        // is queued because send() may be running inside readSome().
        if (!m_buffer.isEmpty() || m_socket->bytesAvailable() > 0)
            QMetaObject::invokeMethod(this, &Connection::readSome, Qt::QueuedConnection);
    }

    RpcServer& m_server;
    QTcpSocket* m_socket;
    QHostAddress m_peer;
    HttpRequestReader m_reader;
    QByteArray m_buffer;
    QTimer m_timer;
    bool m_answering = false;
    bool m_keepAlive = true;
};

RpcServer::RpcServer(ServeSettings settings, RpcService& service, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_service(service)
    , m_listener(std::make_unique<Listener>(*this))
    , m_hosts(m_settings.allowedHosts)
    , m_sessionID(randomSessionID())
{
    // The service gets the same id that answer() demands in the header.
    m_service.setSessionID(m_sessionID);
}

RpcServer::~RpcServer() = default;

// Checks the settings, loads the TLS files and only then opens the port. `failure` must not be
// null: it is written whenever the result is false.
bool RpcServer::listen(QString* failure)
{
    if (const auto problem = checkServeSettings(m_settings)) {
        *failure = *problem;
        return false;
    }
    // Dereferenced without a test, relying on the settings check above having passed.
    m_addresses = *AddressAllowList::parse(m_settings.allowedAddresses);
    if (m_settings.usesTls()) {
        QFile certificateFile(m_settings.certificateFile);
        QFile keyFile(m_settings.keyFile);
        if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            *failure = QCoreApplication::translate("Serve", "Cannot read the certificate or the key file.");
            return false;
        }
        const QList<QSslCertificate> chain = QSslCertificate::fromData(certificateFile.readAll(), QSsl::Pem);
        const QByteArray keyBytes = keyFile.readAll();
        // The key's kind has to be named when it is read, so EC is tried first and RSA after it.
        QSslKey key(keyBytes, QSsl::Ec, QSsl::Pem);
        if (key.isNull())
            key = QSslKey(keyBytes, QSsl::Rsa, QSsl::Pem);
        if (chain.isEmpty() || key.isNull()) {
            *failure = QCoreApplication::translate(
                "Serve", "The certificate or the key is not in PEM form (or the key is not RSA or EC).");
            return false;
        }
        if (!QSslSocket::supportsSsl()) {
            *failure = QCoreApplication::translate("Serve", "TLS is not available: Qt found no TLS library.");
            return false;
        }
        m_tls = QSslConfiguration::defaultConfiguration();
        m_tls.setLocalCertificateChain(chain);
        m_tls.setPrivateKey(key);
        m_tls.setProtocol(QSsl::TlsV1_2OrLater);
        // No certificate is asked of clients; a login, where one is required, is checked with each
        // request in answer().
        m_tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_usesTls = true;
    }
    QHostAddress address(m_settings.address);
    // QHostAddress reads numeric addresses and not names, so this name is turned into the IPv4
    // loopback address by hand.
    if (m_settings.address.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        address = QHostAddress::LocalHost;
    m_listener->setMaxPendingConnections(m_settings.maxConnections);
    if (!m_listener->listen(address, quint16(m_settings.port))) {
        *failure = QCoreApplication::translate("Serve", "Cannot listen on %1 port %2: %3")
                       .arg(m_settings.address)
                       .arg(m_settings.port)
                       .arg(m_listener->errorString());
        return false;
    }
    return true;
}

quint16 RpcServer::port() const
{
    // Asked of the listener, not the settings, so it is 0 while nothing is listening.
    return m_listener->serverPort();
}

// Meant for after listen(), which decides the scheme and the port shown here.
QString RpcServer::endpointText() const
{
    QUrl url;
    url.setScheme(m_usesTls ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(m_settings.address);
    url.setPort(port());
    url.setPath(m_settings.path);
    return url.toString();
}

// Owns the descriptor until a socket takes it over, so both early returns close it.
void RpcServer::accept(qintptr descriptor)
{
    // Before any byte is read: the address, then the number of connections.
    const QHostAddress peer = plainAddress(peerOf(descriptor));
    // A null address means the peer could not be determined, for example because it has already
    // left.
    if (peer.isNull() || !m_addresses.allows(peer) || m_connections >= m_settings.maxConnections) {
        ::close(int(descriptor));
        return;
    }
    QTcpSocket* socket = nullptr;
    if (m_usesTls) {
        auto* tls = new QSslSocket;
        tls->setSslConfiguration(m_tls);
        socket = tls;
    } else {
        socket = new QTcpSocket;
    }
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
    new Connection(*this, socket, peer);
    // Comes after the Connection is made, so that its handlers and its first deadline already
    // cover the handshake.
    if (m_usesTls)
        static_cast<QSslSocket*>(socket)->startServerEncryption();
}

// Remembers logins that succeeded by the SHA-256 of the whole header, so the password hash need
// not run again for every request. A new login is decoded, split and compared in full, and
// failures are not remembered.
bool RpcServer::credentialsMatch(const QByteArray& authorization)
{
    const QByteArray digest = QCryptographicHash::hash(authorization, QCryptographicHash::Sha256);
    if (m_acceptedLogins.contains(digest))
        return true;
    if (!authorization.startsWith("Basic "))
        return false;
    const auto decoded =
        QByteArray::fromBase64Encoding(authorization.mid(6).trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QByteArray pair = *decoded;
    // The first colon ends the name, and the password may hold more: "user:a:b" is the name "user"
    // with the password "a:b".
    const qsizetype colon = pair.indexOf(':');
    if (colon < 0)
        return false;
    const QByteArray user = pair.left(colon);
    const QByteArray expected = m_settings.username.toUtf8();
    // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
    // both sides.
    const bool userMatches =
        user.size() == expected.size() && CRYPTO_memcmp(user.constData(), expected.constData(), user.size()) == 0;
    // The hash runs for a wrong name too, so that the answer's time does not tell names apart.
    const bool passwordMatches = PasswordHash::verify(pair.mid(colon + 1), m_settings.passwordHash);
    if (!userMatches || !passwordMatches)
        return false;
    // Once 16 logins are remembered, further ones still succeed but pay for the password hash with
    // every request.
    if (m_acceptedLogins.size() < 16)
        m_acceptedLogins.insert(digest);
    return true;
}

// The order of the checks matters: the session id appears only in answers given after the login,
// and the body reaches the service only when every check has passed. Each path calls `respond`
// once, the last one possibly after this method has returned.
void RpcServer::answer(const HttpRequest& request, const QHostAddress& peer,
                       std::function<void(int, QList<QPair<QByteArray, QByteArray>>, QByteArray, QByteArray)> respond)
{
    const QByteArray sessionHeader = "X-Transmission-Session-Id";
    if (!m_hosts.allows(request.header("host")))
        return respond(421, {}, "Unknown Host: add the name to allowedHosts to reach Kelvor by it.\n", "text/plain");
    // The query is cut off before the comparison, and one trailing slash is allowed; anything
    // longer than the set path is a 404.
    QByteArray path = request.target;
    if (const qsizetype query = path.indexOf('?'); query >= 0)
        path.truncate(query);
    const QByteArray rpcPath = m_settings.path.toUtf8();
    if (path != rpcPath && path != rpcPath + '/')
        return respond(404, {}, "Not Found\n", "text/plain");

    if (m_settings.requiresLogin()) {
        // A login that already succeeded goes on working while its address waits out someone
        // else's failures; any other attempt waits first, unchecked.
        const bool known = m_acceptedLogins.contains(
            QCryptographicHash::hash(request.header("authorization"), QCryptographicHash::Sha256));
        // A request without credentials is only asked for them (clients probe that way first).
        const bool anonymous = request.header("authorization").isEmpty();
        const auto wait = known || anonymous ? std::chrono::milliseconds(0) : m_throttle.waitFor(peer);
        // Rounded up to whole seconds, so 1500 ms is announced as 2 and even 1 ms as 1, never as
        // 0.
        if (wait.count() > 0)
            return respond(429, {{"Retry-After", QByteArray::number((wait.count() + 999) / 1000)}},
                           "Too many failed logins: wait before trying again.\n", "text/plain");
        if (!credentialsMatch(request.header("authorization"))) {
            if (!anonymous)
                m_throttle.failed(peer);
            return respond(401, {{"WWW-Authenticate", "Basic realm=\"Kelvor\""}}, "Unauthorized\n", "text/plain");
        }
        m_throttle.succeeded(peer);
    }
    if (request.method != "POST")
        return respond(405, {{"Allow", "POST"}, {sessionHeader, m_sessionID.toLatin1()}}, "Method Not Allowed\n",
                       "text/plain");
    // A client learns the id here: its first POST gets a 409 carrying the id, and it repeats the
    // request with that header. After a restart the old id fails in the same way and the client
    // picks up the new one.
    if (request.header("x-transmission-session-id") != m_sessionID.toLatin1())
        return respond(409, {{sessionHeader, m_sessionID.toLatin1()}},
                       "<h1>409 Conflict</h1><p>Send this session's id with every request, as the header below; "
                       "the id changes when the server restarts.</p><p><code>"
                           + sessionHeader + ": " + m_sessionID.toLatin1() + "</code></p>",
                       "text/html; charset=UTF-8");
    // `respond` and the id are captured by value, since the service may answer after this call's
    // own variables are gone.
    m_service.handle(request.body, [respond, sessionHeader, id = m_sessionID.toLatin1()](const QByteArray& json) {
        // Nothing to say: the request was only notifications of the JSON-RPC form.
        if (json.isEmpty())
            return respond(204, {{sessionHeader, id}}, {}, {});
        respond(200, {{sessionHeader, id}}, json, "application/json; charset=UTF-8");
    });
}
