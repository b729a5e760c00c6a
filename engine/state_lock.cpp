#include "engine/state_lock.h"

#include "engine/engine_internal.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvor::engine {

namespace {

// Takes the exclusive lock on `fd`, or closes it: the descriptor, or -1 when held by another.
int lockOrClose(int fd, EngineError* error)
{
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int number = errno;
        ::close(fd);
        if (number == EWOULDBLOCK)
            fail(error, engineError(EngineErrorCode::SessionSetup, kLockHeldText));
        else
            fail(error, errnoError(number));
        return -1;
    }
    return fd;
}

} // namespace

int lockStateDirectory(const std::string& stateDirectory, EngineError* error)
{
    const std::string path = stateDirectory + "/" + kLockFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        const int number = errno;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            fail(error, errnoError(number));
            return kLockUnavailable;
        }
    }
    return lockOrClose(fd, error);
}

int lockStateFolder(const std::string& stateDirectory, EngineError* error)
{
    const int fd = ::open(stateDirectory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return kLockUnavailable;
    EngineError lockError;
    const int locked = lockOrClose(fd, &lockError);
    if (locked >= 0)
        return locked;
    // Only "held by another" refuses the start; a file system without directory locks (some
    // network ones refuse a lock on a read-only descriptor) leaves the file's lock to guard it.
    if (lockError.domain == kEngineDomain && lockError.code == EngineErrorCode::SessionSetup) {
        fail(error, lockError);
        return -1;
    }
    return kLockUnavailable;
}

void unlockStateDirectory(int& lockFile)
{
    if (lockFile < 0)
        return;
    ::flock(lockFile, LOCK_UN);
    ::close(lockFile);
    lockFile = -1;
}

} // namespace kelvor::engine
