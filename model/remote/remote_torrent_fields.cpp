/*
 * Turns the JSON of a torrent-get answer into the model's transfer and file values.
 * remoteTorrentObjects makes one object per torrent out of either layout a server may use,
 * remoteTorrentFrom reads such an object as a row of the list, and remoteFilesFrom reads its
 * files. The two field lists name the keys these readers look up, so a key newly read here must
 * also be added there. Nothing is kept between calls. Missing or mistyped values fall back to
 * defaults, while a torrent without a usable hash is dropped.
 */
#include "model/remote/remote_torrent_fields.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A missing key or a value that is not a number reads as 0. JSON numbers pass through a double, so
// whole numbers above 2^53 may be rounded.
qint64 integer(const QJsonObject& object, const char* name)
{
    const double value = object.value(QLatin1String(name)).toDouble();
    // The bound lies just below 2^63, because converting a double that does not fit qint64 is
    // undefined: 1e19 gives 0.
    return std::isfinite(value) && std::abs(value) < 9.2e18 ? qint64(value) : 0;
}

// Accepts lower-case digits only, so the caller must lower the text first.
bool isHexHash(const QString& text)
{
    // 40 hex digits are a SHA-1 hash, 64 a SHA-256 one.
    if (text.size() != 40 && text.size() != 64)
        return false;
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// The protocol's status numbers: 0 stopped, 1 waiting to check, 2 checking, 3 waiting to
// download, 4 downloading, 5 waiting to seed, 6 seeding; error 3 is a local one (1 and 2 are the
// trackers', which leave the transfer running).
TorrentState stateOf(const QJsonObject& object)
{
    // Tested before the status, so a transfer with a local error shows it whatever its status
    // number says.
    if (integer(object, "error") == 3)
        return TorrentState::error;
    switch (integer(object, "status")) {
    case 1:
    case 2: return TorrentState::checking;
    case 3:
    case 5: return TorrentState::queued;
    case 4:
        // Below 1.0 the transfer is still fetching its metadata, as after adding a magnet link. A
        // missing key counts as 1.0 and so reads as downloading.
        return object.value(QLatin1String("metadataPercentComplete")).toDouble(1.0) < 1.0 ? TorrentState::metadata
                                                                                          : TorrentState::downloading;
    case 6: return TorrentState::seeding;
    // Takes 0 and also numbers the protocol may add later.
    default: return TorrentState::paused;
    }
}

} // namespace

const QStringList& remoteListFields()
{
    static const QStringList fields = {"id",
                                       "hashString",
                                       "name",
                                       "status",
                                       "error",
                                       "errorString",
                                       "percentDone",
                                       "rateDownload",
                                       "rateUpload",
                                       "eta",
                                       "totalSize",
                                       "haveValid",
                                       "downloadDir",
                                       "addedDate",
                                       "doneDate",
                                       "uploadRatio",
                                       "uploadedEver",
                                       "downloadedEver",
                                       "peersConnected",
                                       "peersSendingToUs",
                                       "peersGettingFromUs",
                                       "queuePosition",
                                       "metadataPercentComplete",
                                       "downloadLimit",
                                       "downloadLimited",
                                       "uploadLimit",
                                       "uploadLimited",
                                       "seedRatioMode",
                                       "seedRatioLimit",
                                       "secondsSeeding",
                                       "labels"};
    return fields;
}

// "files" gives the names and sizes, "fileStats" the wanted flag and the priority.
const QStringList& remoteFileFields()
{
    static const QStringList fields = {"id", "hashString", "files", "fileStats"};
    return fields;
}

