/*
 * Reads qBittorrent's transfers from a BT_backup folder or a torrents.db and turns both into the
 * same kind of entry. Each reader gathers the raw bytes of a transfer and passes them to
 * readQBittorrentEntry, which decodes them, checks that progress and torrent belong together, and
 * settles paused state, folder and labels. Only the database reader passes columns, which then
 * take the place of the "qBt-" keys. A transfer that fails becomes an entry with a problem, and
 * reading goes on with the next.
 */
#include "engine/foreign/qbittorrent_library.h"

#include "engine/foreign/foreign_files.h"
#include "engine/transfer_id.h"

#include <libtorrent/bdecode.hpp>

#include <algorithm>
#include <libtorrent/bencode.hpp>
#include <libtorrent/create_torrent.hpp>
#include <libtorrent/read_resume_data.hpp>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace kelvor::engine::foreign {
namespace {

// Leaves transfer empty, which is what marks the entry as not importable.
ForeignEntry problem(const std::string& source, std::string text)
{
    ForeignEntry entry;
    entry.source = source;
    entry.problem = std::move(text);
    return entry;
}

// A missing key gives an empty string, which callers treat as not set.
std::string textOf(const lt::bdecode_node& dict, const char* key)
{
    return std::string(dict.dict_find_string_value(key));
}

// Both sides name the same torrent: every hash both of them have is equal, and they share one.
bool sameHashes(const lt::info_hash_t& a, const lt::info_hash_t& b)
{
    // Without a shared kind of hash there is nothing to compare, so the answer is no: v1-only
    // resume data fits a hybrid torrent with an equal v1 hash, but never a v2-only one.
    bool shared = false;
    if (a.has_v1() && b.has_v1()) {
        if (a.v1 != b.v1)
            return false;
        shared = true;
    }
    if (a.has_v2() && b.has_v2()) {
        if (a.v2 != b.v2)
            return false;
        shared = true;
    }
    return shared;
}

} // namespace

