/*
 * Turns a transfer's snapshot into the JSON values that the protocol's clients ask for by name.
 * Requested names are looked up in a hash built once from a name table, giving enumeration values,
 * and rpcFieldValue then works out one value for each call. The table, the enumeration and the
 * casts between them depend on both lists having the same order. Sizes, status and the magnet link
 * have helpers of their own, so that related fields agree with each other. Apart from the name
 * hash nothing is kept between calls, so each value reflects just the snapshot and extras passed
 * in.
 */
#include "server/rpc_torrent_fields.h"

#include "server/rpc_labels.h"

#include <QHash>
#include <QJsonObject>
#include <QUrl>

#include <array>

namespace {

// In the order of the enumeration.
constexpr std::array kNames = {
    "id",
    "hashString",
    "name",
    "status",
    "error",
    "errorString",
    "percentDone",
    "percentComplete",
    "rateDownload",
    "rateUpload",
    "eta",
    "sizeWhenDone",
    "leftUntilDone",
    "totalSize",
    "haveValid",
    "haveUnchecked",
    "desiredAvailable",
    "downloadDir",
    "addedDate",
    "doneDate",
    "activityDate",
    "startDate",
    "uploadRatio",
    "uploadedEver",
    "downloadedEver",
    "corruptEver",
    "peersConnected",
    "peersSendingToUs",
    "peersGettingFromUs",
    "webseedsSendingToUs",
    "queuePosition",
    "isFinished",
    "isStalled",
    "metadataPercentComplete",
    "magnetLink",
    "files",
    "fileStats",
    "file-count",
    "wanted",
    "priorities",
    "seedRatioLimit",
    "seedRatioMode",
    "downloadLimit",
    "downloadLimited",
    "uploadLimit",
    "uploadLimited",
    "honorsSessionLimits",
    "bandwidthPriority",
    "recheckProgress",
    "labels",
    "secondsSeeding",
    "secondsDownloading",
    "manualAnnounceTime",
    "seedIdleLimit",
    "seedIdleMode",
    "etaIdle",
    "comment",
    "creator",
    "dateCreated",
    "isPrivate",
    "pieceSize",
};
// Catches a name or enumerator added on one side only, provided pieceSize stays last. It compares
// counts, not order: two swapped names would still compile and answer with each other's values.
static_assert(kNames.size() == std::size_t(RpcField::pieceSize) + 1);

const QHash<QString, RpcField>& fieldsByName()
{
    // Built on the first call and shared afterwards; C++ guarantees that a local static is
    // initialised once even if threads race to it.
    static const QHash<QString, RpcField> byName = [] {
        QHash<QString, RpcField> map;
        for (std::size_t i = 0; i < kNames.size(); ++i)
            map.insert(QString::fromLatin1(kNames[i]), RpcField(i));
        return map;
    }();
    return byName;
}

// Byte counts behind percentDone, sizeWhenDone, leftUntilDone and desiredAvailable, kept together
// so that those fields are consistent.
struct Sizes {
    qint64 wanted = 0;
    qint64 left = 0;
};

Sizes sizesOf(const TorrentSnapshot& torrent)
{
    // What is left comes from the transfer's own counts, which every poll brings up to date; the
    // files' progress is sent again only for a transfer on screen, so it may be long out of date.
    const qint64 left = std::max<qint64>(0, torrent.totalBytes - torrent.completedBytes);
    // Without a file list, as may be the case before the metadata is known, the whole transfer
    // counts as wanted.
    if (torrent.files.isEmpty())
        return {torrent.totalBytes, left};
    Sizes sizes;
    for (const TorrentFile& file : torrent.files) {
        if (file.wanted)
            sizes.wanted += file.size;
    }
    // The amount left covers the whole transfer, so it is capped at the wanted size. With 70 bytes
    // left and 40 wanted, this gives 40 and percentDone comes out as 0 rather than negative.
    sizes.left = std::min(left, sizes.wanted);
    return sizes;
}

// Rounds up, so that a small limit does not read as 0: 1 gives 1, 1000 gives 1, 1001 gives 2, and
// 0 stays 0.
qint64 kilobytes(qint64 bytesPerSecond)
{
    return (bytesPerSecond + 999) / 1000;
}

} // namespace

