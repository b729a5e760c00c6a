/*
 * Posts each call as JSON and turns whatever comes back into one RpcReply for its callback. call()
 * builds the body and send() posts it; a 409 that names a session id makes send() post the same
 * body again, and later calls reuse that id. During the TLS handshake judgeCertificate compares
 * the server's certificate with the kept one, and its verdict reaches replyOf through a string the
 * reply's handlers share. Endpoint, session id and tag are plain members without a lock, so calls
 * belong on the object's own thread.
 */
#include "model/remote/rpc_transport.h"

#include "model/remote/certificate_pins.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <memory>

namespace {

const QByteArray kSessionHeader = QByteArrayLiteral("X-Transmission-Session-Id");

} // namespace

// Redirects are not followed: a 302 ends as a rejected reply, and the login goes only to the
// configured address.
RpcTransport::RpcTransport(RemoteEndpoint endpoint, CertificatePins* pins, QObject* parent)
    : QObject(parent)
    , m_endpoint(std::move(endpoint))
    , m_pins(pins)
{
    // Credentials go with each request; Qt's own cache would resend a refused one.
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

// The replies are children of m_network, which is destroyed after this body. A signal from one of
// them would then run a handler on a partly destroyed transport.
RpcTransport::~RpcTransport()
{
    // Calls still under way end without an answer: their callbacks belong to an owner that is going.
    for (QNetworkReply* reply : m_network.findChildren<QNetworkReply*>())
        disconnect(reply, nullptr, this, nullptr);
}

void RpcTransport::setCredentials(const QString& user, const QString& password)
{
    // Requests already posted keep the old login, but a resend after a 409 takes the new one.
    m_endpoint.user = user;
    m_endpoint.password = password;
}

void RpcTransport::call(const QString& method, const QJsonObject& arguments, Done done)
{
    // The tag only numbers the calls. Answers are matched by their QNetworkReply, whose handler
    // holds the callback.
    const QJsonObject request{
        {QStringLiteral("method"), method}, {QStringLiteral("arguments"), arguments}, {QStringLiteral("tag"), ++m_tag}};
    send(QJsonDocument(request).toJson(QJsonDocument::Compact), std::move(done), false);
}

void RpcTransport::send(const QByteArray& body, Done done, bool handshakeDone)
{
    QNetworkRequest request(m_endpoint.url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    // When this expires the reply is aborted, and replyOf sees a cancelled or timed-out operation.
    request.setTransferTimeout(m_timeoutMs);
    // Empty until the first 409, so the first call goes without the header.
    if (!m_sessionID.isEmpty())
        request.setRawHeader(kSessionHeader, m_sessionID);
    if (!m_endpoint.user.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (m_endpoint.user + QLatin1Char(':') + m_endpoint.password).toUtf8().toBase64());
    QNetworkReply* reply = m_network.post(request, body);
    // Shared by the handlers below, which run after send() has returned.
    auto refusal = std::make_shared<QString>();
    // Errors are ignored only for a certificate judged good; left alone, they make Qt fail the
    // handshake.
    connect(reply, &QNetworkReply::sslErrors, this, [this, reply, refusal](const QList<QSslError>& errors) {
        *refusal = judgeCertificate(reply);
        if (refusal->isEmpty())
            reply->ignoreSslErrors(errors);
    });
    // Also for a certificate the system trusts: the kept one must match before a byte is sent.
    connect(reply, &QNetworkReply::encrypted, this, [this, reply, refusal] {
        *refusal = judgeCertificate(reply);
        // After ignored errors this is the second judgement, and it matches the digest the first
        // one kept. Aborting still emits finished, which reports the refusal.
        if (!refusal->isEmpty())
            reply->abort();
    });
    // The body is buffered until readAll, so this cap bounds the memory one answer can take.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxReplyBytes)
            reply->abort();
    });
    // Runs after success, error and abort alike, so each call gets its answer here. The body is
    // captured for the resend.
    connect(reply, &QNetworkReply::finished, this, [this, reply, refusal, body, done = std::move(done), handshakeDone] {
        // The reply is still emitting its signal, so it must not be deleted at once.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 409 && refusal->isEmpty()) {
            const QByteArray id = reply->rawHeader(kSessionHeader);
            // One resend at most: a second 409, or one without an id, goes on to replyOf and ends
            // as rejected, so a server that keeps changing its id cannot cause a loop.
            if (!handshakeDone && !id.isEmpty()) {
                m_sessionID = id;
                send(body, done, true);
                return;
            }
        }
        done(replyOf(reply, *refusal));
    });
}

