#pragma once

#include "server/access_rules.h"
#include "server/http_request.h"
#include "server/serve_settings.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>

#include <memory>

class RpcService;
class QTcpSocket;

// The HTTP side of the endpoint: accepts connections (refusing addresses outside the allow list
// and connections beyond the limit before reading a byte), optionally speaks TLS, reads bounded
// requests, and checks in this order: Host, path, method, login (with its growing delay), the
// session-id handshake. Only then is a body handed to the service. Main thread only.
class RpcServer : public QObject {
    Q_OBJECT
public:
    RpcServer(ServeSettings settings, RpcService& service, QObject* parent = nullptr);
    ~RpcServer() override;

    // Starts listening; false with the reason (a sentence) when the settings or the address do
    // not allow it.
    bool listen(QString* failure);
    quint16 port() const;
    const QString& sessionID() const { return m_sessionID; }
    QString endpointText() const;
    int connectionCount() const { return m_connections; }

private:
    class Listener;
    class Connection;
    friend class Connection;

    void accept(qintptr descriptor);
    // A complete request: the checks, then the service. `respond` sends the answer.
    void answer(const HttpRequest& request, const QHostAddress& peer,
                std::function<void(int status, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body,
                                   QByteArray contentType)>
                    respond);
    bool credentialsMatch(const QByteArray& authorization);

    ServeSettings m_settings;
    RpcService& m_service;
    std::unique_ptr<Listener> m_listener;
    AddressAllowList m_addresses;
    HostAllowList m_hosts;
    LoginThrottle m_throttle;
    QSslConfiguration m_tls;
    bool m_usesTls = false;
    QString m_sessionID;
    // Digests of Authorization values already checked against the slow hash, so that a client
    // polling every second pays for the hash once.
    QSet<QByteArray> m_acceptedLogins;
    int m_connections = 0;
};
