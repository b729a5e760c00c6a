#pragma once

#include <QString>

#include <cstdio>

// One line of the console program's output, flushed at once so that a script reading it sees it
// as it comes. Names and errors come from magnet links, other programs' libraries and the network:
// no control character reaches the terminal as it is.
void printConsoleLine(const QString& line, FILE* stream = stdout);
