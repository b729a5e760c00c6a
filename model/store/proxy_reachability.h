#pragma once

#include "engine/network_settings.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QTcpSocket;

// Whether the proxy in the network settings answers: libtorrent says nothing when it cannot reach
// it (peers and trackers just stay silent), so it is asked directly, now and then, with a plain
// TCP connection to its port. Never beyond loopback in offline mode, where the engine uses only a
// proxy on this machine.
class ProxyReachability : public QObject {
    Q_OBJECT
public:
    explicit ProxyReachability(QObject* parent = nullptr);
    ~ProxyReachability() override;

    // The proxy to watch (none: nothing is watched); asked at once when it changed.
    void follow(const kelvor::engine::ProxySettings& proxy);
    // Empty while it answers (or none is set), else the status bar's sentence.
    QString problem() const { return m_problem; }
    // How often it is asked while it answers, and (so that its return is seen soon) while not.
    static constexpr int kIntervalMs = 10'000;
    static constexpr int kRetryMs = 3'000;
    static constexpr int kTimeoutMs = 5'000;

signals:
    void problemChanged();

private:
    void ask();
    void answered(const QString& failure);

    kelvor::engine::ProxySettings m_proxy;
    QTimer m_interval;
    QTimer m_timeout;
    QTcpSocket* m_socket = nullptr;
    QString m_problem;
};
