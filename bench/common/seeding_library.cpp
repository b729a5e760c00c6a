/*
 * Writes a library that is already complete: real payload files, torrent files, and resume data
 * claiming the pieces are present. The resume data is assembled here with libtorrent's own writer,
 * because it has to carry the full piece set. Records are collected along the way and go into the
 * manifest at the end.
 */
#include "bench/common/seeding_library.h"

#include "tests/support/state_directory_writer.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/add_torrent_params.hpp>
#include <libtorrent/write_resume_data.hpp>

#include <nlohmann/json.hpp>

#include <vector>

namespace kelvor::bench {

void writeSeedingLibrary(const std::string& stateFolder, const std::string& payloadFolder,
                         const SeedingLibrary& library)
{
    const test::StateDirectoryWriter state(stateFolder);
    std::vector<nlohmann::json> records;
    records.reserve(library.transfers);
    for (int i = 0; i < library.transfers; ++i) {
        test::TorrentOptions options;
        options.name = library.namePrefix + std::to_string(i);
        // Small files: the payload of a thousand transfers stays a few MB.
        options.fileSizes.assign(library.filesEach, 1'000);
        const test::MadeTorrent torrent = test::makeTorrent(payloadFolder, options);
        state.writeTorrentFile(torrent);
        lt::add_torrent_params params;
        // A copy of the torrent's info, owned by the parameters.
        params.ti = std::make_shared<lt::torrent_info>(*torrent.info);
        params.info_hashes = torrent.info->info_hashes();
        params.save_path = torrent.savePath;
        // One bit per piece, set to true, so the resume data describes a finished download with
        // nothing left to fetch.
        params.have_pieces.resize(torrent.info->num_pieces(), true);
        params.total_downloaded = torrent.info->total_size(); // downloaded once, long ago
        const std::vector<char> bytes = lt::write_resume_data_buf(params);
        // Built from the iterator range, because the bencoded data is binary and may hold zero
        // bytes.
        state.writeResumeBytes(torrent.id, std::string(bytes.begin(), bytes.end()));
        records.push_back(test::recordFor(torrent, {.paused = false, .addedAt = 1'700'000'000.0 + i}));
    }
    state.writeManifest(records);
}

} // namespace kelvor::bench
