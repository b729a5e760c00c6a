/*
 * Replaces files by writing temporaries, syncing them, renaming them over their targets and
 * syncing the folders, singly or in batches. A Pending record carries each file through these
 * steps; the first failure stores its error, closes and unlinks the temporary, and makes the later
 * steps pass over that file. The order matters: a rename before the data sync could leave a target
 * with incomplete bytes after a crash. Cleanup finds leftover temporaries by the marker in their
 * names.
 */
#include "engine/atomic_file.h"

#include "engine/engine_internal.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvor::engine {
namespace {

// "/a/b" gives "/a", a bare "b" gives "." and "/b" gives "/", so the result can always be opened
// as a folder.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the view shrinks by what was taken until nothing is
// left. Empty input succeeds without a call.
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
    // Saved before close, which may overwrite errno.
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

    // The number comes in by value, so close and unlink cannot change the reported error. An empty
    // temporary name means no file was created, and nothing is unlinked.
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
    std::string pattern = folderOf(file.target) + "/" + fileNameOf(file.target) +
                          std::string(kTemporaryMarker) + "XXXXXX";
    // mkostemp fills in the XXXXXX within pattern itself, so the name is only known afterwards.
    // The file is created with owner-only permissions, which the target takes on with the rename.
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
        // Cleared first so that abandon does not close the descriptor again: its number may
        // already belong to another file.
        file.fd = -1;
        file.abandon(errno);
        return;
    }
    file.fd = -1;
}

// Syncs and closes the temporaries of one chunk of a batch. A large chunk (pausing a whole
// library, the first save of one) takes one file-system sync instead of one per file: the journal
// commits them all at once, which halves the time of a thousand files. A small one keeps to its
// own files, so that the few resume files saved while downloads run never wait for all the
// downloaded data the file system holds.
void syncChunk(std::vector<Pending>& chunk)
{
#ifdef __linux__
    if (chunk.size() >= kWholeFileSystemSyncFrom) {
        // Any open descriptor serves to name the file system to sync, so a chunk's targets must
        // share one. With none open, every write has failed already.
        const auto open = std::find_if(chunk.begin(), chunk.end(), [](const Pending& file) { return file.fd >= 0; });
        if (open != chunk.end() && ::syncfs(open->fd) != 0) {
            const int number = errno;
            for (Pending& file : chunk) {
                if (file.fd >= 0)
                    file.abandon(number);
            }
        }
        for (Pending& file : chunk) {
            if (file.fd < 0)
                continue;
            const int fd = std::exchange(file.fd, -1);
            if (::close(fd) != 0)
                file.abandon(errno);
        }
        return;
    }
#endif
    for (Pending& file : chunk)
        syncAndClose(file);
}

void renameIntoPlace(Pending& file)
{
    // A temporary that was not fully written and synced never reaches the target.
    if (file.error)
        return;
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0)
        file.abandon(errno);
}

} // namespace

WriteResult replaceFileAtomically(const std::string& path, std::string_view bytes)
{
    Pending file{path, {}, -1, std::nullopt};
    createAndWrite(file, bytes);
    syncAndClose(file);
    renameIntoPlace(file);
    if (file.error)
        return {WriteOutcome::NotReplaced, std::move(file.error)};
    EngineError error;
    if (!syncFolder(folderOf(path), &error))
        return {WriteOutcome::ReplacedNotSynced, std::move(error)};
    return {WriteOutcome::Durable, std::nullopt};
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, EngineError* error)
{
    WriteResult result = replaceFileAtomically(path, bytes);
    if (result.durable())
        return true;
    // The error is set for every outcome but Durable, so the dereference holds.
    return fail(error, std::move(*result.error));
}

std::vector<WriteResult> writeFilesAtomically(const std::vector<AtomicWrite>& writes)
{
    std::vector<WriteResult> results(writes.size());
    std::set<std::string> folders;
    std::vector<Pending> chunk;
    chunk.reserve(std::min(writes.size(), kBatchOpenFiles));
    for (std::size_t first = 0; first < writes.size(); first += kBatchOpenFiles) {
        // With 300 writes the chunks cover 0–127, 128–255 and 256–299; the chunk index i - first
        // puts write 130 at position 2.
        const std::size_t last = std::min(writes.size(), first + kBatchOpenFiles);
        chunk.clear();
        for (std::size_t i = first; i < last; ++i) {
            chunk.push_back(Pending{writes[i].path, {}, -1, std::nullopt});
            createAndWrite(chunk.back(), writes[i].bytes);
        }
        // Writing the whole chunk before the first sync lets the file system commit it together.
        syncChunk(chunk);
        // In order, so that of two writes of one target the later wins.
        for (std::size_t i = first; i < last; ++i) {
            Pending& file = chunk[i - first];
            renameIntoPlace(file);
            if (file.error) {
                results[i] = {WriteOutcome::NotReplaced, std::move(file.error)};
            } else {
                results[i] = {WriteOutcome::Durable, std::nullopt};
                folders.insert(folderOf(file.target));
            }
        }
    }
    for (const std::string& folder : folders) {
        EngineError error;
        if (syncFolder(folder, &error))
            continue;
        // Durable was provisional until here. The error is copied, not moved, since several writes
        // can share the folder.
        for (std::size_t i = 0; i < writes.size(); ++i) {
            if (results[i].durable() && folderOf(writes[i].path) == folder)
                results[i] = {WriteOutcome::ReplacedNotSynced, error};
        }
    }
    return results;
}

// Must not run while a write in this folder is under way, as its temporary carries the same
// marker. A folder that cannot be opened counts as zero removed.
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
        // lstat does not follow links, so a symbolic link or a folder with the marker in its name
        // stays.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0)
            ++removed;
    }
    ::closedir(directory);
    return removed;
}

} // namespace kelvor::engine
