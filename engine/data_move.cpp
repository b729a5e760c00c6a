// Moving a transfer's data to another folder, and settling a move that a crash interrupted.

#include "engine/torrent_engine.h"

#include "engine/data_move.h"
#include "engine/engine_internal.h"
#include "engine/transfer_operation.h"
#include "engine/waiting_transfer.h"

#include <libtorrent/torrent_info.hpp>

#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

using namespace kelvor::engine;

namespace kelvor::engine {

std::int64_t bytesPresent(const lt::torrent_info& info, const std::string& folder)
{
    const lt::file_storage& files = info.files();
    std::int64_t present = 0;
    for (const lt::file_index_t index : files.file_range()) {
        if (files.pad_file_at(index))
            continue;
        struct stat status {};
        const std::string path = files.file_path(index, folder);
        if (::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            present += std::min<std::int64_t>(status.st_size, files.file_size(index));
    }
    return present;
}

void removeCopiesAt(const lt::torrent_info& info, const std::string& from, const std::string& target)
{
    const lt::file_storage& files = info.files();
    std::set<std::string> folders;
    for (const lt::file_index_t index : files.file_range()) {
        if (files.pad_file_at(index))
            continue;
        struct stat source {}, copy {};
        const std::string there = files.file_path(index, target);
        // Only a copy whose original is still in place: never the one copy of the data.
        if (::stat(files.file_path(index, from).c_str(), &source) == 0 && S_ISREG(source.st_mode) &&
            ::lstat(there.c_str(), &copy) == 0 && S_ISREG(copy.st_mode) &&
            (source.st_dev != copy.st_dev || source.st_ino != copy.st_ino))
            ::unlink(there.c_str());
        for (std::string folder = files.file_path(index); folder.find('/') != std::string::npos;) {
            folder.erase(folder.rfind('/'));
            folders.insert(target + "/" + folder);
        }
    }
    // Deepest first; a folder that still holds anything stays.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        ::rmdir(folder->c_str());
}

bool finishInterruptedMove(const lt::torrent_info& info, const std::string& from, const std::string& to)
{
    const lt::file_storage& files = info.files();
    for (const lt::file_index_t index : files.file_range()) {
        if (files.pad_file_at(index))
            continue;
        const std::string source = files.file_path(index, from);
        const std::string target = files.file_path(index, to);
        struct stat status {};
        if (::stat(source.c_str(), &status) != 0)
            continue; // moved already, or never there
        const std::string parent = target.substr(0, target.rfind('/'));
        if (!createDirectoriesForUser(parent, nullptr))
            return false;
        // A copy cut short is replaced by its whole original.
        if (::rename(source.c_str(), target.c_str()) == 0)
            continue;
        if (errno != EXDEV)
            return false;
        std::error_code ec;
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec || ::unlink(source.c_str()) != 0)
            return false;
    }
    // What is left of the transfer's folders at the source is empty now.
    removeCopiesAt(info, to, from);
    return true;
}

std::string folderAfterInterruptedMove(const lt::torrent_info* info, const std::string& from,
                                       const std::string& to)
{
    // Without a file list there is nothing to compare; the data was never more than a name.
    if (!info || !info->is_valid())
        return from;
    const std::int64_t atSource = bytesPresent(*info, from);
    const std::int64_t atTarget = bytesPresent(*info, to);
    // The target wins only with strictly more: a move that never began leaves nothing there, and
    // a tie (nothing anywhere) keeps the folder the user last confirmed.
    return atTarget > atSource ? to : from;
}

std::optional<std::string> takenName(const lt::torrent_info& info, const std::string& folder)
{
    const lt::file_storage& files = info.files();
    std::set<std::string> tops;
    for (const lt::file_index_t index : files.file_range()) {
        if (files.pad_file_at(index))
            continue;
        const std::string path = files.file_path(index);
        tops.insert(path.substr(0, path.find('/')));
    }
    for (const std::string& top : tops) {
        struct stat status {};
        if (::lstat((folder + "/" + top).c_str(), &status) == 0)
            return top;
    }
    return std::nullopt;
}

} // namespace kelvor::engine

