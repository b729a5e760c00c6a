#pragma once

#include "model/torrent_snapshot.h"

#include <QLocale>
#include <QString>

// What one transfer row shows, computed from its snapshot alone. Texts follow `locale` where they
// hold localised numbers (the current default locale unless given).

// `progress` held to [0, 1]; not-a-number reads as 0.
double clampedProgress(const TorrentSnapshot& torrent);

// The symbol name for the kind of content: "folder" for more than one file, else by the lower-case
// last extension of the name ("film", "opticaldisc", "doc.zipper", "music.note", "doc").
QString fileTypeSymbol(const TorrentSnapshot& torrent);

// The colour role of the progress bar.
enum class ProgressTint { secondary, teal, accent };
ProgressTint progressTint(TorrentState state);
// "secondary", "teal" or "accent": the role's name as views look it up in the theme.
QString progressTintName(ProgressTint tint);

// The completion is shown only while the clamped progress is below 1.
bool showsPercent(const TorrentSnapshot& torrent);
// Whole percent in the locale's way of writing it ("42%"), rounded: 0.996 reads "100%".
QString percentText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
// The progress bar's accessibility value: the whole part, never rounded up ("99 percent" for 0.996).
QString accessiblePercentText(const TorrentSnapshot& torrent);

// The two status texts of the row: bytes or state on the left, rates and activity on the right
// (with the transfer's own limits while it runs).
QString progressText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
QString detailText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());

// The row's pause button: its symbol ("pause"/"play") and its help text and accessibility label.
QString pauseButtonSymbol(const TorrentSnapshot& torrent);
QString pauseButtonLabel(const TorrentSnapshot& torrent);

// A ratio with two decimals, in the locale's digits and separator ("0.00", "1,50" in German).
QString ratioText(double ratio, const QLocale& locale = QLocale());
// The transfer's ratio: "∞" once it has uploaded without ever downloading (a torrent the user made
// and seeds), else ratioText of its ratio.
QString ratioText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
