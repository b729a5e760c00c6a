#pragma once

// The exclusive lock on a state directory. Two engines on one directory would overwrite each
// other's manifest and resume files, so the engine holds a flock on the directory itself and on
// "<state>/kelvor.lock" from creation to shutdown. The file alone can be deleted under a running
// engine, after which a second one would lock a new file of the same name; the directory cannot
// be swapped that way. The file stays for the engines that lock only it. The kernel drops the lock however the process ends (crash, kill), so a
// stale lock file never blocks the next start; the file itself is left in place.

#include "engine/engine_error.h"

#include <string>

namespace kelvor::engine {

inline constexpr const char* kLockFileName = "kelvor.lock";
inline constexpr const char* kLockHeldText = "Another Kelvor is already using this session storage.";

// Returned when the lock file can neither be created nor opened (a read-only or full disk that
// has none yet): the engine then starts unlocked with a warning, since a library it cannot write
// is not one two engines can damage, and showing it beats refusing to start.
inline constexpr int kLockUnavailable = -2;

// The open, locked descriptor; -1 with code SessionSetup and kLockHeldText when another open file
// description holds the lock; kLockUnavailable with the file system's error when the file cannot
// be opened. An existing lock file is opened read-only when it cannot be opened for writing: flock
// needs no write access.
int lockStateDirectory(const std::string& stateDirectory, EngineError* error);

// The lock on the directory itself: its open, locked descriptor; -1 with kLockHeldText when
// another engine holds it; kLockUnavailable when the file system cannot lock a directory (the
// file's lock then stands alone).
int lockStateFolder(const std::string& stateDirectory, EngineError* error);
void unlockStateDirectory(int& lockFile);

} // namespace kelvor::engine