bool KLVTorrentEngine::moveData(const std::string& folder, const std::string& torrentID, EngineError* error)
{
    const auto move = [&](const lt::torrent_handle& handle, nlohmann::json& record) {
        if (_moving.count(torrentID))
            return fail(error, engineError(EngineErrorCode::Move, "This transfer’s data is already being moved."));
        if (folder.empty() || folder.front() != '/')
            return fail(error, engineError(EngineErrorCode::Move, "Choose a folder to move the data to."));
        const std::string target = standardizePath(folder);
        const auto savePath = record.find("savePath");
        if (savePath != record.end() && savePath->is_string() &&
            standardizePath(savePath->get<std::string>()) == target)
            return true; // already there
        // libtorrent refuses only to replace a file of the torrent itself; a folder of the same
        // name would have the data merged into it, mixed with whatever else it holds.
        if (const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file(); info && info->is_valid()) {
            if (const auto taken = takenName(*info, target)) {
                return fail(error, engineError(EngineErrorCode::Move,
                                               "Couldn’t move the data: “" + repairUTF8(*taken) +
                                               "” is already in " + target + ". The data stays in its folder."));
            }
        }
        // Into its own folder, the move would copy the data into itself.
        if (const std::shared_ptr<const lt::torrent_info> info = handle.torrent_file();
            info && info->is_valid() && info->num_files() > 1 && savePath != record.end() && savePath->is_string()) {
            const std::string own = standardizePath(savePath->get<std::string>() + "/" + info->name());
            if (target == own || target.compare(0, own.size() + 1, own + "/") == 0) {
                return fail(error, engineError(EngineErrorCode::Move,
                                               "Couldn’t move the data into its own folder “" + repairUTF8(info->name()) +
                                               "”. Choose a folder outside it."));
            }
        }
        EngineError folderError;
        if (!createDirectoriesForUser(target, &folderError)) {
            return fail(error, engineError(EngineErrorCode::Move,
                                           "Couldn’t move the data to " + target + ": " + folderError.description));
        }
        // Asked before libtorrent tries: its own failure on a read-only disk names whatever step
        // failed last ("No such file or directory").
        if (::access(target.c_str(), W_OK) != 0) {
            return fail(error, engineError(EngineErrorCode::Move, "Couldn’t move the data to " + target + ": " +
                                                                      errnoError().description));
        }
        // Written down before libtorrent touches a file, so that a start after a crash mid-move
        // knows the second place the data may be.
        record["movingTo"] = target;
        if (!writeManifest(error)) {
            record.erase("movingTo");
            return false;
        }
        // Never overwrite: a file of the same name at the target fails the whole move untouched.
        handle.move_storage(target, lt::move_flags_t::fail_if_exist);
        _moving.insert(torrentID);
        return true;
    };
    return onTransfer(torrentID, EngineErrorCode::Move, error, move);
}

void KLVTorrentEngine::removeFailedMoveCopies(const std::string& torrentID)
{
    const auto found = _book.records().find(torrentID);
    const auto live = _handles.find(torrentID);
    if (found == _book.records().end() || live == _handles.end() || !live->second.is_valid())
        return;
    const auto target = found->second.find("movingTo");
    if (target == found->second.end() || !target->is_string())
        return;
    const auto source = found->second.find("savePath");
    if (source == found->second.end() || !source->is_string())
        return;
    if (const auto info = live->second.torrent_file(); info && info->is_valid())
        removeCopiesAt(*info, source->get<std::string>(), target->get<std::string>());
}

void KLVTorrentEngine::finishMove(const std::string& torrentID, const std::optional<std::string>& newFolder,
                                  const std::string& failure)
{
    _moving.erase(torrentID);
    const auto found = _book.records().find(torrentID);
    if (found == _book.records().end())
        return;
    nlohmann::json& record = found->second;
    if (newFolder) {
        record["savePath"] = *newFolder;
        if (const auto device = folderDevice(*newFolder))
            record["folderDevice"] = *device;
    }
    record.erase("movingTo");
    _book.markChanged();
    EngineError writeError;
    if (!writeManifest(&writeError))
        _sessionError = writeError.description;
    if (!failure.empty()) {
        const auto name = record.find("name");
        const std::string title = name != record.end() && name->is_string() ? name->get<std::string>() : "the transfer";
        _sessionError = "Couldn’t move the data of “" + title + "”: " + failure +
                        ". The data stays in its folder.";
    }
    if (const auto live = _handles.find(torrentID); live != _handles.end() && live->second.is_valid())
        _resume.request(torrentID, live->second, lt::torrent_handle::save_info_dict);
}
