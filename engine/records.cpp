// The library of transfer records: the manifest on disk and bringing each record back to life.

#include "engine/torrent_engine.h"

#include "engine/atomic_file.h"
#include "engine/engine_internal.h"
#include "engine/file_read.h"
#include "engine/magnet_link.h"
#include "engine/manifest.h"
#include "engine/torrent_file_read.h"
#include "engine/transfer_id.h"

#include <libtorrent/magnet_uri.hpp>
#include <libtorrent/read_resume_data.hpp>
#include <libtorrent/torrent_info.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace kelvor::engine;

namespace {

constexpr const char* kDamagedManifestText =
    "The saved transfer list could not be read. Its original copy has been preserved in session storage.";
// Larger than any resume file libtorrent writes for a torrent file that can be added.
constexpr std::size_t kResumeFileLimit = 2 * kMaximumTorrentFileSize;
constexpr std::size_t kManifestLimit = 512 * 1024 * 1024;

struct RestoreFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Resume data, when it decodes and belongs to this id.
std::optional<lt::add_torrent_params> resumeParameters(const std::string& path, const std::string& id)
{
    const FileContents resume = readFileBounded(path, kResumeFileLimit);
    if (!resume.ok() || resume.bytes.empty())
        return std::nullopt;
    lt::error_code ec;
    lt::add_torrent_params params = lt::read_resume_data(
        lt::span<const char>(resume.bytes.data(), static_cast<std::ptrdiff_t>(resume.bytes.size())), ec);
    // A stray or copied resume file must not bring another torrent back under this id.
    if (ec || !hashesGiveID(infoHashesOf(params), id))
        return std::nullopt;
    return params;
}

lt::add_torrent_params fallbackParameters(const nlohmann::json& record, const std::string& torrentPath)
{
    const auto magnet = record.find("magnet");
    if (magnet != record.end() && magnet->is_string() && !magnet->get_ref<const std::string&>().empty()) {
        lt::error_code ec;
        lt::add_torrent_params params =
            lt::parse_magnet_uri(withLowerCaseScheme(magnet->get<std::string>()), ec);
        if (ec)
            throw RestoreFailure(ec.message());
        ignoreEmptySelectOnly(params); // restored as it was added
        return params;
    }
    // Read as adding reads it and parsed from memory, so whatever adding accepted also restores,
    // and a file swapped for something huge or endless cannot exhaust memory or stall the start.
    std::string bytes;
    EngineError failure;
    if (!readTorrentFile(torrentPath, bytes, &failure))
        throw RestoreFailure(failure.description);
    lt::error_code ec;
    auto info = std::make_shared<lt::torrent_info>(
        lt::span<const char>(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size())), ec, lt::from_span);
    if (ec)
        throw RestoreFailure(ec.message());
    lt::add_torrent_params params;
    params.ti = std::move(info);
    return params;
}

bool validFileMask(const nlohmann::json& mask, const lt::add_torrent_params& params)
{
    if (!mask.is_string())
        return false;
    const std::string& text = mask.get_ref<const std::string&>();
    if (text.empty() || text.find('1') == std::string::npos ||
        text.find_first_not_of("01") != std::string::npos)
        return false;
    if (params.ti && params.ti->is_valid() &&
        static_cast<std::size_t>(params.ti->num_files()) != text.size())
        return false;
    return true;
}

} // namespace

bool KLVTorrentEngine::writeManifest(EngineError* error)
{
    try {
        return writeFileAtomically(manifestPath(), manifestText(_records), error);
    } catch (const nlohmann::json::exception& e) {
        return fail(error, EngineError{"nlohmann.json", e.id, exceptionText(e)});
    } catch (const std::exception& e) {
        return fail(error, engineError(EngineErrorCode::Save, exceptionText(e)));
    }
}

void KLVTorrentEngine::loadManifest()
{
    const FileContents file = readFileBounded(manifestPath(), kManifestLimit);
    if (file.missing || (file.ok() && file.bytes.empty()))
        return;
    LoadedManifest loaded;
    if (file.ok())
        loaded = parseManifest(file.bytes);
    if (!file.ok() || loaded.damaged) {
        const auto seconds = std::llround(std::chrono::duration<double>(
            std::chrono::system_clock::now().time_since_epoch()).count());
        const std::string preserved = manifestPath() + ".damaged-" + std::to_string(seconds);
        // When no copy can be made, the manifest itself moves aside: the next manifest write must
        // never destroy the only copy of the library.
        if (!file.ok() || !writeFileAtomically(preserved, file.bytes, nullptr))
            std::rename(manifestPath().c_str(), preserved.c_str());
        _sessionError = kDamagedManifestText;
        return;
    }
    for (nlohmann::json& record : loaded.records) {
        const std::string id = record["id"].get<std::string>();
        nlohmann::json& stored = _records[id] = std::move(record);
        restoreRecord(stored);
    }
}

void KLVTorrentEngine::restoreRecord(nlohmann::json& record)
{
    try {
        const std::string id = record.at("id").get<std::string>();
        const auto savePath = record.find("savePath");
        if (savePath == record.end() || !savePath->is_string() ||
            savePath->get_ref<const std::string&>().empty() ||
            savePath->get_ref<const std::string&>().front() != '/')
            throw RestoreFailure("The saved download folder is invalid.");

        std::optional<lt::add_torrent_params> resumed = resumeParameters(pathForID(id, "resume"), id);
        lt::add_torrent_params params =
            resumed ? std::move(*resumed) : fallbackParameters(record, pathForID(id, "torrent"));

        params.save_path = savePath->get<std::string>();
        params.flags &= ~lt::torrent_flags::auto_managed;

        if (const auto mask = record.find("fileMask"); mask != record.end()) {
            if (!validFileMask(*mask, params))
                throw RestoreFailure("The saved file selection is invalid.");
            params.file_priorities.clear();
            params.piece_priorities.clear();
            for (const char c : mask->get_ref<const std::string&>())
                params.file_priorities.push_back(c == '1' ? lt::default_priority : lt::dont_download);
        }

        const auto preview = record.find("preview");
        if (preview != record.end() && truthy(*preview))
            params.flags |= lt::torrent_flags::upload_mode;
        else
            params.flags &= ~lt::torrent_flags::upload_mode;
        const auto paused = record.find("paused");
        if (paused != record.end() && truthy(*paused))
            params.flags |= lt::torrent_flags::paused;
        else
            params.flags &= ~lt::torrent_flags::paused;

        // The record's limits, not whatever the resume data says (0: none).
        params.download_limit = transferLimitOf(record, "downloadLimit");
        params.upload_limit = transferLimitOf(record, "uploadLimit");

        lt::error_code ec;
        lt::torrent_handle handle = _session->add_torrent(std::move(params), ec);
        if (ec)
            throw RestoreFailure(ec.message());
        _handles[id] = handle;
        record.erase("restoreError");
    } catch (const std::exception& e) {
        record["restoreError"] = repairUTF8(exceptionText(e));
    }
}
