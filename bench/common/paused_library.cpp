#include "bench/common/paused_library.h"

#include "tests/support/state_directory_writer.h"
#include "tests/support/torrent_maker.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace kelvor::bench {

void writePausedLibrary(const std::string& stateFolder, const std::string& payloadFolder,
                        const PausedLibrary& library)
{
    const test::StateDirectoryWriter state(stateFolder);
    std::vector<nlohmann::json> records;
    records.reserve(library.transfers);
    for (int i = 0; i < library.transfers; ++i) {
        test::TorrentOptions options;
        options.name = library.namePrefix + std::to_string(i);
        options.fileSizes.assign(library.filesEach, 48'000);
        options.writePayload = false;
        const test::MadeTorrent torrent = test::makeTorrent(payloadFolder, options);
        state.writeTorrentFile(torrent);
        state.writeResumeData(torrent);
        records.push_back(test::recordFor(torrent, {.paused = true, .addedAt = 1'700'000'000.0 + i}));
    }
    state.writeManifest(records);
}

} // namespace kelvor::bench
