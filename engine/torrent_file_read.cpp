#include "engine/torrent_file_read.h"

#include "engine/engine_internal.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor::engine {
namespace {

constexpr const char* kTooLarge = "The torrent file is too large (maximum 64 MB).";

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

bool readTorrentFile(const std::string& path, std::vector<char>& bytes, EngineError* error)
{
    bytes.clear();
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return fail(error, errnoError());
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return fail(error, errnoError());
    if (S_ISDIR(info.st_mode))
        return fail(error, errnoError(EISDIR));
    if (!S_ISREG(info.st_mode))
        return fail(error, errnoError(ENODEV));
    if (info.st_size < 0 || static_cast<std::size_t>(info.st_size) > kMaximumTorrentFileSize)
        return fail(error, engineError(EngineErrorCode::TorrentFile, kTooLarge));

    // One byte more than the limit, so that a file that grew since fstat is still recognised.
    constexpr std::size_t capacity = kMaximumTorrentFileSize + 1;
    bytes.resize(std::min(capacity, static_cast<std::size_t>(info.st_size) + 1));
    std::size_t filled = 0;
    while (filled < capacity) {
        if (filled == bytes.size())
            bytes.resize(std::min(capacity, bytes.size() * 2));
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            const int number = errno;
            bytes.clear();
            return fail(error, errnoError(number));
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (filled > kMaximumTorrentFileSize) {
        bytes.clear();
        return fail(error, engineError(EngineErrorCode::TorrentFile, kTooLarge));
    }
    return true;
}

} // namespace kelvor::engine
