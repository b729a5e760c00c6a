/*
 * Brings the entries of another client's library into the engine and tallies how each one fared.
 * importLibrary reads the entries through readLibraryGuarded and passes them to importBatch as one
 * batch; importBatch can also be called on successive slices of a list that share one summary.
 * Skipped and duplicate entries are tallied as they are met, while imported ones count only once
 * finishImportBatch has succeeded.
 */
#include "engine/foreign/library_import.h"

#include "engine/foreign/library_locations.h"
#include "engine/torrent_engine.h"

#include <algorithm>

namespace kelvor::engine::foreign {

// A failed read becomes an entry without a transfer, so importBatch lists it under skipped like a
// damaged entry and callers need no error path of their own.
std::vector<ForeignEntry> readLibraryGuarded(const ForeignLibrary& library)
{
    try {
        return readLibrary(library);
    } catch (const std::exception& e) {
        return {ForeignEntry{library.folder, std::nullopt, std::string("The library could not be read: ") + e.what()}};
    } catch (...) {
        return {ForeignEntry{library.folder, std::nullopt, "The library could not be read."}};
    }
}

void importBatch(KLVTorrentEngine& engine, const std::vector<ForeignEntry>& entries, std::size_t first,
                 std::size_t count, ImportSummary& summary)
{
    // The last slice may be short: with 25 entries, first 20 and count 10, end is 25.
    const std::size_t end = std::min(entries.size(), first + count);
    // Holds the successes back until the batch is finished; sources remembers their files in case
    // it fails.
    ImportSummary batch;
    std::vector<std::string> sources;
    engine.beginImportBatch();
    for (std::size_t at = first; at < end; ++at) {
        const ForeignEntry& entry = entries[at];
        if (!entry.transfer) {
            summary.skipped.push_back({entry.source, entry.problem});
            continue;
        }
        EngineError error;
        if (engine.importTransfer(*entry.transfer, &error)) {
            ++batch.imported;
            sources.push_back(entry.source);
            if (entry.transfer->dataMissing)
                batch.missingData.push_back(entry.transfer->name);
        } else if (error.domain == kEngineDomain && error.code == EngineErrorCode::Duplicate) {
            ++summary.alreadyPresent;
        } else {
            summary.skipped.push_back({entry.source, error.description});
        }
    }
    EngineError error;
    // On failure every entry taken in this batch is reported as skipped with the same reason, and
    // neither imported nor missingData grows.
    if (!engine.finishImportBatch(&error)) {
        for (const std::string& source : sources)
            summary.skipped.push_back({source, error.description});
        return;
    }
    summary.imported += batch.imported;
    summary.missingData.insert(summary.missingData.end(), batch.missingData.begin(), batch.missingData.end());
}

ImportSummary importLibrary(KLVTorrentEngine& engine, const ForeignLibrary& library)
{
    ImportSummary summary;
    summary.client = library.client;
    summary.folder = library.folder;
    const std::vector<ForeignEntry> entries = readLibraryGuarded(library);
    importBatch(engine, entries, 0, entries.size(), summary);
    return summary;
}

} // namespace kelvor::engine::foreign
