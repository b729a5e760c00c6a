/*
 * Maps session keys of the protocol to the network preferences and alternative speeds, in both
 * directions. Reading builds one object from the present values. Writing takes two steps:
 * takeRpcNetworkValue() is called per key and gathers checked values in an RpcNetworkChange or
 * reasons in a list of refusals, and applyRpcNetworkChange() later sets what was gathered. Nothing
 * is set during the first step, so a caller can drop the whole change when any key was refused.
 */
#include "server/rpc_network_session.h"

#include "server/rpc_folder.h"

#include "model/store/alternative_speeds.h"
#include "model/store/network_preferences.h"

#include <cmath>

namespace {

// The protocol's words for the encryption choices, in the order of the preference's.
constexpr std::pair<const char*, const char*> kEncryption[] = {
    {"prefer", "preferred"},
    {"require", "required"},
    {"allowPlain", "tolerated"},
};

// A whole number within [minimum, maximum], or none.
std::optional<int> wholeNumber(const QJsonValue& value, int minimum, int maximum)
{
    // A number sent as a string, such as "80", is refused.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles: 80.0 passes and 80.5 does not. The range is tested before
    // the cast, since a double too large for an int has no defined result there.
    if (number != std::floor(number) || number < minimum || number > maximum)
        return std::nullopt;
    return int(number);
}

} // namespace

// Moves Monday to Saturday up one bit and brings Sunday from bit 6 round to bit 0. Monday to
// Friday is 31 here and becomes 62; Saturday with Sunday is 32 + 64 = 96 and becomes 64 + 1 = 65.
int rpcScheduleDays(int scheduleDays)
{
    return ((scheduleDays & 0x3f) << 1) | ((scheduleDays >> 6) & 1);
}

// The exact reverse for values of seven bits: 62 gives 31 and 65 gives 96. Higher bits are
// dropped.
int scheduleDaysFromRpc(int rpcDays)
{
    return ((rpcDays >> 1) & 0x3f) | ((rpcDays & 1) << 6);
}

QJsonObject rpcNetworkValues(const QVariantMap& network, const AbstractAlternativeSpeeds& speeds)
{
    // Stays "preferred" when the stored preference is absent or none of the table's words. The
    // other values read from `network` fall back to 0 or false when their key is missing.
    QString encryption = QStringLiteral("preferred");
    for (const auto& [preference, word] : kEncryption) {
        if (network.value(QStringLiteral("encryption")).toString() == QLatin1String(preference))
            encryption = QLatin1String(word);
    }
    return {
        {QStringLiteral("peer-port"), network.value(QStringLiteral("port")).toInt()},
        {QStringLiteral("peer-port-random-on-start"), network.value(QStringLiteral("randomPort")).toBool()},
        {QStringLiteral("encryption"), encryption},
        {QStringLiteral("dht-enabled"), network.value(QStringLiteral("dht")).toBool()},
        {QStringLiteral("pex-enabled"), network.value(QStringLiteral("peerExchange")).toBool()},
        {QStringLiteral("lpd-enabled"), network.value(QStringLiteral("localDiscovery")).toBool()},
        // Either way of asking the router counts: the protocol has one switch for both.
        {QStringLiteral("port-forwarding-enabled"),
         network.value(QStringLiteral("upnp")).toBool() || network.value(QStringLiteral("natpmp")).toBool()},
        {QStringLiteral("peer-limit-global"), network.value(QStringLiteral("globalPeers")).toInt()},
        {QStringLiteral("peer-limit-per-torrent"), network.value(QStringLiteral("peersPerTransfer")).toInt()},
        {QStringLiteral("alt-speed-enabled"), speeds.enabled()},
        {QStringLiteral("alt-speed-down"), speeds.downloadKilobytes()},
        {QStringLiteral("alt-speed-up"), speeds.uploadKilobytes()},
        {QStringLiteral("alt-speed-time-enabled"), speeds.scheduled()},
        {QStringLiteral("alt-speed-time-begin"), speeds.fromMinutes()},
        {QStringLiteral("alt-speed-time-end"), speeds.toMinutes()},
        {QStringLiteral("alt-speed-time-day"), rpcScheduleDays(speeds.days())},
    };
}

bool RpcNetworkChange::isEmpty() const
{
    // Tests whether the optionals hold a value, not what it is: a request to switch the
    // alternative speeds off is a change too.
    return network.isEmpty() && !alternative && !alternativeDown && !alternativeUp && !scheduled && !fromMinutes
        && !toMinutes && !days;
}

