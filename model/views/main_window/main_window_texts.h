#pragma once

#include "model/torrent_snapshot.h"

#include <QList>
#include <QString>

// Texts of the main window that depend on the store's state rather than on one row.

// "Your transfers, at a glance" with no transfers, else "2 downloading · 5 seeding", counted over
// every transfer whatever the filter (downloading counts the metadata state too).
QString windowSubtitle(const QList<TorrentSnapshot>& torrents);
// The same from the counts, for a list that keeps them as its transfers change.
QString windowSubtitle(qsizetype total, qsizetype downloading, qsizetype seeding);
// Which of the subtitle's counts the transfer is in.
enum class SubtitleKind { downloading, seeding, other };
SubtitleKind subtitleKind(const TorrentSnapshot& torrent);

// The toolbar's pause-or-resume-all item.
QString pauseAllSymbol(bool hasActiveTransfers);
QString pauseAllLabel(bool hasActiveTransfers);

// The toolbar's details item: symbol, help text (with its shortcut) and accessibility label.
QString detailsSymbol(bool showDetails);
QString detailsHelp(bool showDetails);
QString detailsLabel(bool showDetails);

// The context menu's pause item, "Pause" or "Resume" (its symbol is pauseButtonSymbol's).
QString contextPauseText(const TorrentSnapshot& torrent);

// The message of the removal confirmation, naming the transfer between curly quotes; with the
// count and size of the transfer's files on disk when it has any, as the question then offers to
// delete them too.
QString removalMessage(const QString& name, int fileCount = 0, qint64 bytes = 0);
