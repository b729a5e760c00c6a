/*
 * Builds manifest records from made torrents and writes them, the torrent files and the resume
 * data below one state directory. Each per-transfer file is named after the torrent's id, the same
 * id its record carries, which is what ties the three together. The raw-text and raw-bytes writers
 * take their content unchecked, so damaged files go through the same paths as good ones.
 */
#include "tests/support/state_directory_writer.h"

#include "tests/support/temporary_directory.h"

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/write_resume_data.hpp>

namespace kelvor::test {

nlohmann::json recordFor(const MadeTorrent& torrent, const RecordOptions& options)
{
    nlohmann::json record = {
        {"id", torrent.id},
        {"name", torrent.info->name()},
        {"savePath", options.savePath.value_or(torrent.savePath)},
        {"paused", options.paused},
        {"addedAt", options.addedAt},
    };
    // The optional keys are left out rather than written as null or false, so a plain record has
    // just the five keys above.
    if (options.magnet)
        record["magnet"] = *options.magnet;
    if (options.preview)
        record["preview"] = true;
    return record;
}

StateDirectoryWriter::StateDirectoryWriter(std::string stateDirectory) : m_path(std::move(stateDirectory)) {}

std::string StateDirectoryWriter::pathForID(const std::string& id, const std::string& extension) const
{
    return m_path + "/torrents/" + id + "." + extension;
}

void StateDirectoryWriter::writeManifest(const std::vector<nlohmann::json>& records) const
{
    const nlohmann::json manifest = {{"version", 1}, {"torrents", records}};
    writeManifestText(manifest.dump(2));
}

void StateDirectoryWriter::writeManifestText(const std::string& text) const
{
    writeFile(manifestPath(), text);
}

nlohmann::json StateDirectoryWriter::readManifest() const
{
    // A missing file gives JSON null; readFile() alone would return an empty text and hide the
    // difference.
    if (!fileExists(manifestPath()))
        return nullptr;
    // The false turns off parse exceptions, so bad JSON yields a discarded value, which is turned
    // into null for the caller.
    nlohmann::json parsed = nlohmann::json::parse(readFile(manifestPath()), nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

void StateDirectoryWriter::writeTorrentFile(const MadeTorrent& torrent) const
{
    writeFile(pathForID(torrent.id, "torrent"), std::string(torrent.bytes.begin(), torrent.bytes.end()));
}

void StateDirectoryWriter::writeResumeData(const MadeTorrent& torrent) const
{
    lt::add_torrent_params params;
    // The params need a non-const torrent_info, so the shared const one is copied.
    params.ti = std::make_shared<lt::torrent_info>(*torrent.info);
    params.info_hashes = torrent.info->info_hashes();
    params.save_path = torrent.savePath;
    // Assigning replaces the default flags altogether, so paused is the only flag set in the
    // resume data.
    params.flags = lt::torrent_flags::paused;
    const std::vector<char> bytes = lt::write_resume_data_buf(params);
    writeResumeBytes(torrent.id, std::string(bytes.begin(), bytes.end()));
}

void StateDirectoryWriter::writeResumeBytes(const std::string& id, const std::string& bytes) const
{
    writeFile(pathForID(id, "resume"), bytes);
}

} // namespace kelvor::test
