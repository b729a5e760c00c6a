#pragma once

#include "model/torrent_snapshot.h"

#include <QString>

#include <optional>
#include <string_view>

// Decodes the engine's snapshot document (UTF-8 JSON) into an EngineSnapshot.
//
// The whole document fails, returning none, when any required key is missing, any value has the
// wrong JSON type, an integer does not fit its field, a `state` is not one of the seven raw values,
// or the text is not one well-formed JSON object. `error` may be missing or null (absent) or a text;
// anything else fails. Keys the types do not name are ignored. Integer fields take numbers whose
// value is whole (3 or 3.0); double fields take any number.
//
// On failure `*error`, when given, receives a short developer-facing description of the first
// problem found (not a text for users). Thread-safe: no state is shared between calls.
std::optional<EngineSnapshot> decodeEngineSnapshot(std::string_view json, QString* error = nullptr);

// Decodes the engine's changes document: the same rules, except that a transfer's "files" may be
// missing (its list did not change) and the top level has a "removed" array of ids and a
// "complete" boolean.
std::optional<EngineChanges> decodeEngineChanges(std::string_view json, QString* error = nullptr);