ForeignEntry readQBittorrentEntry(const std::string& source, const std::string& resumeBytes,
                                  const std::string& torrentBytes, const std::optional<QBittorrentColumns>& columns)
{
    lt::error_code ec;
    // The decoded node points into resumeBytes instead of copying it, so those bytes must outlive
    // every use of resume below.
    const lt::bdecode_node resume = lt::bdecode(resumeBytes, ec);
    if (ec || resume.type() != lt::bdecode_node::dict_t)
        return problem(source, "The saved progress could not be read.");
    lt::add_torrent_params params = lt::read_resume_data(resume, ec);
    if (ec)
        return problem(source, "The saved progress could not be read: " + ec.message());
    // Kept before params.ti may be replaced by the torrent file, so that the comparison below sets
    // the hashes the resume data names against those of the file.
    const lt::info_hash_t resumeHashes = params.info_hashes;

    ForeignTransfer transfer;
    // A torrent file, when given, wins over an info dictionary inside the resume data. One that
    // cannot be parsed is an error and does not fall back to that dictionary.
    if (!torrentBytes.empty()) {
        std::string why;
        params.ti = torrentFrom(torrentBytes, why);
        if (!params.ti)
            return problem(source, why);
        transfer.torrentBytes = torrentBytes;
    } else if (params.ti && params.ti->is_valid()) {
        // Builds a torrent file from the info dictionary in the resume data, so that torrentBytes
        // is filled on this path too.
        std::vector<char> made;
        lt::bencode(std::back_inserter(made), lt::create_torrent(*params.ti).generate());
        transfer.torrentBytes.assign(made.begin(), made.end());
    } else {
        return problem(source, "The transfer has no torrent information yet.");
    }
    // Resume data of one torrent beside the torrent file of another would bring the wrong
    // progress along; libtorrent would then trust pieces it never had.
    if (!sameHashes(resumeHashes, params.ti->info_hashes()))
        return problem(source, "The saved progress belongs to another torrent.");

    // qBittorrent keeps its own paused key in older versions; newer ones use libtorrent's flags,
    // where a queued transfer is paused but still auto-managed, and so not stopped by the user.
    if (columns)
        transfer.paused = columns->stopped;
    else if (const lt::bdecode_node stopped = resume.dict_find_int("qBt-stopped"))
        transfer.paused = stopped.int_value() != 0;
    else if (const lt::bdecode_node paused = resume.dict_find_int("qBt-paused"))
        transfer.paused = paused.int_value() != 0;
    else
        transfer.paused = (params.flags & lt::torrent_flags::paused) &&
                          !(params.flags & lt::torrent_flags::auto_managed);

    // libtorrent's save_path is where the data is now (the incomplete folder while it downloads
    // there); qBittorrent's own keys name the incomplete and the final folder.
    const std::string downloadPath = columns ? columns->downloadPath : textOf(resume, "qBt-downloadPath");
    const std::string savePath = columns ? columns->savePath : textOf(resume, "qBt-savePath");
    // The candidates run from the resume data's own path to the incomplete folder and then the
    // final one.
    params.save_path = folderHoldingData(params, {params.save_path, downloadPath, savePath}, transfer.dataMissing);

    // Must come after paused is worked out, since that may read these flags; from here on the
    // user's choice lives only in transfer.paused. Left set, seed_mode would make libtorrent
    // assume the data is complete, and upload_mode would keep it from downloading.
    params.flags &= ~(lt::torrent_flags::auto_managed | lt::torrent_flags::paused |
                      lt::torrent_flags::upload_mode | lt::torrent_flags::seed_mode);
    // The id comes from the torrent's hashes, not the resume data's, which may name only one of a
    // hybrid torrent's two.
    transfer.id = transferIDFor(params.ti->info_hashes());
    const std::string name = columns ? columns->name : textOf(resume, "qBt-name");
    if (columns) {
        transfer.category = columns->category;
        transfer.tags = columns->tags;
    } else {
        transfer.category = textOf(resume, "qBt-category");
        if (const lt::bdecode_node tags = resume.dict_find_list("qBt-tags")) {
            for (int i = 0; i < tags.list_size(); ++i) {
                // List items that are empty or not strings are passed over without failing the
                // entry.
                if (tags.list_at(i).type() == lt::bdecode_node::string_t && !tags.list_at(i).string_value().empty())
                    transfer.tags.emplace_back(tags.list_at(i).string_value());
            }
        }
    }
    // A transfer the user never renamed has no name of its own here and takes the torrent's.
    transfer.name = name.empty() ? params.ti->name() : name;
    transfer.addedAt = static_cast<double>(params.added_time);
    transfer.totalSize = params.ti->total_size();
    // Moved last, because the lines above still read params.
    transfer.params = std::move(params);

    ForeignEntry entry;
    entry.source = source;
    entry.transfer = std::move(transfer);
    return entry;
}

std::vector<ForeignEntry> readQBittorrentLibrary(const std::string& folder)
{
    std::vector<ForeignEntry> entries;
    for (const std::string& name : filesEndingIn(folder, ".fastresume")) {
        // "abc.fastresume" gives the stem "abc", which names its partner "abc.torrent".
        const std::string stem = name.substr(0, name.size() - std::string(".fastresume").size());
        const std::string source = (std::filesystem::path(folder) / name).string();
        const auto resume = readEntryFile(source);
        if (!resume) {
            entries.push_back(problem(source, "The saved progress could not be read."));
            continue;
        }
        const std::string torrentPath = (std::filesystem::path(folder) / (stem + ".torrent")).string();
        std::error_code ec;
        // Stays empty when there is no torrent file, and readQBittorrentEntry then looks in the
        // resume data. A file that exists but cannot be read is reported instead, so it is not
        // mistaken for an absent one.
        std::string torrent;
        if (std::filesystem::exists(torrentPath, ec)) {
            const auto bytes = readEntryFile(torrentPath);
            if (!bytes) {
                entries.push_back(problem(source, "The torrent file could not be read."));
                continue;
            }
            torrent = *bytes;
        }
        entries.push_back(readQBittorrentEntry(source, *resume, torrent));
    }
    return entries;
}