// Keeps the first mention of a name and drops repeats: "name", "bogus", "id", "name" gives name,
// id. The result is empty if no name is known.
QList<RpcField> rpcFieldsFrom(const QStringList& names)
{
    QList<RpcField> fields;
    fields.reserve(names.size());
    for (const QString& name : names) {
        const auto found = fieldsByName().constFind(name);
        if (found != fieldsByName().cend() && !fields.contains(*found))
            fields.append(*found);
    }
    return fields;
}

// Indexes the table directly, so the value must be one of the enumerators.
QString rpcFieldName(RpcField field)
{
    return QString::fromLatin1(kNames[std::size_t(field)]);
}

QList<RpcField> allRpcFields()
{
    QList<RpcField> fields;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        fields.append(RpcField(i));
    return fields;
}

// Several states share a number. A failed transfer reads as stopped and is told apart by the error
// fields; one still fetching metadata reads as downloading and is told apart by
// metadataPercentComplete.
int rpcStatus(const TorrentSnapshot& torrent)
{
    switch (torrent.state) {
    case TorrentState::paused:
    case TorrentState::error: return 0;
    case TorrentState::checking: return 2;
    case TorrentState::queued: return 3;
    case TorrentState::downloading:
    case TorrentState::metadata: return 4;
    case TorrentState::seeding: return 6;
    }
    return 0;
}

QString rpcMagnetLink(const TorrentSnapshot& torrent)
{
    // An id of 64 hex digits is a SHA-256 hash, which magnet links carry as a multihash: 12 names
    // the hash function and 20 is its length, 32 bytes, in hex. Other ids take the older btih
    // form.
    const QString topic = torrent.id.size() == 64 ? QStringLiteral("urn:btmh:1220") + torrent.id
                                                  : QStringLiteral("urn:btih:") + torrent.id;
    // The name is percent-encoded so that a character such as & cannot end the parameter early:
    // "a&b" becomes "a%26b".
    return QStringLiteral("magnet:?xt=") + topic + QStringLiteral("&dn=")
        + QString::fromLatin1(QUrl::toPercentEncoding(torrent.name));
}

