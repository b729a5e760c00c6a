#pragma once

#include "model/remote/remote_endpoint.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>

#include <functional>

class CertificatePins;
class QNetworkReply;

// How one call of the remote protocol ended.
struct RpcReply {
    enum class Kind {
        success,
        failed, // the server answered with an error of the protocol: `text` is its reason
        unreachable, // no answer (refused, dropped, timed out, a server error): worth another try
        loginRefused, // 401: the user name or password is wrong (or missing)
        certificateRefused, // the server's certificate is not the one trusted before
        rejected, // another refusal a retry will not mend (wrong path, address not allowed)
    };
    Kind kind = Kind::unreachable;
    QString text; // for every kind but success: a sentence for the user
    QJsonObject arguments;

    bool ok() const { return kind == Kind::success; }
};

// Calls of the remote protocol (method, arguments, tag over HTTP POST) on the caller's event loop,
// never blocking it: the session-id handshake (a 409 names the id; the call is sent once more),
// HTTP Basic login sent with every call, and TLS whose certificate is trusted on first use.
class RpcTransport : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const RpcReply&)>;

    // `pins` (may be null: kept in memory only) must outlive the transport.
    RpcTransport(RemoteEndpoint endpoint, CertificatePins* pins, QObject* parent = nullptr);
    ~RpcTransport() override;

    void call(const QString& method, const QJsonObject& arguments, Done done);
    // A new login (after the server refused the old one).
    void setCredentials(const QString& user, const QString& password);
    const RemoteEndpoint& endpoint() const { return m_endpoint; }
    // How long a call may take from its first to its last byte.
    void setCallTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    static constexpr qint64 kMaxReplyBytes = 64 * 1024 * 1024;

signals:
    // The first certificate this server showed was kept; `fingerprint` as fingerprintText writes it.
    void certificateTrusted(const QString& fingerprint);

private:
    void send(const QByteArray& body, Done done, bool handshakeDone);
    // Why the certificate of `reply` is refused, or empty when it is trusted (kept on first use).
    QString judgeCertificate(QNetworkReply* reply);
    RpcReply replyOf(QNetworkReply* reply, const QString& refusal) const;

    RemoteEndpoint m_endpoint;
    CertificatePins* m_pins;
    QHash<QString, QByteArray> m_memoryPins;
    QNetworkAccessManager m_network;
    QByteArray m_sessionID;
    int m_timeoutMs = 30000;
    int m_tag = 0;
};
