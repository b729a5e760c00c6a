#pragma once

#include <QString>

// The total size of a torrent file's content, or -1 when it does not read as a torrent. It parses
// the whole file: call it off the main thread.
qint64 torrentContentSize(const QString& path);
