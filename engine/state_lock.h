#pragma once

// The exclusive lock on a state directory. Two engines on one directory would overwrite each
// other's manifest and resume files, so the engine holds a flock on "<state>/kelvor.lock" from
// creation to shutdown. The kernel drops the lock however the process ends (crash, kill), so a
// stale lock file never blocks the next start; the file itself is left in place.

#include "engine/engine_error.h"

#include <string>

namespace kelvor::engine {

inline constexpr const char* kLockFileName = "kelvor.lock";
inline constexpr const char* kLockHeldText = "Another Kelvor is already using this session storage.";

// The open, locked descriptor, or -1 with the error: code SessionSetup and kLockHeldText when
// another open file description holds the lock, the file system's error when the file cannot be
// opened.
int lockStateDirectory(const std::string& stateDirectory, EngineError* error);
void unlockStateDirectory(int& lockFile);

} // namespace kelvor::engine
