#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QString>

// Texts of a selection of several transfers.

// The shelf's summary: "3 transfers selected", then "1.2 GB · ↓ 1.5 MB/s · ↑ 20 KB/s" (the total
// size and the combined rates).
QString selectionTitle(int count);
QString selectionSummary(const QList<TorrentSnapshot>& selected);

// The removal question for several transfers at once.
QString removalMessageForMany(int count);

// Asked when transfers get a category with a folder of its own: "Move the data of 3 transfers
// (1.2 GB) to “~/Films”?". `bytes` is the size of the data that would move.
QString categoryMoveQuestion(int count, qint64 bytes, const QString& folder);
