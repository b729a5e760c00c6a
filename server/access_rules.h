#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// Which peer addresses may talk to the endpoint at all: CIDR ranges ("192.168.1.0/24"), single
// addresses, "*" for any. An empty list allows loopback only.
class AddressAllowList {
public:
    // Fails (with the entry) when an entry is neither a range nor an address.
    static std::optional<AddressAllowList> parse(const QStringList& entries, QString* badEntry = nullptr);
    bool allows(const QHostAddress& peer) const;

private:
    bool m_any = false;
    QList<QPair<QHostAddress, int>> m_ranges;
};

// The Host header names the endpoint may be reached by, against DNS rebinding: loopback names and
// IP literals always, any other name only when listed (case-insensitive, "*" for any).
class HostAllowList {
public:
    explicit HostAllowList(const QStringList& names = {});
    bool allows(const QByteArray& hostHeader) const;

private:
    bool m_any = false;
    QStringList m_names;
};

// Failed logins per peer address: each failure makes the address wait longer (doubling from a
// quarter of a second up to a minute) before its next attempt is even checked; a success forgets it.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;

    // How long the address must still wait; zero when it may try now.
    std::chrono::milliseconds waitFor(const QHostAddress& peer, Clock::time_point now = Clock::now()) const;
    void failed(const QHostAddress& peer, Clock::time_point now = Clock::now());
    void succeeded(const QHostAddress& peer);

private:
    struct Record {
        int failures = 0;
        Clock::time_point until;
    };
    QHash<QString, Record> m_records;
};

// The address as one family: an IPv4 address mapped into IPv6 becomes plain IPv4.
QHostAddress plainAddress(const QHostAddress& address);
