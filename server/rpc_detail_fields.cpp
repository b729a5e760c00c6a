/*
 * Translates between the names of detail fields in a request and the engine's details document.
 * Requested names become enum values, these decide which kinds of detail the engine has to supply,
 * and rpcDetailFieldValue then shapes each value from the resulting document. The name table ties
 * the steps together, as its index is the enum value.
 */
#include "server/rpc_detail_fields.h"

#include "engine/detail_kinds.h"

#include <QJsonArray>
#include <QUrl>

#include <array>

namespace {

// The order must match RpcDetailField, since indexes are cast to the enum and back; a name out of
// place would answer with another field's value.
constexpr std::array kNames = {"peers", "trackers", "trackerStats", "pieces", "pieceCount", "sequentialDownload"};

// "1.2.3.4:5678", "[::1]:5678": the address and the port apart.
std::pair<QString, int> splitAddress(const QString& text)
{
    // The last colon is the separator because an IPv6 host contains colons itself: "[::1]:5678"
    // splits into "[::1]" and 5678, and the brackets are then removed. Text without a colon gets
    // port 0, as does a port that is not a number.
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {text, 0};
    QString host = text.left(colon);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    return {host, text.mid(colon + 1).toInt()};
}

} // namespace

QList<RpcDetailField> rpcDetailFieldsFrom(const QStringList& names)
{
    QList<RpcDetailField> fields;
    for (const QString& name : names) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            // Names not in the table are skipped and a repeated name is kept once, at its first
            // position.
            if (name == QLatin1String(kNames[i]) && !fields.contains(RpcDetailField(i)))
                fields.append(RpcDetailField(i));
        }
    }
    return fields;
}

QStringList rpcDetailFieldNames()
{
    QStringList names;
    for (const char* name : kNames)
        names << QString::fromLatin1(name);
    return names;
}

QString rpcDetailFieldName(RpcDetailField field)
{
    return QString::fromLatin1(kNames[std::size_t(field)]);
}

unsigned rpcDetailKinds(const QList<RpcDetailField>& fields)
{
    // Fields drawing on the same detail share one bit, so trackers and trackerStats together ask
    // for trackers once. sequentialDownload adds no bit, and asked for alone gives 0.
    DetailKinds kinds = 0;
    for (const RpcDetailField field : fields) {
        if (field == RpcDetailField::peers)
            kinds |= DetailKind::Peers;
        else if (field == RpcDetailField::trackers || field == RpcDetailField::trackerStats)
            kinds |= DetailKind::Trackers;
        else if (field == RpcDetailField::pieces || field == RpcDetailField::pieceCount)
            kinds |= DetailKind::Pieces;
    }
    return kinds;
}

QJsonValue rpcDetailFieldValue(const QJsonObject& details, RpcDetailField field, qint64 now)
{
    switch (field) {
    case RpcDetailField::peers: {
        QJsonArray peers;
        // A missing list reads as an empty array, so the answer is [] rather than an error.
        for (const QJsonValue& value : details.value(QLatin1String("peers")).toArray()) {
            const QJsonObject peer = value.toObject();
            const auto [address, port] = splitAddress(peer.value(QLatin1String("address")).toString());
            const QJsonArray flags = peer.value(QLatin1String("flags")).toArray();
            // Inserting an undefined value into a QJsonObject leaves the key out, so a peer
            // without "client" has no clientName. The rates swap viewpoint: what the engine
            // downloads is the rate to the client.
            peers.append(QJsonObject{
                {QStringLiteral("address"), address},
                {QStringLiteral("port"), port},
                {QStringLiteral("clientName"), peer.value(QLatin1String("client"))},
                {QStringLiteral("progress"), peer.value(QLatin1String("progress"))},
                {QStringLiteral("rateToClient"), peer.value(QLatin1String("downloadRate"))},
                {QStringLiteral("rateToPeer"), peer.value(QLatin1String("uploadRate"))},
                {QStringLiteral("isEncrypted"), flags.contains(QStringLiteral("encrypted"))},
                {QStringLiteral("isIncoming"), flags.contains(QStringLiteral("incoming"))},
                {QStringLiteral("isUTP"), peer.value(QLatin1String("kind")).toString() == QStringLiteral("µTP")},
                {QStringLiteral("flagStr"), QString()},
            });
        }
        return peers;
    }
    case RpcDetailField::trackers:
    case RpcDetailField::trackerStats: {
        QJsonArray trackers;
        // Ids are positions in the engine's list, counted from 0 in each answer. Both tracker
        // fields use this loop, so their ids agree for the same document, but they shift when the
        // list's order changes.
        int id = 0;
        for (const QJsonValue& value : details.value(QLatin1String("trackers")).toArray()) {
            const QJsonObject tracker = value.toObject();
            const QString url = tracker.value(QLatin1String("url")).toString();
            QJsonObject entry{{QStringLiteral("id"), id++},
                              {QStringLiteral("announce"), url},
                              {QStringLiteral("scrape"), QString()},
                              {QStringLiteral("tier"), tracker.value(QLatin1String("tier"))}};
            if (field == RpcDetailField::trackerStats) {
                const QString status = tracker.value(QLatin1String("status")).toString();
                entry.insert(QStringLiteral("host"), QUrl(url).host());
                entry.insert(QStringLiteral("seederCount"), tracker.value(QLatin1String("seeds")));
                entry.insert(QStringLiteral("leecherCount"), tracker.value(QLatin1String("peers")));
                entry.insert(QStringLiteral("lastAnnounceResult"), tracker.value(QLatin1String("message")));
                // The status word drives three values: "working" means announced and succeeded,
                // "error" announced but failed, and "updating" sets neither flag, only the
                // announce state.
                entry.insert(QStringLiteral("lastAnnounceSucceeded"), status == QLatin1String("working"));
                entry.insert(QStringLiteral("hasAnnounced"),
                             status == QLatin1String("working") || status == QLatin1String("error"));
                // Turns the engine's remaining seconds into a point in time: with now at 1000 and
                // 300 left it is 1300. A missing figure counts as 0 and gives now.
                entry.insert(QStringLiteral("nextAnnounceTime"),
                             now + tracker.value(QLatin1String("nextAnnounceIn")).toInteger());
                // 1: waiting for its time, 3: announcing now (the protocol's announce states).
                entry.insert(QStringLiteral("announceState"), status == QLatin1String("updating") ? 3 : 1);
                entry.insert(QStringLiteral("isBackup"), false);
            }
            trackers.append(entry);
        }
        return trackers;
    }
    case RpcDetailField::pieces: {
        // The engine sends the bitfield as hex and the answer carries the same bytes in base64:
        // "ff80" becomes "/4A=".
        const QByteArray have =
            details.value(QLatin1String("pieces")).toObject().value(QLatin1String("have")).toString().toLatin1();
        return QString::fromLatin1(QByteArray::fromHex(have).toBase64());
    }
    case RpcDetailField::pieceCount:
        // Undefined when the document has no piece count, unlike the flag below, which falls back
        // to false.
        return details.value(QLatin1String("pieces")).toObject().value(QLatin1String("count"));
    case RpcDetailField::sequentialDownload: return details.value(QLatin1String("downloadInOrder")).toBool();
    }
    // Reached only with a value outside the enum, as each enumerator returns above.
    return QJsonValue();
}
