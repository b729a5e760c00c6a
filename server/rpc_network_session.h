#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class AbstractAlternativeSpeeds;
class AbstractNetworkPreferences;

// session-get and session-set's network keys (port, encryption, discovery, port forwarding, peer
// limits) and alternative speeds with their schedule, over the same preferences the window's
// Preferences change: a change made here is written and applied as one made there.

// The protocol's days (bit 0 Sunday … bit 6 Saturday) from the schedule's (bit 0 Monday … bit 6
// Sunday), and back.
int rpcScheduleDays(int scheduleDays);
int scheduleDaysFromRpc(int rpcDays);

QJsonObject rpcNetworkValues(const QVariantMap& network, const AbstractAlternativeSpeeds& speeds);

// What one session-set asks of these preferences, every value checked before any is kept.
struct RpcNetworkChange {
    QList<QPair<QString, QVariant>> network; // preference key → value
    std::optional<bool> alternative;
    std::optional<int> alternativeDown;
    std::optional<int> alternativeUp;
    std::optional<bool> scheduled;
    std::optional<int> fromMinutes;
    std::optional<int> toMinutes;
    std::optional<int> days; // the schedule's bits
    bool isEmpty() const;
};
// True when `key` is one of these keys; then its value is either taken into `change` or refused
// with a reason in `refused`.
bool takeRpcNetworkValue(const QString& key, const QJsonValue& value, RpcNetworkChange& change, QStringList& refused);
void applyRpcNetworkChange(const RpcNetworkChange& change, AbstractNetworkPreferences& network,
                           AbstractAlternativeSpeeds& speeds);
