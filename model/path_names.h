#pragma once

#include <QString>

// How paths are read from and shown to people: the home folder written as "~", and a path's last
// component.

// "~" alone or a leading "~/" becomes the home folder; anything else ("~user" too) is returned
// unchanged.
QString expandedHome(const QString& path);

// `path` with `home` at its start written as "~" ("~" alone for the home folder itself). Only a
// whole leading folder counts: "/home/ann" does not shorten "/home/anna".
QString tildeShortenedPath(const QString& path, const QString& home);

// The last component of a path, ignoring trailing slashes ("/" stays "/").
QString lastPathComponent(const QString& path);
