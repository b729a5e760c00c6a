// Selecting all of 5,000 transfers in the list and pausing them: the list's Ctrl+A and the ids it
// hands over, then the engine's one operation for all of them (the job the store sends), with the
// transfers running before each round. The median of several rounds.

#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "engine/torrent_engine.h"
#include "model/snapshot_decoder.h"
#include "model/views/main_window/visible_transfers_model.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kelvor::bench;

namespace {

// Opens a paused library, decodes one engine snapshot into the list model, then alternates an
// untimed resume with a timed select-and-pause. The ids travel from the model's selection back to
// the engine as strings. The model is filled once and not refreshed between rounds, so its rows
// keep the state of that first snapshot while the engine's transfers change.
constexpr int kTransfers = 5000;
constexpr int kRounds = 5;

} // namespace

int main(int argc, char** argv)
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    QCoreApplication app(argc, argv);
    const std::unique_ptr<PausedEngine> paused =
        openPausedEngine({.transfers = kTransfers, .filesEach = 1, .namePrefix = "transfer-"});
    if (!paused)
        return 1;
    // A reference into what paused owns, so paused has to outlive every use of it.
    KLVTorrentEngine& engine = *paused->engine;
    const std::optional<std::string> document = engine.snapshotJSON();
    const std::optional<EngineSnapshot> snapshot = document ? decodeEngineSnapshot(*document) : std::nullopt;
    if (!snapshot || snapshot->torrents.size() != kTransfers) {
        std::fprintf(stderr, "the library did not open\n");
        return 1;
    }
    VisibleTransfersModel list;
    list.setTorrents(snapshot->torrents);
    // Resuming takes its ids from the engine itself, so it does not depend on the list's
    // selection.
    std::vector<std::string> all;
    for (const auto& [id, handle] : engine.handlesForTesting())
        all.push_back(id);

    std::vector<double> rounds;
    std::vector<double> selecting;
    for (int round = 0; round < kRounds; ++round) {
        EngineError error;
        if (!engine.setPaused(false, all, &error).empty()) {
            std::fprintf(stderr, "resuming failed: %s\n", error.description.c_str());
            return 1;
        }
        // Done before the clock starts: without it, rounds after the first would begin with last
        // round's full selection.
        list.clickRow(list.idAt(0), false, false);
        const Clock::time_point start = Clock::now();
        list.selectAll();
        const QStringList chosen = list.selectedIDs();
        std::vector<std::string> ids;
        ids.reserve(std::size_t(chosen.size()));
        for (const QString& id : chosen)
            ids.push_back(id.toStdString());
        // Both readings count from the same start, so this one, with the conversion of the ids, is
        // contained in the round's total.
        selecting.push_back(millisecondsSince(start));
        // The size check keeps a partial selection, which would pause faster, from passing as a
        // result.
        if (!engine.setPaused(true, ids, &error).empty() || ids.size() != std::size_t(kTransfers)) {
            std::fprintf(stderr, "pausing failed: %s\n", error.description.c_str());
            return 1;
        }
        rounds.push_back(millisecondsSince(start));
    }
    const double total = median(rounds);
    std::printf("select all and pause %d transfers: %.1f ms (of which the list's selection %.1f ms), one manifest "
                "write\n", kTransfers, total, median(selecting));
    std::printf("BAR select_all_pause_5000_ms %.1f < 500\n", total);
    return 0;
}
