#pragma once

#include <QString>

#include <optional>

// Values a remote client sends.

// A folder named by a remote client (download-dir, location, free-space's path): an absolute path
// with no ".." among its parts, no control characters and of a sane length. Returns why not, or
// nothing when it may be used.
std::optional<QString> remoteFolderProblem(const QString& folder);

class QJsonValue;

// A flag as the protocol's clients send it: true or false, or the numbers 1 and 0 (older
// clients). None for anything else; `fallback` when the value is absent.
std::optional<bool> remoteFlag(const QJsonValue& value, std::optional<bool> fallback = std::nullopt);
