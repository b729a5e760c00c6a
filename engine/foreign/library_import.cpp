#include "engine/foreign/library_import.h"

#include "engine/foreign/library_locations.h"
#include "engine/torrent_engine.h"

namespace kelvor::engine::foreign {

ImportSummary importLibrary(KLVTorrentEngine& engine, const ForeignLibrary& library)
{
    ImportSummary summary;
    summary.client = library.client;
    summary.folder = library.folder;
    for (const ForeignEntry& entry : readLibrary(library)) {
        if (!entry.transfer) {
            summary.skipped.push_back({entry.source, entry.problem});
            continue;
        }
        EngineError error;
        if (engine.importTransfer(*entry.transfer, &error)) {
            ++summary.imported;
            if (entry.transfer->dataMissing)
                summary.missingData.push_back(entry.transfer->name);
        } else if (error.domain == kEngineDomain && error.code == EngineErrorCode::Duplicate) {
            ++summary.alreadyPresent;
        } else {
            summary.skipped.push_back({entry.source, error.description});
        }
    }
    return summary;
}

} // namespace kelvor::engine::foreign