// Returns true for a key it handles even when the value was refused, so the caller has to look at
// `refused` as well. `change` may by then hold values from other keys and should be applied only
// if nothing was refused.
bool takeRpcNetworkValue(const QString& key, const QJsonValue& value, RpcNetworkChange& change, QStringList& refused)
{
    // A preference by another name: checked by the preferences' own rules.
    const auto preference = [&](const char* name, const QVariant& wanted) {
        QString problem;
        // The value the check gives back is the one kept, not the one the client sent.
        if (const auto kept = NetworkPreferences::checked(QLatin1String(name), wanted, &problem))
            change.network.append({QLatin1String(name), *kept});
        else
            refused << QStringLiteral("%1: %2").arg(key, problem);
    };
    const auto switchOf = [&](auto apply) {
        if (const auto on = remoteFlag(value))
            apply(*on);
        else
            refused << QStringLiteral("%1 must be true or false.").arg(key);
    };
    const auto numberOf = [&](int minimum, int maximum, auto apply) {
        if (const auto number = wholeNumber(value, minimum, maximum))
            apply(*number);
        else
            refused << QStringLiteral("%1 must be a whole number from %2 to %3.").arg(key).arg(minimum).arg(maximum);
    };

    if (key == QLatin1String("peer-port")) {
        numberOf(1, 65535, [&](int port) { preference("port", port); });
    } else if (key == QLatin1String("peer-port-random-on-start")) {
        switchOf([&](bool on) { preference("randomPort", on); });
    } else if (key == QLatin1String("encryption")) {
        // A value that is not a string reads as empty text, matches no word and is refused like an
        // unknown one. "required" is stored as "require".
        const QString word = value.toString();
        bool known = false;
        for (const auto& [kept, spoken] : kEncryption) {
            if (word == QLatin1String(spoken)) {
                preference("encryption", QString::fromLatin1(kept));
                known = true;
            }
        }
        if (!known)
            refused << QStringLiteral("encryption must be \"required\", \"preferred\" or \"tolerated\".");
    } else if (key == QLatin1String("dht-enabled")) {
        switchOf([&](bool on) { preference("dht", on); });
    } else if (key == QLatin1String("pex-enabled")) {
        switchOf([&](bool on) { preference("peerExchange", on); });
    } else if (key == QLatin1String("lpd-enabled")) {
        switchOf([&](bool on) { preference("localDiscovery", on); });
    } else if (key == QLatin1String("port-forwarding-enabled")) {
        // Sets both preferences, while rpcNetworkValues() reports true when either is on. With
        // only "upnp" on, a client that reads true and sends it back switches "natpmp" on too.
        switchOf([&](bool on) {
            preference("upnp", on);
            preference("natpmp", on);
        });
    } else if (key == QLatin1String("peer-limit-global")) {
        numberOf(1, 65535, [&](int peers) { preference("globalPeers", peers); });
    } else if (key == QLatin1String("peer-limit-per-torrent")) {
        // 0 is no limit of its own, as in Preferences.
        numberOf(0, 65535, [&](int peers) { preference("peersPerTransfer", peers); });
    } else if (key == QLatin1String("alt-speed-enabled")) {
        switchOf([&](bool on) { change.alternative = on; });
    } else if (key == QLatin1String("alt-speed-down")) {
        numberOf(0, AlternativeSpeeds::maximumKilobytes, [&](int rate) { change.alternativeDown = rate; });
    } else if (key == QLatin1String("alt-speed-up")) {
        numberOf(0, AlternativeSpeeds::maximumKilobytes, [&](int rate) { change.alternativeUp = rate; });
    } else if (key == QLatin1String("alt-speed-time-enabled")) {
        switchOf([&](bool on) { change.scheduled = on; });
    } else if (key == QLatin1String("alt-speed-time-begin")) {
        // Minutes since midnight, so the last one allowed is 1439, which is 23:59.
        numberOf(0, 24 * 60 - 1, [&](int minutes) { change.fromMinutes = minutes; });
    } else if (key == QLatin1String("alt-speed-time-end")) {
        numberOf(0, 24 * 60 - 1, [&](int minutes) { change.toMinutes = minutes; });
    } else if (key == QLatin1String("alt-speed-time-day")) {
        // Converted here, so `days` already holds the schedule's bits and is applied without
        // another conversion: 65 from the client is kept as 96.
        numberOf(0, 127, [&](int days) { change.days = scheduleDaysFromRpc(days); });
    } else {
        return false;
    }
    return true;
}

void applyRpcNetworkChange(const RpcNetworkChange& change, AbstractNetworkPreferences& network,
                           AbstractAlternativeSpeeds& speeds)
{
    for (const auto& [key, value] : change.network)
        network.setValue(key, value);
    if (change.alternativeDown)
        speeds.setDownloadKilobytes(*change.alternativeDown);
    if (change.alternativeUp)
        speeds.setUploadKilobytes(*change.alternativeUp);
    // The days and hours go in before the schedule is switched on, so that it starts with the new
    // times rather than the old ones.
    if (change.days)
        speeds.setDays(*change.days);
    if (change.fromMinutes)
        speeds.setFromMinutes(*change.fromMinutes);
    if (change.toMinutes)
        speeds.setToMinutes(*change.toMinutes);
    if (change.scheduled)
        speeds.setScheduled(*change.scheduled);
    // Last: a schedule switched on above may itself switch them, and the request's word is final.
    if (change.alternative)
        speeds.setEnabled(*change.alternative);
}
