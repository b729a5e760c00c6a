#pragma once

// The console program's torrent creation: `--create PATH` and its options, read into what the
// creator needs.

#include "engine/torrent_creator.h"

#include <QString>
#include <QStringList>

#include <optional>

struct CreateRequest {
    kelvor::engine::TorrentCreationOptions options;
    QString output; // where the .torrent goes; beside the source under a free name when not given
    bool add = true; // then seeded by this Kelvor from the source's folder
    bool force = false; // an existing file at `output` may be replaced
};

// Why the console does not replace the file at `output` without --force.
QString existingOutputText(const QString& output);

// The usage text of the creation options.
QString createUsage();

// None when the arguments hold no --create. A relative PATH or --output is taken from
// `currentDirectory`. An unknown option or a missing or bad value sets `error` (and returns none),
// and so does an --output naming the source or a place inside it, or an existing file without
// --force.
std::optional<CreateRequest> createRequestFromArguments(const QStringList& arguments, const QString& currentDirectory,
                                                        QString* error);
