/*
 * Builds a state directory transfer by transfer, then opens an engine over it and brings it to a
 * steady state before a benchmark takes over. The manifest is written last, from the records
 * gathered in the loop. Opening checks that the handles match the number of transfers written, so
 * a partly loaded library is not measured.
 */
#include "bench/common/paused_library.h"

#include "bench/common/bare_queries.h"
#include "bench/common/measure.h"
#include "tests/support/state_directory_writer.h"
#include "tests/support/torrent_maker.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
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
        // The sizes exist in the torrent's metadata alone, since the payload is not written.
        options.fileSizes.assign(library.filesEach, 48'000);
        options.writePayload = false;
        const test::MadeTorrent torrent = test::makeTorrent(payloadFolder, options);
        state.writeTorrentFile(torrent);
        state.writeResumeData(torrent);
        // Added times lie one second apart, so the transfers have distinct times in index order.
        records.push_back(test::recordFor(torrent, {.paused = true, .addedAt = 1'700'000'000.0 + i}));
    }
    state.writeManifest(records);
}

std::unique_ptr<PausedEngine> openPausedEngine(const PausedLibrary& library)
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    // The engine is declared after the two folders in PausedEngine, so it is destroyed before
    // them.
    auto opened = std::make_unique<PausedEngine>();
    writePausedLibrary(opened->state.path(), opened->payload.path(), library);
    // The clock starts once the library is on disk, which leaves writing it out of the figure.
    const Clock::time_point created = Clock::now();
    EngineError error;
    opened->engine = KLVTorrentEngine::create(opened->state.path(), &error);
    if (!opened->engine) {
        std::fprintf(stderr, "engine creation failed: %s\n", error.description.c_str());
        return nullptr;
    }
    const std::optional<std::string> first = opened->engine->snapshotJSON(&error);
    opened->createToFirstSnapshotMs = millisecondsSince(created);
    if (!first || opened->engine->handlesForTesting().size() != std::size_t(library.transfers)) {
        std::fprintf(stderr, "first snapshot failed: %s\n", error.description.c_str());
        return nullptr;
    }
    // Runs after the first-snapshot time is taken, so these warm-up rounds do not count in it.
    for (int i = 0; i < 3; ++i) {
        opened->engine->snapshotJSON();
        bareQueries(*opened->engine);
    }
    return opened;
}

} // namespace kelvor::bench