QJsonValue rpcFieldValue(const TorrentSnapshot& t, RpcField field, const RpcTransferExtras& extras)
{
    switch (field) {
    case RpcField::id: return extras.id;
    case RpcField::hashString: return t.id;
    case RpcField::name: return t.name;
    case RpcField::status: return rpcStatus(t);
    case RpcField::error:
        // 3: a local error (the only kind the engine reports per transfer).
        return t.error ? 3 : 0;
    case RpcField::errorString: return t.error.value_or(QString());
    // Measured against the wanted files, unlike percentComplete, which uses the whole transfer.
    // With 40 bytes wanted and 10 left this is 0.75; with nothing wanted it falls back to the
    // snapshot's own progress, avoiding a division by zero.
    case RpcField::percentDone: {
        const Sizes sizes = sizesOf(t);
        return sizes.wanted > 0 ? double(sizes.wanted - sizes.left) / double(sizes.wanted) : t.progress;
    }
    case RpcField::percentComplete:
        return t.totalBytes > 0 ? double(t.completedBytes) / double(t.totalBytes) : t.progress;
    case RpcField::rateDownload: return t.downloadRate;
    case RpcField::rateUpload: return t.uploadRate;
    // Any negative estimate is written as -1.
    case RpcField::eta: return t.etaSeconds >= 0 ? t.etaSeconds : -1;
    case RpcField::sizeWhenDone: return sizesOf(t).wanted;
    case RpcField::leftUntilDone: return sizesOf(t).left;
    case RpcField::totalSize: return t.totalBytes;
    case RpcField::haveValid: return t.completedBytes;
    // These fields are answered with a constant 0, whatever the snapshot holds, so a client that
    // asks for them still gets a number.
    case RpcField::haveUnchecked:
    case RpcField::corruptEver:
    case RpcField::webseedsSendingToUs:
    case RpcField::doneDate:
    case RpcField::manualAnnounceTime:
    case RpcField::bandwidthPriority:
    case RpcField::secondsDownloading:
    case RpcField::seedIdleLimit:
    case RpcField::seedIdleMode: return 0;
    // The same figure as leftUntilDone; it is not worked out from what the peers have.
    case RpcField::desiredAvailable: return sizesOf(t).left;
    case RpcField::downloadDir: return t.savePath;
    case RpcField::addedDate:
    case RpcField::startDate: return qint64(t.addedAt);
    case RpcField::activityDate: return extras.activityDate;
    // The -1 is given only while both byte counts are zero; once anything has been sent or
    // received, the snapshot's ratio is used.
    case RpcField::uploadRatio:
        // -1: no ratio yet (nothing downloaded), as the protocol writes it.
        return t.downloadedBytes > 0 || t.uploadedBytes > 0 ? t.ratio : -1.0;
    case RpcField::uploadedEver: return t.uploadedBytes;
    case RpcField::downloadedEver: return t.downloadedBytes;
    case RpcField::peersConnected: return t.peers;
    case RpcField::peersSendingToUs: return t.state == TorrentState::downloading ? t.seeds : 0;
    case RpcField::peersGettingFromUs: return t.uploadPeers;
    case RpcField::queuePosition: return t.queuePlace;
    case RpcField::isFinished: return t.seedGoalMet.has_value();
    // Only a downloading transfer can count as stalled; a seeding one with no traffic does not.
    case RpcField::isStalled: return t.state == TorrentState::downloading && t.downloadRate == 0;
    case RpcField::metadataPercentComplete: return t.state == TorrentState::metadata ? 0.0 : 1.0;
    case RpcField::magnetLink: return rpcMagnetLink(t);
    // This array, fileStats, wanted and priorities all follow the order of t.files, so one index
    // means the same file in each.
    case RpcField::files: {
        QJsonArray files;
        for (const TorrentFile& file : t.files)
            files.append(QJsonObject{{QStringLiteral("name"), file.name},
                                     {QStringLiteral("length"), file.size},
                                     {QStringLiteral("bytesCompleted"), file.completed}});
        return files;
    }
    case RpcField::fileStats: {
        QJsonArray stats;
        for (const TorrentFile& file : t.files)
            stats.append(QJsonObject{{QStringLiteral("bytesCompleted"), file.completed},
                                     {QStringLiteral("wanted"), file.wanted},
                                     {QStringLiteral("priority"), 0}});
        return stats;
    }
    case RpcField::fileCount: return t.files.size();
    // Written as 1 or 0 here, whereas fileStats gives the same choice as true or false.
    case RpcField::wanted: {
        QJsonArray wanted;
        for (const TorrentFile& file : t.files)
            wanted.append(file.wanted ? 1 : 0);
        return wanted;
    }
    case RpcField::priorities: {
        QJsonArray priorities;
        for (qsizetype i = 0; i < t.files.size(); ++i)
            priorities.append(0);
        return priorities;
    }
    // Read together with seedRatioMode: an own ratio of 2 gives limit 2 and mode 1, another kind
    // of goal gives 0 and mode 2, and no goal gives 0 and mode 0.
    case RpcField::seedRatioLimit:
        return t.seedGoal && t.seedGoal->kind == SeedingGoal::Kind::ratio ? t.seedGoal->ratio : 0.0;
    case RpcField::seedRatioMode:
        // 0: the session's goal, 1: its own ratio, 2: no ratio limit.
        if (!t.seedGoal)
            return 0;
        return t.seedGoal->kind == SeedingGoal::Kind::ratio ? 1 : 2;
    case RpcField::downloadLimit: return kilobytes(t.downloadLimit);
    case RpcField::downloadLimited: return t.downloadLimit > 0;
    case RpcField::uploadLimit: return kilobytes(t.uploadLimit);
    case RpcField::uploadLimited: return t.uploadLimit > 0;
    case RpcField::honorsSessionLimits: return true;
    // The progress is reported here only during a check, since in other states it does not
    // describe one.
    case RpcField::recheckProgress: return t.state == TorrentState::checking ? t.progress : 0.0;
    case RpcField::labels: return QJsonArray::fromStringList(rpcLabels(t));
    case RpcField::secondsSeeding: return t.seedingSeconds;
    case RpcField::etaIdle: return -1;
    // The torrent's own details may be absent, so this and the next four fields test for them and
    // fall back to an empty string, 0 or false.
    case RpcField::comment: return t.about ? t.about->comment : QString();
    case RpcField::creator: return t.about ? t.about->creator : QString();
    case RpcField::dateCreated: return t.about ? t.about->createdAt : 0;
    case RpcField::isPrivate: return t.about && t.about->isPrivate;
    case RpcField::pieceSize: return t.about ? t.about->pieceSize : 0;
    }
    // Reached only by a value outside the enumeration, which gives a JSON null.
    return QJsonValue();
}