std::optional<TorrentSnapshot> remoteTorrentFrom(const QJsonObject& object)
{
    // Lowered so that one transfer has the same id whichever case the server writes.
    const QString hash = object.value(QLatin1String("hashString")).toString().toLower();
    if (!isHexHash(hash))
        return std::nullopt;
    TorrentSnapshot torrent;
    torrent.id = hash;
    torrent.name = object.value(QLatin1String("name")).toString();
    if (torrent.name.isEmpty())
        torrent.name = hash;
    torrent.state = stateOf(object);
    // Trackers' messages also arrive in errorString; they are left out because the transfer goes
    // on running.
    if (torrent.state == TorrentState::error) {
        const QString reason = object.value(QLatin1String("errorString")).toString();
        torrent.error = reason;
    }
    // Set before completedBytes, which it bounds: std::clamp needs an upper end that is not below
    // 0.
    torrent.totalBytes = std::max<qint64>(0, integer(object, "totalSize"));
    torrent.completedBytes = std::clamp<qint64>(integer(object, "haveValid"), 0, torrent.totalBytes);
    torrent.progress = std::clamp(object.value(QLatin1String("percentDone")).toDouble(), 0.0, 1.0);
    torrent.downloadRate = std::max<qint64>(0, integer(object, "rateDownload"));
    torrent.uploadRate = std::max<qint64>(0, integer(object, "rateUpload"));
    torrent.peers = std::max<qint64>(0, integer(object, "peersConnected"));
    torrent.seeds = std::max<qint64>(0, integer(object, "peersSendingToUs"));
    torrent.uploadPeers = std::max<qint64>(0, integer(object, "peersGettingFromUs"));
    torrent.uploadedBytes = std::max<qint64>(0, integer(object, "uploadedEver"));
    torrent.downloadedBytes = std::max<qint64>(0, integer(object, "downloadedEver"));
    // -1: nothing to measure yet; -2: uploaded without downloading.
    const double ratio = object.value(QLatin1String("uploadRatio")).toDouble();
    // So -2 becomes infinity, -1 becomes 0 and 1.5 stays 1.5.
    torrent.ratio =
        ratio == -2 ? std::numeric_limits<double>::infinity() : (std::isfinite(ratio) ? std::max(0.0, ratio) : 0.0);
    // The protocol has more than one negative value for an unknown time; they all become -1.
    const qint64 eta = integer(object, "eta");
    torrent.etaSeconds = eta >= 0 ? eta : -1;
    torrent.savePath = object.value(QLatin1String("downloadDir")).toString();
    torrent.addedAt = double(std::max<qint64>(0, integer(object, "addedDate")));
    torrent.finishedAt = std::max<qint64>(0, integer(object, "doneDate"));
    torrent.seedingSeconds = std::max<qint64>(0, integer(object, "secondsSeeding"));
    // The protocol's limits are in kB/s of 1000 bytes.
    if (object.value(QLatin1String("downloadLimited")).toBool())
        torrent.downloadLimit = std::max<qint64>(0, integer(object, "downloadLimit")) * 1000;
    // Without the flag the limit keeps its default, whatever number uploadLimit holds. With it,
    // 500 becomes 500000 bytes per second.
    if (object.value(QLatin1String("uploadLimited")).toBool())
        torrent.uploadLimit = std::max<qint64>(0, integer(object, "uploadLimit")) * 1000;
    // The server counts positions from 0 and the model from 1, so position 0 is place 1. Other
    // states keep the default place.
    if (torrent.state == TorrentState::queued)
        torrent.queuePlace = std::max<qint64>(0, integer(object, "queuePosition")) + 1;
    // Mode 1 is a ratio of the transfer's own and mode 2 seeds without a ratio limit. Mode 0,
    // which follows the server's global setting, and unknown numbers leave no goal.
    switch (integer(object, "seedRatioMode")) {
    case 1: {
        const double limit = object.value(QLatin1String("seedRatioLimit")).toDouble();
        // A ratio of 0 or less sets no goal.
        if (std::isfinite(limit) && limit > 0)
            torrent.seedGoal = SeedingGoal{SeedingGoal::Kind::ratio, limit, 0};
        break;
    }
    case 2: torrent.seedGoal = SeedingGoal{}; break;
    default: break;
    }
    for (const QJsonValue& label : object.value(QLatin1String("labels")).toArray()) {
        if (label.isString() && !label.toString().isEmpty())
            torrent.tags.append(label.toString());
    }
    // Sorted so that the same labels sent in another order give an equal list.
    std::sort(torrent.tags.begin(), torrent.tags.end());
    return torrent;
}

QList<TorrentFile> remoteFilesFrom(const QJsonObject& object)
{
    // The two arrays run in parallel: entry n of "fileStats" describes entry n of "files".
    const QJsonArray files = object.value(QLatin1String("files")).toArray();
    const QJsonArray stats = object.value(QLatin1String("fileStats")).toArray();
    QList<TorrentFile> result;
    result.reserve(files.size());
    for (qsizetype index = 0; index < files.size(); ++index) {
        const QJsonObject file = files[index].toObject();
        // When "fileStats" is shorter or missing, the empty object makes the file wanted and of
        // normal priority.
        const QJsonObject stat = index < stats.size() ? stats[index].toObject() : QJsonObject();
        TorrentFile entry;
        // The position in the array is the number by which the protocol addresses a file.
        entry.index = int(index);
        entry.name = file.value(QLatin1String("name")).toString();
        entry.size = std::max<qint64>(0, integer(file, "length"));
        // Both objects carry bytesCompleted, so the file's own count stands in when there is no
        // stat. It is held between 0 and the size set just above.
        entry.completed = std::clamp<qint64>(integer(stat.isEmpty() ? file : stat, "bytesCompleted"), 0, entry.size);
        entry.wanted = stat.value(QLatin1String("wanted")).toBool(true);
        // Only the sign counts: -1 is low, 0 or a missing key normal, 1 high.
        const qint64 priority = integer(stat, "priority");
        entry.priority = priority < 0 ? TorrentFilePriority::low
                                      : (priority > 0 ? TorrentFilePriority::high : TorrentFilePriority::normal);
        result.append(entry);
    }
    return result;
}

QList<QJsonObject> remoteTorrentObjects(const QJsonObject& arguments)
{
    const QJsonArray torrents = arguments.value(QLatin1String("torrents")).toArray();
    QList<QJsonObject> objects;
    // Must come before first(), which needs a list that is not empty.
    if (torrents.isEmpty())
        return objects;
    // The first entry decides the layout for the whole answer: an array there is the table's
    // header row.
    if (!torrents.first().isArray()) {
        objects.reserve(torrents.size());
        for (const QJsonValue& torrent : torrents)
            objects.append(torrent.toObject());
        return objects;
    }
    // For example [["id","name"],[7,"a"]] gives one object with id 7 and name "a". A table with
    // only its header gives an empty list.
    const QJsonArray names = torrents.first().toArray();
    objects.reserve(torrents.size() - 1);
    for (qsizetype row = 1; row < torrents.size(); ++row) {
        const QJsonArray values = torrents[row].toArray();
        QJsonObject object;
        // Stops at the shorter of the two rows: a missing value leaves its key out, to be read as
        // a default, and surplus values are dropped.
        for (qsizetype column = 0; column < names.size() && column < values.size(); ++column)
            object.insert(names[column].toString(), values[column]);
        objects.append(object);
    }
    return objects;
}
