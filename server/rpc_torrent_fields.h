#pragma once

#include "model/torrent_snapshot.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QStringList>

// The fields of the protocol's torrent objects that come from a transfer's snapshot, written the
// way the protocol's clients read them (rates in bytes per second, limits in kB/s, dates in Unix
// seconds, status as the protocol's number).
enum class RpcField {
    id,
    hashString,
    name,
    status,
    error,
    errorString,
    percentDone,
    percentComplete,
    rateDownload,
    rateUpload,
    eta,
    sizeWhenDone,
    leftUntilDone,
    totalSize,
    haveValid,
    haveUnchecked,
    desiredAvailable,
    downloadDir,
    addedDate,
    doneDate,
    activityDate,
    startDate,
    uploadRatio,
    uploadedEver,
    downloadedEver,
    corruptEver,
    peersConnected,
    peersSendingToUs,
    peersGettingFromUs,
    webseedsSendingToUs,
    queuePosition,
    isFinished,
    isStalled,
    metadataPercentComplete,
    magnetLink,
    files,
    fileStats,
    fileCount,
    wanted,
    priorities,
    seedRatioLimit,
    seedRatioMode,
    downloadLimit,
    downloadLimited,
    uploadLimit,
    uploadLimited,
    honorsSessionLimits,
    bandwidthPriority,
    recheckProgress,
    labels,
    secondsSeeding,
    secondsDownloading,
    manualAnnounceTime,
    seedIdleLimit,
    seedIdleMode,
    etaIdle,
    // What the torrent file says of itself (none yet for a magnet link without its metadata).
    comment,
    creator,
    dateCreated,
    isPrivate,
    pieceSize,
};

// The known fields among `names`, in their order (unknown names are left out, as the reference
// daemon does).
QList<RpcField> rpcFieldsFrom(const QStringList& names);
QString rpcFieldName(RpcField field);
// Every field above, for a request that names none.
QList<RpcField> allRpcFields();

// The protocol's status number: 0 stopped, 2 checking, 3 waiting to download, 4 downloading,
// 6 seeding.
int rpcStatus(const TorrentSnapshot& torrent);
// What the protocol knows of one transfer beyond its snapshot.
struct RpcTransferExtras {
    int id = 0;
    qint64 activityDate = 0; // last time its state changed, Unix seconds
};
QJsonValue rpcFieldValue(const TorrentSnapshot& torrent, RpcField field, const RpcTransferExtras& extras);
// A magnet link naming the transfer by its hash, with its name.
QString rpcMagnetLink(const TorrentSnapshot& torrent);
