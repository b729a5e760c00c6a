/*
 * Turns a folder of resume and torrent files back into library records. The ids found in the file
 * names drive one pass: a usable resume file gives a record at once, an unusable one is moved
 * aside, and its torrent file, if it reads, gives a paused record instead. Those paused records
 * wait until the pass is over, because their folder may have to be the one that most usable resume
 * files name. What can be placed is then merged and sorted by time of adding.
 */
#include "engine/library_rebuild.h"

#include "engine/engine_internal.h"
#include "engine/file_read.h"
#include "engine/kept_aside.h"
#include "engine/torrent_engine.h"
#include "engine/torrent_file_read.h"
#include "engine/transfer_id.h"

#include <libtorrent/magnet_uri.hpp>
#include <libtorrent/read_resume_data.hpp>

#include <algorithm>
#include <map>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>

namespace kelvor::engine {
namespace {

// Stands in for an empty name, whether the record comes from a resume file or a torrent file.
constexpr const char* kRetrievingName = "Retrieving torrent information…";
constexpr std::string_view kResumeExtension = ".resume";
constexpr std::string_view kTorrentExtension = ".torrent";
// Larger than any resume file libtorrent writes for a torrent file that can be added.
constexpr std::size_t kResumeFileLimit = 2 * kMaximumTorrentFileSize;

// The ids of the "<id>.resume" (or "<id>.torrent") files in the folder, sorted.
std::vector<std::string> idsIn(const std::string& folder, std::string_view extension)
{
    std::vector<std::string> ids;
    DIR* directory = ::opendir(folder.c_str());
    // A folder that cannot be opened counts as one without files.
    if (!directory)
        return ids;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        // The "<=" drops a file called just ".resume", whose id would be empty. A file set aside
        // as "<id>.resume.damaged-<seconds>" no longer ends with the extension, so a later rebuild
        // passes over it.
        if (name.size() <= extension.size() || !name.ends_with(extension))
            continue;
        const std::string id(name.substr(0, name.size() - extension.size()));
        if (KLVTorrentEngine::validID(id))
            ids.push_back(id);
    }
    ::closedir(directory);
    // readdir gives no particular order; sorting makes the result the same on every run over the
    // same files.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Seconds since 1970 with the fraction kept: 1700000000 s and 500000000 ns give 1700000000.5. A
// file that cannot be examined gives 0, which sorts before any later time.
double modificationTime(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

// The folder the text of a damaged manifest gives the record with this id, when it still can:
// the records' keys are sorted, so "savePath" follows "id" within one record.
std::optional<std::string> savePathIn(std::string_view text, const std::string& id)
{
    // The text may be broken JSON, so it is searched rather than parsed. The quotes around the id
    // keep it from matching inside a longer string.
    const std::size_t at = text.find("\"" + id + "\"");
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t key = text.find("\"savePath\"", at);
    // The next "id" key marks where the following record starts. A "savePath" beyond it belongs to
    // that record, and taking it would put this transfer in another one's folder.
    const std::size_t nextRecord = text.find("\"id\"", at + id.size());
    if (key == std::string_view::npos || (nextRecord != std::string_view::npos && key > nextRecord))
        return std::nullopt;
    // 10 is the length of "savePath" with its two quotes, so the search for the colon starts right
    // after the key.
    const std::size_t colon = text.find(':', key + 10);
    const std::size_t open = colon == std::string_view::npos ? colon : text.find('"', colon);
    if (open == std::string_view::npos)
        return std::nullopt;
    std::size_t close = open + 1;
    // A backslash takes the character after it along, so an escaped quote does not end the string.
    // The jump of 2 can pass the end of a text cut off in mid-escape, which the check below covers
    // with ">=".
    while (close < text.size() && text[close] != '"')
        close += text[close] == '\\' ? 2 : 1;
    if (close >= text.size())
        return std::nullopt;
    // Parsing just the quoted piece undoes its JSON escapes; the false makes bad input a discarded
    // value instead of an exception. Only an absolute path is accepted, and the empty test must
    // come before front().
    const nlohmann::json value = nlohmann::json::parse(text.substr(open, close - open + 1), nullptr, false);
    if (!value.is_string() || value.get_ref<const std::string&>().empty() ||
        value.get_ref<const std::string&>().front() != '/')
        return std::nullopt;
    return value.get<std::string>();
}

// The torrent's name, when "<id>.torrent" reads and belongs to the id.
std::optional<std::string> torrentNameOf(const std::string& path, const std::string& id)
{
    std::string bytes;
    if (!readTorrentFile(path, bytes, nullptr))
        return std::nullopt;
    lt::error_code ec;
    const lt::torrent_info info(lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec,
                                lt::from_span);
    // The file's name alone proves nothing: the info hashes inside must give the same id, or the
    // record would point to another torrent.
    if (ec || !hashesGiveID(info.info_hashes(), id))
        return std::nullopt;
    return info.name();
}

} // namespace

// Looks at file names only, so true does not promise that a rebuild will get a record out of them.
bool hasResumeFiles(const std::string& torrentsFolder)
{
    return !idsIn(torrentsFolder, kResumeExtension).empty() || !idsIn(torrentsFolder, kTorrentExtension).empty();
}

RebuiltLibrary rebuildLibrary(const std::string& torrentsFolder, std::string_view damagedManifest)
{
    RebuiltLibrary rebuilt;
    std::vector<std::string> ids = idsIn(torrentsFolder, kResumeExtension);
    for (std::string& id : idsIn(torrentsFolder, kTorrentExtension))
        ids.push_back(std::move(id));
    // An id with both files is in the list twice. unique removes neighbours only, so the sort must
    // come first: a, b, a becomes a, a, b and then a, b.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Torrent files without usable progress: their records wait for a folder.
    std::vector<nlohmann::json> withoutProgress;
    // Counts the folders of usable resume files; folders read from the manifest's text are not
    // counted.
    std::map<std::string, std::size_t> folderUse;
    for (const std::string& id : ids) {
        const std::string resumePath = torrentsFolder + "/" + id + ".resume";
        const std::string torrentPath = torrentsFolder + "/" + id + ".torrent";
        const FileContents resume = readFileBounded(resumePath, kResumeFileLimit, FileKinds::RegularOnly);
        // Fallback for an id without usable progress. A torrent file that does not read or match
        // gives no record and is not counted. The record is paused and is held back, since its
        // folder may not be known yet.
        const auto fromTorrentFile = [&] {
            const auto name = torrentNameOf(torrentPath, id);
            if (!name)
                return;
            nlohmann::json record = {
                {"id", id},
                {"name", name->empty() ? std::string(kRetrievingName) : repairUTF8(*name)},
                {"paused", true},
                {"addedAt", modificationTime(torrentPath)},
            };
            if (const auto folder = savePathIn(damagedManifest, id))
                record["savePath"] = *folder;
            withoutProgress.push_back(std::move(record));
        };
        // With no resume file there is nothing to set aside.
        if (resume.missing) {
            fromTorrentFile();
            continue;
        }
        lt::error_code ec;
        lt::add_torrent_params params;
        if (resume.ok() && !resume.bytes.empty()) {
            params = lt::read_resume_data(
                lt::span<const char>(resume.bytes.data(), static_cast<std::ptrdiff_t>(resume.bytes.size())), ec);
        }
        // Decoding without an error is not enough: the hashes must give this id and the folder
        // must be an absolute path. When the bytes were not decoded, params is still at its
        // defaults, so the earlier tests have to stay in front.
        const bool usable = resume.ok() && !resume.bytes.empty() && !ec &&
                            hashesGiveID(infoHashesOf(params), id) && !params.save_path.empty() &&
                            params.save_path.front() == '/';
        if (!usable) {
            // If the move fails the rebuild goes on, and the file is just not listed in setAside.
            if (const auto aside = moveAside(resumePath, "damaged"))
                rebuilt.setAside.push_back(*aside);
            fromTorrentFile();
            continue;
        }
        ++folderUse[params.save_path];
        // The name in the torrent's own metadata goes before the one stored beside it in the
        // resume data.
        std::string name = params.ti && params.ti->is_valid() ? params.ti->name() : params.name;
        nlohmann::json record = {
            {"id", id},
            {"name", name.empty() ? std::string(kRetrievingName) : repairUTF8(name)},
            {"savePath", repairUTF8(params.save_path)},
            {"paused", bool(params.flags & lt::torrent_flags::paused)},
            {"addedAt", params.added_time > 0 ? static_cast<double>(params.added_time)
                                              : modificationTime(resumePath)},
        };
        // Without a torrent file the record needs another way to identify the torrent, so it gets
        // a magnet link.
        struct stat info {};
        if (::stat((torrentsFolder + "/" + id + ".torrent").c_str(), &info) != 0)
            record["magnet"] = lt::make_magnet_uri(params);
        // Upload mode downloads no payload; together with missing metadata it marks the record as
        // a preview.
        if ((params.flags & lt::torrent_flags::upload_mode) && !(params.ti && params.ti->is_valid()))
            record["preview"] = true;
        rebuilt.records.push_back(std::move(record));
    }
    std::optional<std::string> usualFolder;
    std::size_t usualCount = 0;
    for (const auto& [folder, count] : folderUse) {
        // The ">" lets the first folder in path order win a tie: with /a and /b used twice each,
        // /a is taken.
        if (count > usualCount) {
            usualFolder = repairUTF8(folder);
            usualCount = count;
        }
    }
    // Runs after the whole pass, when the counts are final. A folder found in the manifest's text
    // goes before the usual one; with neither, the torrent is counted and left out.
    for (nlohmann::json& record : withoutProgress) {
        if (!record.contains("savePath") && usualFolder)
            record["savePath"] = *usualFolder;
        if (!record.contains("savePath")) {
            ++rebuilt.withoutFolder;
            continue;
        }
        ++rebuilt.fromTorrentFile;
        rebuilt.records.push_back(std::move(record));
    }
    // Both kinds of record set "addedAt" as a number, which this comparison relies on. Being
    // stable, the sort keeps records with equal times in the order they were appended.
    std::stable_sort(rebuilt.records.begin(), rebuilt.records.end(), [](const auto& a, const auto& b) {
        return a["addedAt"].template get<double>() < b["addedAt"].template get<double>();
    });
    return rebuilt;
}

} // namespace kelvor::engine
