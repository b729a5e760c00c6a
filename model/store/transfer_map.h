#pragma once

#include "model/torrent_snapshot.h"

#include <QVariantMap>

// One transfer as the views get it in a map (TransferStore's transfer() and selectedTorrent): one
// key per TorrentSnapshot field, named as the field except `torrentID` (QML reserves `id`) and
// `transferState` (the state's raw text; Item already has a `state`). `files` is a list of maps
// {index, name, size, completed, wanted}; `error` is empty when there is none. Four derived keys
// follow the fields: isRunning, statusText, activityText and seedGoalKey.
QVariantMap transferMap(const TorrentSnapshot& torrent);
// transferMap without "files": a list of every file as maps costs tens of milliseconds at 100,000
// files, and views that only show a transfer's facts read it on every poll.
QVariantMap transferMapWithoutFiles(const TorrentSnapshot& torrent);
