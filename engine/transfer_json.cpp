/*
 * Turns one transfer into one JSON object, through a separate writer for each of three cases: a
 * library record alone, a transfer held out of the session, and a live one with its libtorrent
 * status. The three share the lookups on the library record, so the added date and the labels
 * follow the same rules in each, and a missing or wrongly typed value gives a default instead of
 * an exception. The live writer leaves its file list and extra keys to callbacks. A file list is
 * built by appending to the writer's own text, with cached fragments and the progress numbers
 * spliced between them.
 */
#include "engine/transfer_json.h"

#include <charconv>

namespace kelvor::engine {

namespace {

// The caller has already written the key, so each branch must write exactly one value. A missing
// or non-numeric date becomes 0, and a fractional one is written as a double, so its fraction is
// not cut off.
void writeAddedAt(JsonWriter& writer, const nlohmann::json& record)
{
    const auto found = record.find("addedAt");
    if (found == record.end() || !found->is_number())
        writer.integer(0);
    else if (found->is_number_integer())
        writer.integer(found->get<std::int64_t>());
    else if (found->is_number_unsigned())
        writer.unsignedInteger(found->get<std::uint64_t>());
    else
        writer.number(found->get<double>());
}

} // namespace

// Writes whole key and value pairs, so it must be called while the transfer's object is still open
// and no key is waiting for its value.
void writeLabels(JsonWriter& writer, const nlohmann::json& record)
{
    if (const std::string* category = textOf(record, "category"); category && !category->empty())
        writer.textField("category", *category);
    const auto tags = record.find("tags");
    // Returning before the key is written matters here, since a key must not be left without a
    // value.
    if (tags == record.end() || !tags->is_array() || tags->empty())
        return;
    writer.key("tags");
    writer.beginArray();
    // Entries that are not strings are skipped one by one: [7, "a"] is written as ["a"].
    for (const nlohmann::json& tag : *tags) {
        if (tag.is_string())
            writer.string(tag.get_ref<const std::string&>());
    }
    writer.endArray();
}

// Accepts any JSON number type. The result is a double, so whole numbers beyond 2^53 can lose
// their last digits.
double numberOr0(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_number())
        return 0;
    return found->get<double>();
}

// Returns a pointer into the record, not a copy: it holds only while the record lives and that
// value is not replaced or erased. Null means absent or not a string, which callers can tell apart
// from an empty string.
const std::string* textOf(const nlohmann::json& record, const char* key)
{
    const auto found = record.find(key);
    if (found == record.end() || !found->is_string())
        return nullptr;
    return &found->get_ref<const std::string&>();
}

// Works from the record alone, so the figures are constants. The etaSeconds of -1 is the value
// TransferFigures starts with.
void writePlaceholder(JsonWriter& writer, const std::string& id, const nlohmann::json& record)
{
    const std::string* name = textOf(record, "name");
    const std::string* savePath = textOf(record, "savePath");
    const std::string* restoreError = textOf(record, "restoreError");
    writer.beginObject();
    writer.textField("id", id);
    writer.textField("name", name ? *name : "Unavailable transfer");
    writer.textField("state", "error");
    for (const char* key : {"totalBytes", "completedBytes", "downloadRate", "uploadRate", "uploadPeers",
                            "peers", "seeds", "uploadedBytes", "downloadedBytes"})
        writer.integerField(key, 0);
    writer.integerField("progress", 0);
    writer.integerField("ratio", 0);
    writer.integerField("etaSeconds", -1);
    writer.textField("savePath", savePath ? *savePath : "");
    writer.key("addedAt");
    writeAddedAt(writer, record);
    // The key is written even with nothing to list, because a live transfer's object without
    // "files" means that the list sent before still stands.
    writer.key("files");
    writer.beginArray();
    writer.endArray();
    writer.textField("error", restoreError ? *restoreError : "This transfer could not be restored.");
    writeLabels(writer, record);
    writer.endObject();
}

// The totals, file list and counters come from the waiting transfer, while rates and peer counts
// are 0 because it is not in the session. The name, date and labels still come from the record.
void writeWaiting(JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                  const WaitingTransfer& waiting)
{
    const std::string* name = textOf(record, "name");
    const std::string* savePath = textOf(record, "savePath");
    writer.beginObject();
    writer.textField("id", id);
    writer.textField("name", name ? *name : "Unavailable transfer");
    writer.textField("state", "error");
    writer.integerField("totalBytes", waiting.totalBytes);
    writer.integerField("completedBytes", waiting.completedBytes);
    writer.numberField("progress", waiting.progress);
    for (const char* key : {"downloadRate", "uploadRate", "uploadPeers", "peers", "seeds"})
        writer.integerField(key, 0);
    writer.integerField("uploadedBytes", waiting.uploadedBytes);
    writer.integerField("downloadedBytes", waiting.downloadedBytes);
    // Dividing only from one downloaded byte up avoids a division by zero: 300 up and 200 down
    // gives 1.5, while 300 up and 0 down gives 0.
    writer.numberField("ratio", waiting.downloadedBytes >= 1 ? static_cast<double>(waiting.uploadedBytes) /
                                                                   static_cast<double>(waiting.downloadedBytes)
                                                             : 0.0);
    writer.integerField("etaSeconds", -1);
    // The record's path wins; the folder from the resume parameters is used only when the record
    // has no such string.
    writer.textField("savePath", savePath ? *savePath : waiting.folder);
    writer.key("addedAt");
    writeAddedAt(writer, record);
    writer.key("files");
    writer.beginArray();
    for (const WaitingTransfer::File& file : waiting.files) {
        writer.beginObject();
        writer.integerField("index", file.index);
        writer.textField("name", file.name);
        writer.integerField("size", file.size);
        writer.integerField("completed", file.completed);
        writer.booleanField("wanted", file.wanted);
        writer.endObject();
    }
    writer.endArray();
    writer.textField("error", holdText(waiting.hold));
    // Empty and OtherDrive are decided by looking for the transfer's files, Missing by the folder
    // itself, so only the first two carry this flag.
    if (waiting.hold != FolderHold::Missing)
        writer.booleanField("heldForFiles", true);
    // Tells this object from a placeholder, which has the same "error" state.
    writer.booleanField("waitingForData", true);
    writeLabels(writer, record);
    writer.endObject();
}

