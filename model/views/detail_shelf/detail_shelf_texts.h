#pragma once

#include "model/torrent_snapshot.h"

#include <QLocale>
#include <QString>

// What the detail shelf of the selected transfer shows, computed from its snapshot alone.

// The label of the folder button: the download folder's own name ("Downloads" for
// "/home/ada/Downloads/"), "/" for the root, and "Download folder" when the path is empty.
QString shelfFolderName(const QString& savePath);

// The metric values: peers in plain digits, uploaded bytes, the ratio with two decimals.
QString shelfPeersText(const TorrentSnapshot& torrent);
QString shelfUploadedText(const TorrentSnapshot& torrent, const QLocale& locale = QLocale());
QString shelfRatioText(const TorrentSnapshot& torrent);

// The files button: "Files", or "Files (12)"; its symbol and help text follow whether the file
// selection is shown.
QString filesButtonText(const TorrentSnapshot& torrent);
QString filesButtonSymbol(bool showFiles);
QString filesButtonHelp(bool showFiles);
