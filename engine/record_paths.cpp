/*
 * Checks the form of transfer ids and leaves building paths to the record book.
 */
#include "engine/torrent_engine.h"

bool KLVTorrentEngine::validID(const std::string& id)
{
    if (id.size() != 40 && id.size() != 64)
        return false;
    // Upper-case hex fails too; slashes and dots cannot pass into a file name.
    for (const char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string KLVTorrentEngine::manifestPath() const
{
    return _book.manifestPath();
}

std::string KLVTorrentEngine::pathForID(const std::string& id, const std::string& extension) const
{
    return _book.pathForID(id, extension);
}