// Both callbacks may be empty functions. A given `files` must write exactly one value, since its
// key is already out; a given `extras` must write complete key and value pairs.
void writeLiveTransfer(JsonWriter& writer, const std::string& id, const nlohmann::json& record,
                       const lt::torrent_status& status, const LiveTransfer& live,
                       const std::function<void(JsonWriter&)>& files,
                       const std::function<void(JsonWriter&)>& extras)
{
    const TransferFigures& figures = live.figures;
    writer.beginObject();
    writer.textField("id", id);
    writer.textField("name", live.name);
    writer.textField("state", figures.state);
    writer.integerField("totalBytes", status.total_wanted);
    writer.integerField("completedBytes", status.total_wanted_done);
    writer.numberField("progress", figures.progress);
    writer.integerField("downloadRate", figures.downloadRate);
    writer.integerField("uploadRate", figures.uploadRate);
    writer.integerField("uploadPeers", live.uploadPeers);
    writer.integerField("peers", status.num_peers);
    writer.integerField("seeds", status.num_seeds);
    writer.integerField("uploadedBytes", status.all_time_upload);
    writer.integerField("downloadedBytes", status.all_time_download);
    writer.numberField("ratio", figures.ratio);
    writer.integerField("etaSeconds", figures.etaSeconds);
    writer.textField("savePath", status.save_path);
    writer.key("addedAt");
    writeAddedAt(writer, record);
    if (files) {
        writer.key("files");
        files(writer);
    }
    if (status.errc)
        writer.textField("error", status.errc.message());
    // libtorrent leaves this time at 0 until the download has completed, so the key is absent
    // until then.
    if (status.completed_time > 0)
        writer.integerField("finishedAt", status.completed_time);
    writeLabels(writer, record);
    if (extras)
        extras(writer);
    writer.endObject();
}

// The empty result stands for zero everywhere, because writeFiles reads an entry past the end of
// the list as 0.
std::vector<std::int64_t> fileProgressOf(const lt::torrent_handle& handle, const lt::torrent_status& status)
{
    if (status.total_done == 0)
        return {};
    return handle.file_progress(lt::torrent_handle::piece_granularity);
}

// All prefixes lie in one string, and ends[k] is where the one for row k stops. With ends of 40
// and 75, row 0 copies the first 40 characters and row 1 the next 35. Each prefix must leave its
// object open just where the completed number belongs, and indices and ends must run in step.
void writeFiles(JsonWriter& writer, const FileListCache::Files& files, const std::vector<std::int64_t>& progress,
                const std::vector<lt::download_priority_t>& priorities)
{
    // From here on the text is appended by hand, so the brackets and commas must balance in this
    // function.
    std::string& out = writer.rawValue();
    out += '[';
    // A 64-bit number takes at most 20 characters with its sign, and to_chars adds no terminator,
    // so the conversion cannot run out of room.
    char number[24];
    std::size_t begin = 0;
    for (std::size_t k = 0; k < files.indices.size(); ++k) {
        if (k > 0)
            out += ',';
        out.append(files.prefixes, begin, files.ends[k] - begin);
        begin = files.ends[k];
        // k counts rows, but progress and priorities are ordered by libtorrent's file index. With
        // indices 0 and 2, the second row reads entry 2 of both.
        const auto at = static_cast<std::size_t>(files.indices[k]);
        const std::int64_t completed = at < progress.size() ? progress[at] : 0;
        out.append(number, std::to_chars(number, number + sizeof number, completed).ptr);
        // A file past the end of the priority list has libtorrent's default priority: wanted.
        const bool wanted = at >= priorities.size() || priorities[at] != lt::dont_download;
        if (!wanted) {
            out += ",\"wanted\":false}";
            continue;
        }
        // Only a priority other than normal is written, which keeps the usual list as short.
        const FilePriority priority = at < priorities.size() ? filePriorityOf(priorities[at]) : FilePriority::normal;
        if (priority == FilePriority::normal) {
            out += ",\"wanted\":true}";
        } else {
            out += ",\"wanted\":true,\"priority\":\"";
            out += filePriorityName(priority);
            out += "\"}";
        }
    }
    out += ']';
}

} // namespace kelvor::engine
