#pragma once

// The rules of the Create Torrent form, shared by the sheet and the console program: tracker tiers
// and web seeds from text, address checks, the piece size choices and the automatic rule's text.

#include "engine/torrent_creator.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One address per line; a blank line starts the next tier. Surrounding spaces are dropped, empty
// tiers (several blank lines) vanish, and an address given twice is kept only the first time.
std::vector<std::vector<std::string>> trackerTiersFromText(const QString& text);

// One address per line, blank lines ignored, repeats dropped.
std::vector<std::string> webSeedsFromText(const QString& text);

// The first tracker that is not an http, https or udp address with a host, or web seed that is not
// an http or https address with a host, as the text to show; none when all are fine.
std::optional<QString> addressProblem(const std::vector<std::vector<std::string>>& tiers,
                                      const std::vector<std::string>& webSeeds);

// The piece size menu: 0 (automatic), then 16 KiB to 32 MiB.
QList<int> pieceSizeChoices();
// "Automatic", "16 KiB", ..., "1 MiB", ...
QString pieceSizeLabel(int pieceSize);

// What the automatic choice does and gives for this total, e.g. "Automatic: 512 KiB pieces for
// 1 GB. Kelvor picks the smallest size from 16 KiB that keeps the torrent at 2,048 pieces or
// fewer, at most 16 MiB."
QString automaticPieceSizeNote(qint64 totalSize);

// The bytes creating a torrent of `path` would hash, with the same filter as the creator; 0 for a
// path that does not exist.
qint64 shareableSize(const QString& path, bool skipHiddenAndTemporary);

// `folder`/`name`.torrent, or "name 2.torrent" and so on when that is taken: the place a new
// torrent is suggested to be saved, which never overwrites an existing file.
QString freeTorrentPath(const QString& folder, const QString& name);

// Why the torrent may not be saved at `output` when `source` is shared: it names the source
// itself or a place inside the shared folder (either would overwrite or join what is hashed),
// compared with links resolved; none when it lies elsewhere.
std::optional<QString> outputProblem(const QString& source, const QString& output);

// What the walk left out, as one sentence for the summary ("Left out 2 symbolic links and
// 1 special file."); empty when nothing was.
QString leftOutText(const kelvor::engine::CreatedTorrent& created);
