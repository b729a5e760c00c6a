/*
 * Reads a file into memory up to a byte limit and reports absence, excess size and system errors
 * as separate outcomes. The descriptor is opened first and examined afterwards, so the type and
 * size checks concern the very file that is read. The size can refuse a file early, but the read
 * loop enforces the limit on its own.
 */
#include "engine/file_read.h"

#include "engine/engine_internal.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor::engine {
namespace {

// Closes the descriptor on every return path. Copying is deleted because two owners would close
// the same number twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};

} // namespace

FileContents readFileBounded(const std::string& path, std::size_t limit, FileKinds kinds)
{
    FileContents contents;
    const bool regularOnly = kinds == FileKinds::RegularOnly;
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0)));
    if (file.get() < 0) {
        if (errno == ENOENT)
            contents.missing = true;
        else
            contents.error = errnoError();
        return contents;
    }
    struct stat info {};
    // With FileKinds::Any a failed fstat is tolerated: the read goes ahead without a size hint.
    const bool known = ::fstat(file.get(), &info) == 0;
    if (regularOnly) {
        if (!known)
            contents.error = errnoError();
        else if (S_ISDIR(info.st_mode))
            contents.error = errnoError(EISDIR);
        else if (!S_ISREG(info.st_mode))
            contents.error = errnoError(ENODEV);
        if (contents.error)
            return contents;
    }
    if (known && S_ISREG(info.st_mode)) {
        // The negative test comes first, since the cast to an unsigned type would turn such a size
        // into a huge one.
        if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > limit) {
            contents.tooLarge = true;
            return contents;
        }
        contents.bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    // The size is only a hint: the file may grow while it is read, or report none (/proc).
    char buffer[65536];
    while (true) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the call before any data arrived, so the same read is repeated.
            if (errno == EINTR)
                continue;
            contents.error = errnoError();
            contents.bytes.clear();
            break;
        }
        if (got == 0)
            break;
        // Checked before appending, so bytes never grows past the limit. With a limit of 100000,
        // reads of 65536 and then 34465 total 100001 and are refused.
        if (contents.bytes.size() + static_cast<std::size_t>(got) > limit) {
            contents.tooLarge = true;
            contents.bytes.clear();
            break;
        }
        contents.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
}

} // namespace kelvor::engine