QString RpcTransport::judgeCertificate(QNetworkReply* reply)
{
    const QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
    if (certificate.isNull())
        return tr("The server at %1 showed no certificate.").arg(m_endpoint.hostText());
    const QByteArray digest = certificateDigest(certificate);
    const QString key = m_endpoint.pinKey();
    // Without a store the pins last only as long as this object. An empty optional means that no
    // certificate was kept for this key yet.
    const std::optional<QByteArray> kept = m_pins
        ? m_pins->pinned(key)
        : (m_memoryPins.contains(key) ? std::optional<QByteArray>(m_memoryPins.value(key)) : std::nullopt);
    // First use: the digest is kept before the signal goes out, so later judgements compare
    // against it.
    if (!kept) {
        if (m_pins)
            m_pins->pin(key, digest);
        else
            m_memoryPins.insert(key, digest);
        emit certificateTrusted(fingerprintText(digest));
        return {};
    }
    if (*kept == digest)
        return {};
    return tr("The certificate of %1 has changed, so Kelvor did not connect: it is now %2, but %3 was trusted "
              "before. If the server's certificate was replaced on purpose, forget the old one and connect again.")
        .arg(m_endpoint.hostText(), fingerprintText(digest), fingerprintText(*kept));
}

// The order of the tests matters. A refused certificate also leaves status 0, and tested later it
// would pass for an unreachable server, which is worth a retry.
RpcReply RpcTransport::replyOf(QNetworkReply* reply, const QString& refusal) const
{
    RpcReply result;
    const QString host = m_endpoint.hostText();
    if (!refusal.isEmpty()) {
        result.kind = RpcReply::Kind::certificateRefused;
        result.text = refusal;
        return result;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested before the network error, because Qt reports a 401 as an error too.
    if (status == 401) {
        result.kind = RpcReply::Kind::loginRefused;
        result.text = m_endpoint.user.isEmpty()
            ? tr("The server at %1 asks for a user name and password.").arg(host)
            : tr("The server at %1 refused the user name or password of %2.").arg(host, m_endpoint.user);
        return result;
    }
    // Status 0 means no HTTP answer came. A cancelled reply may already have status 200 with half
    // a body, so the error is checked as well.
    if (status == 0 || reply->error() == QNetworkReply::OperationCanceledError
        || reply->error() == QNetworkReply::TimeoutError) {
        result.kind = RpcReply::Kind::unreachable;
        result.text =
            reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError
            ? tr("%1 did not answer in time.").arg(host)
            : tr("Couldn’t reach %1: %2").arg(host, reply->errorString());
        return result;
    }
    // So 503 and 429 count as unreachable, 404 as rejected.
    if (status != 200) {
        // A busy or failing server may recover; a wrong path or an address it refuses will not.
        result.kind = status >= 500 || status == 429 ? RpcReply::Kind::unreachable : RpcReply::Kind::rejected;
        result.text = tr("The server at %1 answered “%2 %3”.")
                          .arg(host, QString::number(status),
                               reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        return result;
    }
    const QByteArray body = reply->readAll();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Text that does not parse gives a null document, so an HTML page sent with status 200 ends
    // here too.
    if (!document.isObject() || !document.object().value(QStringLiteral("result")).isString()) {
        result.kind = RpcReply::Kind::rejected;
        result.text =
            tr("The server at %1 does not speak the Transmission protocol at %2.").arg(host, m_endpoint.url.path());
        return result;
    }
    const QJsonObject object = document.object();
    const QString answer = object.value(QStringLiteral("result")).toString();
    result.arguments = object.value(QStringLiteral("arguments")).toObject();
    // The protocol reports its own errors with status 200: any other text in "result" is the
    // reason, passed on as it stands.
    if (answer == QLatin1String("success")) {
        result.kind = RpcReply::Kind::success;
        return result;
    }
    result.kind = RpcReply::Kind::failed;
    result.text = answer.isEmpty() ? tr("The server at %1 refused the request.").arg(host) : answer;
    return result;
}
