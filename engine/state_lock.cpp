#include "engine/state_lock.h"

#include "engine/engine_internal.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kelvor::engine {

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

void unlockStateDirectory(int& lockFile)
{
    if (lockFile < 0)
        return;
    ::flock(lockFile, LOCK_UN);
    ::close(lockFile);
    lockFile = -1;
}

} // namespace kelvor::engine