namespace {

struct DatabaseClose {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseClose>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalize>;

// Read-only, so neither the file nor a journal beside it is ever written.
Database openReadOnly(const std::string& path)
{
    sqlite3* raw = nullptr;
    // SQLITE_OPEN_NOMUTEX drops the connection's own locking, so one connection must not be used
    // by two threads at once; both callers here keep theirs local.
    const int result = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the result
    // is checked and gets closed either way.
    Database database(raw);
    if (result != SQLITE_OK)
        return nullptr;
    // Waits up to two seconds for a lock held by a running qBittorrent instead of failing at once.
    sqlite3_busy_timeout(raw, 2000);
    return database;
}

std::string columnText(sqlite3_stmt* statement, int column)
{
    // Read as a blob with an explicit length because resume data and metadata contain zero bytes
    // that would cut a C string short. NULL gives an empty string.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

} // namespace

// A missing torrents table fails in the prepare step and gives -1, which keeps "not a library"
// apart from an empty one with 0 rows.
int qbittorrentDatabaseEntries(const std::string& database)
{
    const Database db = openReadOnly(database);
    sqlite3_stmt* raw = nullptr;
    if (!db || sqlite3_prepare_v2(db.get(), "SELECT COUNT(*) FROM torrents", -1, &raw, nullptr) != SQLITE_OK)
        return -1;
    const Statement statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int(raw, 0);
}

std::vector<ForeignEntry> readQBittorrentDatabase(const std::string& database)
{
    std::vector<ForeignEntry> entries;
    const Database db = openReadOnly(database);
    // A failed prepare leaves this null, so the second attempt has no earlier statement to
    // finalize.
    sqlite3_stmt* raw = nullptr;
    // Databases of every version here have a category and tags (comma-separated); one without
    // them is still read, only without.
    bool labelled = db && sqlite3_prepare_v2(db.get(),
                                             "SELECT torrent_id, name, target_save_path, download_path, stopped, "
                                             "libtorrent_resume_data, metadata, category, tags FROM torrents ORDER BY id",
                                             -1, &raw, nullptr) == SQLITE_OK;
    // The fallback selects the same first seven columns in the same order, so indexes 0 to 6 hold
    // for both queries; 7 and 8 exist only when labelled.
    if (!labelled && (!db || sqlite3_prepare_v2(db.get(),
                                  "SELECT torrent_id, name, target_save_path, download_path, stopped, "
                                  "libtorrent_resume_data, metadata FROM torrents ORDER BY id",
                                  -1, &raw, nullptr) != SQLITE_OK)) {
        entries.push_back(problem(database, "qBittorrent's database could not be read."));
        return entries;
    }
    // Declared after db, so the statement is finalized before its connection closes.
    const Statement statement(raw);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
        // All rows share one file, so the torrent id is added to tell their sources apart.
        const std::string source = database + "#" + columnText(raw, 0);
        QBittorrentColumns columns;
        columns.name = columnText(raw, 1);
        columns.savePath = columnText(raw, 2);
        columns.downloadPath = columnText(raw, 3);
        columns.stopped = sqlite3_column_int(raw, 4) != 0;
        if (labelled) {
            columns.category = columnText(raw, 7);
            std::string tags = columnText(raw, 8);
            // "a,,b" gives "a" from 0 to 1, nothing at 2, and "b" from 3 to 4, the end standing in
            // for a last comma; start is then 5 and the loop ends. An empty string runs once and
            // adds nothing.
            for (std::size_t start = 0; start <= tags.size();) {
                const std::size_t comma = std::min(tags.find(',', start), tags.size());
                if (comma > start)
                    columns.tags.push_back(tags.substr(start, comma - start));
                start = comma + 1;
            }
        }
        entries.push_back(readQBittorrentEntry(source, columnText(raw, 5), columnText(raw, 6), columns));
    }
    // Anything but SQLITE_DONE means the rows stopped early. Those already read are kept, and one
    // more entry tells that the list is incomplete.
    if (step != SQLITE_DONE)
        entries.push_back(problem(database, "qBittorrent's database could not be read to its end."));
    return entries;
}

} // namespace kelvor::engine::foreign
