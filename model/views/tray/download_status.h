#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QLocale>
#include <QString>

// What the tray item and its summary show about the transfers that are downloading. Numbers
// follow `locale` unless they are drawn into the icon.

// Downloading here means fetching data or metadata.
bool countsAsDownloading(const TorrentSnapshot& torrent);
// The downloading transfers, in list order.
QList<TorrentSnapshot> downloadingTransfers(const QList<TorrentSnapshot>& torrents);
// The sum of their download rates (the item's own rate, not the session's), negatives as 0.
qint64 summedDownloadRate(const QList<TorrentSnapshot>& downloading);

// "1 download", "2 downloads".
QString downloadCountText(qsizetype count);
// "Kelvor · 1 download · 1.2 MB/s".
QString downloadStatusTooltip(qsizetype count, qint64 bytesPerSecond, const QLocale& locale = QLocale());
// "Kelvor, 1 download, 1.2 MB/s".
QString downloadStatusAccessibleText(qsizetype count, qint64 bytesPerSecond, const QLocale& locale = QLocale());
// The summary header's count: "3 downloading".
QString downloadingCountText(qsizetype count);

// The rate drawn into the tray icon, at most 4 characters: plain digits below 1,000 B/s, then K, M
// or G (and beyond) with one decimal below 10 ("1.2M", "120K", "10M"; the decimal separator is
// the locale's). Rounded half up; a value
// that rounds to 1,000 moves to the next unit.
QString compactRateText(qint64 bytesPerSecond);

// A summary row. The progress is held to [0, 1]; anything not finite counts as 0.
double summaryProgress(const TorrentSnapshot& torrent);
// The progress in whole percent, "42%".
QString summaryPercentText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
// Whether the row shows "Finding metadata…" instead of its progress.
bool summaryFindsMetadata(const TorrentSnapshot& torrent);
QString findingMetadataText();
// The transfer's own download rate.
QString summaryRateText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
// "3 min left"; empty when there is no estimate.
QString summaryRemainingText(const TorrentSnapshot& torrent);
// The pause button: "Pause <name>" for accessibility, "Pause download" as help.
QString summaryPauseName(const TorrentSnapshot& torrent);
QString summaryPauseHelp();
