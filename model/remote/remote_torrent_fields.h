#pragma once

#include "model/torrent_snapshot.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <optional>

// The protocol's torrent objects read into the model's transfer values, so that a remote library
// is shown and filtered exactly as the local one.

// The fields a list poll asks for: what a row, the filters and the shelf show. Files are asked for
// separately (remoteFileFields), only for the transfer whose files are shown.
const QStringList& remoteListFields();
const QStringList& remoteFileFields();

// One torrent object; none without a usable hashString. Numbers of the wrong type read as 0, so
// that an odd server shows odd figures, never a crash.
std::optional<TorrentSnapshot> remoteTorrentFrom(const QJsonObject& object);
// The files of one torrent object ("files" with "fileStats"); empty when it names none.
QList<TorrentFile> remoteFilesFrom(const QJsonObject& object);

// The torrents of a torrent-get answer as objects, whether it was written as objects or as a
// table (the first row naming the fields).
QList<QJsonObject> remoteTorrentObjects(const QJsonObject& arguments);
