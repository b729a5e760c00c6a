#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The filter buttons above the transfer list, in the order they are shown. The raw value of each
// case is its button text.
enum class TransferFilter { all, downloading, seeding, paused };

QList<TransferFilter> allTransferFilters();
QString transferFilterRawValue(TransferFilter filter);
std::optional<TransferFilter> transferFilterFromRawValue(QStringView raw);

// Whether a transfer in `state` is listed under `filter`. A transfer in error is only listed under
// `all`, so that a filtered view never hides the fact that it has a problem behind a busy word.
bool passesFilter(TransferFilter filter, TorrentState state);

// Case-insensitive containment of `query` in `name`. The query is used as typed: spaces at its ends
// count, so "ubuntu " does not match "ubuntu-24.04.iso". An empty query matches everything.
bool matchesQuery(const QString& name, const QString& query);

// The transfers that pass both tests, in the order given (the store's order).
QList<TorrentSnapshot> visibleTransfers(const QList<TorrentSnapshot>& torrents, TransferFilter filter,
                                        const QString& query);
QStringList visibleTransferIDs(const QList<TorrentSnapshot>& torrents, TransferFilter filter,
                               const QString& query);
