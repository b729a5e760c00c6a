#include "engine/file_read.h"

#include "engine/engine_internal.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor::engine {

FileContents readFileBounded(const std::string& path, std::size_t limit)
{
    FileContents contents;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            contents.missing = true;
        else
            contents.error = errnoError();
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<std::size_t>(info.st_size) > limit) {
            ::close(fd);
            contents.tooLarge = true;
            return contents;
        }
        contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            contents.error = errnoError();
            contents.bytes.clear();
            break;
        }
        if (got == 0)
            break;
        if (contents.bytes.size() + static_cast<std::size_t>(got) > limit) {
            contents.tooLarge = true;
            contents.bytes.clear();
            break;
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

} // namespace kelvor::engine
