#include "engine/atomic_file.h"

#include "engine/engine_internal.h"

#include <cerrno>
#include <cstring>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor::engine {
namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool syncFolder(const std::string& folder, EngineError* error)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(error, errnoError());
    const bool synced = ::fsync(fd) == 0;
    const int number = errno;
    ::close(fd);
    return synced || fail(error, errnoError(number));
}

// One file of a write in progress: its temporary, open until synced.
struct Pending {
    std::string target;
    std::string temporary;
    int fd = -1;
    std::optional<EngineError> error;

    void abandon(int number)
    {
        error = errnoError(number);
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        if (!temporary.empty())
            ::unlink(temporary.c_str());
    }
};

void createAndWrite(Pending& file, std::string_view bytes)
{
    std::string pattern = folderOf(file.target) + "/" + nameOf(file.target) +
                          std::string(kTemporaryMarker) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        file.abandon(errno);
        return;
    }
    file.fd = fd;
    file.temporary = pattern;
    if (!writeAll(fd, bytes))
        file.abandon(errno);
}

void syncAndClose(Pending& file)
{
    if (file.fd < 0)
        return;
    if (::fsync(file.fd) != 0) {
        file.abandon(errno);
        return;
    }
    if (::close(file.fd) != 0) {
        file.fd = -1;
        file.abandon(errno);
        return;
    }
    file.fd = -1;
}

void renameIntoPlace(Pending& file)
{
    if (file.error)
        return;
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0)
        file.abandon(errno);
}

} // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, EngineError* error)
{
    Pending file{path, {}, -1, std::nullopt};
    createAndWrite(file, bytes);
    syncAndClose(file);
    renameIntoPlace(file);
    if (file.error)
        return fail(error, *file.error);
    return syncFolder(folderOf(path), error);
}

std::vector<std::optional<EngineError>> writeFilesAtomically(const std::vector<AtomicWrite>& writes)
{
    std::vector<Pending> files(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        files[i].target = writes[i].path;
        createAndWrite(files[i], writes[i].bytes);
    }
    // Writing everything before the first sync lets the file system commit them together.
    for (Pending& file : files)
        syncAndClose(file);
    std::set<std::string> folders;
    for (Pending& file : files) {
        renameIntoPlace(file);
        if (!file.error)
            folders.insert(folderOf(file.target));
    }
    std::vector<std::optional<EngineError>> results;
    results.reserve(files.size());
    std::vector<std::pair<std::string, EngineError>> folderErrors;
    for (const std::string& folder : folders) {
        EngineError error;
        if (!syncFolder(folder, &error))
            folderErrors.emplace_back(folder, error);
    }
    for (Pending& file : files) {
        if (!file.error) {
            for (const auto& [folder, error] : folderErrors) {
                if (folder == folderOf(file.target))
                    file.error = error;
            }
        }
        results.push_back(std::move(file.error));
    }
    return results;
}

int removeStaleTemporaries(const std::string& folder)
{
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name.find(kTemporaryMarker) == std::string_view::npos)
            continue;
        const std::string path = folder + "/" + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(directory);
    return removed;
}

} // namespace kelvor::engine
