/*
 * Tests whether the configured proxy accepts a plain TCP connection, which is dropped as soon as
 * it is made. follow() decides whether to probe and starts the interval, ask() opens one socket,
 * and its connection, its error or the timeout leads to answered(), which turns the outcome into
 * m_problem. m_socket marks the current probe.
 */
#include "model/store/proxy_reachability.h"

#include "engine/session_settings.h"
#include "model/status_bar_texts.h"

#include <QNetworkProxy>
#include <QTcpSocket>

using kelvor::engine::ProxyKind;

ProxyReachability::ProxyReachability(QObject* parent)
    : QObject(parent)
{
    m_interval.setInterval(kIntervalMs);
    connect(&m_interval, &QTimer::timeout, this, &ProxyReachability::ask);
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(kTimeoutMs);
    connect(&m_timeout, &QTimer::timeout, this, [this] { answered(tr("no answer within %1 seconds").arg(kTimeoutMs / 1000)); });
}

ProxyReachability::~ProxyReachability() = default;

void ProxyReachability::follow(const kelvor::engine::ProxySettings& proxy)
{
    // Only these four fields count as a change; a difference in any other is stored without asking
    // again.
    const bool same = proxy.kind == m_proxy.kind && proxy.host == m_proxy.host && proxy.port == m_proxy.port
        && proxy.only == m_proxy.only;
    m_proxy = proxy;
    if (same)
        return;
    const bool watched = proxy.kind != ProxyKind::none && !proxy.host.empty()
        && (!kelvor::engine::offlineModeFromEnvironment() || kelvor::engine::isLoopbackHost(proxy.host));
    if (!watched) {
        m_interval.stop();
        answered(QString());
        return;
    }
    m_interval.start();
    ask();
}

void ProxyReachability::ask()
{
    if (m_socket)
        m_socket->deleteLater();
    m_socket = new QTcpSocket(this);
    // Straight to the proxy itself, whatever proxy Qt's own requests take.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    // Lets each handler tell its own socket from the current one: a replaced socket is deleted
    // only later and could still report.
    QTcpSocket* socket = m_socket;
    connect(socket, &QTcpSocket::connected, this, [this, socket] {
        if (socket == m_socket)
            answered(QString());
    });
    connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
        if (socket == m_socket)
            answered(socket->errorString());
    });
    m_timeout.start();
    socket->connectToHost(QString::fromStdString(m_proxy.host), quint16(m_proxy.port));
}

void ProxyReachability::answered(const QString& failure)
{
    m_timeout.stop();
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    const QString problem = failure.isEmpty()
        ? QString()
        : proxyUnreachableText(QString::fromStdString(m_proxy.host), m_proxy.port, failure, m_proxy.only);
    // Setting the interval of a running timer restarts it, so the next probe comes 10 s after a
    // success or 3 s after a failure.
    if (m_interval.isActive())
        m_interval.setInterval(problem.isEmpty() ? kIntervalMs : kRetryMs);
    if (problem == m_problem)
        return;
    m_problem = problem;
    emit problemChanged();
}
