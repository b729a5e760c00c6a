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

#include <dirent.h>
#include <sys/stat.h>

namespace kelvor::engine {
namespace {

constexpr const char* kRetrievingName = "Retrieving torrent information…";
constexpr std::string_view kResumeExtension = ".resume";
// Larger than any resume file libtorrent writes for a torrent file that can be added.
constexpr std::size_t kResumeFileLimit = 2 * kMaximumTorrentFileSize;

// The ids of the "<id>.resume" files in the folder, sorted.
std::vector<std::string> resumeIDsIn(const std::string& folder)
{
    std::vector<std::string> ids;
    DIR* directory = ::opendir(folder.c_str());
    if (!directory)
        return ids;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name.size() <= kResumeExtension.size() || !name.ends_with(kResumeExtension))
            continue;
        const std::string id(name.substr(0, name.size() - kResumeExtension.size()));
        if (KLVTorrentEngine::validID(id))
            ids.push_back(id);
    }
    ::closedir(directory);
    std::sort(ids.begin(), ids.end());
    return ids;
}

double modificationTime(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return 0;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

} // namespace

bool hasResumeFiles(const std::string& torrentsFolder)
{
    return !resumeIDsIn(torrentsFolder).empty();
}

RebuiltLibrary rebuildLibrary(const std::string& torrentsFolder)
{
    RebuiltLibrary rebuilt;
    for (const std::string& id : resumeIDsIn(torrentsFolder)) {
        const std::string resumePath = torrentsFolder + "/" + id + ".resume";
        const FileContents resume = readFileBounded(resumePath, kResumeFileLimit, FileKinds::RegularOnly);
        if (resume.missing)
            continue;
        lt::error_code ec;
        lt::add_torrent_params params;
        if (resume.ok() && !resume.bytes.empty()) {
            params = lt::read_resume_data(
                lt::span<const char>(resume.bytes.data(), static_cast<std::ptrdiff_t>(resume.bytes.size())), ec);
        }
        const bool usable = resume.ok() && !resume.bytes.empty() && !ec &&
                            hashesGiveID(infoHashesOf(params), id) && !params.save_path.empty() &&
                            params.save_path.front() == '/';
        if (!usable) {
            if (const auto aside = moveAside(resumePath, "damaged"))
                rebuilt.setAside.push_back(*aside);
            continue;
        }
        std::string name = params.ti && params.ti->is_valid() ? params.ti->name() : params.name;
        nlohmann::json record = {
            {"id", id},
            {"name", name.empty() ? std::string(kRetrievingName) : repairUTF8(name)},
            {"savePath", repairUTF8(params.save_path)},
            {"paused", bool(params.flags & lt::torrent_flags::paused)},
            {"addedAt", params.added_time > 0 ? static_cast<double>(params.added_time)
                                              : modificationTime(resumePath)},
        };
        struct stat info {};
        if (::stat((torrentsFolder + "/" + id + ".torrent").c_str(), &info) != 0)
            record["magnet"] = lt::make_magnet_uri(params);
        if ((params.flags & lt::torrent_flags::upload_mode) && !(params.ti && params.ti->is_valid()))
            record["preview"] = true;
        rebuilt.records.push_back(std::move(record));
    }
    std::stable_sort(rebuilt.records.begin(), rebuilt.records.end(), [](const auto& a, const auto& b) {
        return a["addedAt"].template get<double>() < b["addedAt"].template get<double>();
    });
    return rebuilt;
}

} // namespace kelvor::engine
