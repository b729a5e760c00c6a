#pragma once

#include "model/torrent_snapshot.h"

#include <QString>

#include <cstdio>

// One line of the console program's output, flushed at once so that a script reading it sees it
// as it comes. Names and errors come from magnet links, other programs' libraries and the network:
// no control character reaches the terminal as it is.
void printConsoleLine(const QString& line, FILE* stream = stdout);

// A transfer as the console lists it: "  name · activity · 45 % · 1.2 MB of 2.6 MB".
QString consoleTransferLine(const TorrentSnapshot& torrent);
