#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

class QSettings;

// The one-way imports from the predecessor application. Both only read the predecessor's data.

// Copies "downloadDirectory" and "speedLimits" from the predecessor's preferences (when given) into
// `into`, each only where `into` has no value yet, then sets "importedPreferences". Does nothing
// once "importedPreferences" is true.
void importPredecessorPreferences(QSettings& into, const std::optional<QVariantMap>& predecessor);

// Returns the state directory for the engine: `override` unchanged when given (even empty);
// otherwise <applicationSupport>/<application>/Session, first filled with a copy of the
// predecessor's "Session" folder when ours does not exist (not even as a dangling link) and theirs
// holds a manifest. The copy is made in a temporary folder beside ours, written to disk, and renamed
// into place, so ours appears whole or not at all; temporary folders an interrupted run left behind
// are removed first. On failure returns none with the file system's message in `*error`.
std::optional<QString> prepareStateDirectory(const QString& applicationSupport,
                                             const std::optional<QString>& override,
                                             QString* error = nullptr);
