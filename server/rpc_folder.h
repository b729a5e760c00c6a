#pragma once

#include <QString>

#include <optional>

// A folder named by a remote client (download-dir, location, free-space's path): an absolute path
// with no ".." among its parts, no control characters and of a sane length. Returns why not, or
// nothing when it may be used.
std::optional<QString> remoteFolderProblem(const QString& folder);
