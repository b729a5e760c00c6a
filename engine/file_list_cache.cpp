/*
 * Builds and keeps, per transfer id, the file-list text that does not vary between polls. A lookup
 * with find never builds anything, while filesFor returns the stored entry or rebuilds it when the
 * handle or the torrent_info object differs. Each rebuild walks the torrent's files once and
 * records where every file's text ends, leaving the completed count to be added after it. keepOnly
 * then removes entries whose id is gone.
 */
#include "engine/file_list_cache.h"

#include "engine/json_writer.h"

#include <charconv>

namespace kelvor::engine {

const FileListCache::Files* FileListCache::find(const std::string& id, const lt::torrent_handle& handle) const
{
    const auto found = _files.find(id);
    if (found == _files.end() || !found->second.info || !(found->second.handle == handle))
        return nullptr;
    return &found->second;
}

const FileListCache::Files& FileListCache::filesFor(const std::string& id, const lt::torrent_handle& handle,
                                                    const std::shared_ptr<const lt::torrent_info>& info)
{
    // Indexing inserts an empty entry for a new id; its null info cannot match a real one, so the
    // build below runs.
    Files& files = _files[id];
    if (files.info == info && files.handle == handle)
        return files;
    files = Files{handle, info, {}, {}, {}, {}};
    const lt::file_storage& storage = info->files();
    // A signed 64-bit number needs at most 20 characters, so to_chars cannot run out of room. It
    // writes no terminator, hence the append up to ptr.
    char number[24];
    for (const lt::file_index_t index : storage.file_range()) {
        // Skipping pad files makes positions here differ from torrent indices: with file 1 a pad,
        // files 0 and 2 give indices {0, 2}.
        if (storage.pad_file_at(index))
            continue;
        const int i = static_cast<int>(index);
        files.prefixes += "{\"index\":";
        files.prefixes.append(number, std::to_chars(number, number + sizeof number, i).ptr);
        files.prefixes += ",\"name\":";
        JsonWriter::appendEscaped(files.prefixes, storage.file_path(index, ""));
        files.prefixes += ",\"size\":";
        files.prefixes.append(number, std::to_chars(number, number + sizeof number, storage.file_size(index)).ptr);
        files.prefixes += ",\"completed\":";
        // The end offset falls just before the missing number. For index 0, name "a" and size 5 it
        // is 43, and the next file's text starts there.
        files.ends.push_back(files.prefixes.size());
        files.indices.push_back(i);
    }
    files.about = "{\"pieceSize\":";
    files.about.append(number, std::to_chars(number, number + sizeof number, info->piece_length()).ptr);
    files.about += ",\"comment\":";
    JsonWriter::appendEscaped(files.about, info->comment());
    files.about += ",\"creator\":";
    JsonWriter::appendEscaped(files.about, info->creator());
    files.about += ",\"createdAt\":";
    files.about.append(number,
                       std::to_chars(number, number + sizeof number, static_cast<std::int64_t>(info->creation_date())).ptr);
    files.about += info->priv() ? ",\"private\":true}" : ",\"private\":false}";
    return files;
}

void FileListCache::keepOnly(const std::map<std::string, lt::torrent_handle>& live)
{
    // Both maps are ordered by id: one walk in step, run every poll over the whole library.
    auto other = live.begin();
    for (auto it = _files.begin(); it != _files.end();) {
        // With entries a, b, d and live ids b, c: a is erased, b stays, then b and c are passed
        // and d is erased. Handles are not compared here.
        while (other != live.end() && other->first < it->first)
            ++other;
        if (other != live.end() && other->first == it->first)
            ++it;
        else
            it = _files.erase(it);
    }
}

} // namespace kelvor::engine
