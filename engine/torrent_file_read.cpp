/*
 * Turns a bounded read of a path into the bytes of a torrent file or a single EngineError, testing
 * the ways a read can end badly before handing the bytes over.
 */
#include "engine/torrent_file_read.h"

#include "engine/engine_internal.h"
#include "engine/file_read.h"

#include <cerrno>

namespace kelvor::engine {
namespace {

constexpr const char* kTooLarge = "The torrent file is too large (maximum 64 MB).";

} // namespace

bool readTorrentFile(const std::string& path, std::string& bytes, EngineError* error)
{
    // Cleared first, so a failed call leaves the caller's string empty.
    bytes.clear();
    FileContents contents = readFileBounded(path, kMaximumTorrentFileSize, FileKinds::RegularOnly);
    if (contents.missing)
        return fail(error, errnoError(ENOENT));
    if (contents.error)
        return fail(error, *contents.error);
    if (contents.tooLarge)
        return fail(error, engineError(EngineErrorCode::TorrentFile, kTooLarge));
    bytes = std::move(contents.bytes);
    return true;
}

} // namespace kelvor::engine
