#pragma once

// Importing a whole library of another client into the engine, entry by entry, with a tally of
// what came in and what did not, and why.

#include "engine/foreign/foreign_transfer.h"

#include <string>
#include <vector>

class KLVTorrentEngine;

namespace kelvor::engine::foreign {

struct ImportSummary {
    Client client = Client::QBittorrent;
    std::string folder;
    int imported = 0;                     // every transfer that came in, the paused ones too
    int alreadyPresent = 0;               // entries whose torrent is in the library already
    std::vector<std::string> missingData; // names of those imported paused because their data is gone
    struct Skipped {
        std::string source; // the entry's file in the other client's folder
        std::string reason;
    };
    std::vector<Skipped> skipped; // damaged entries, and entries the engine refused
};

// Reads the library and imports each entry in file name order. Nothing of the other client is
// changed. An interruption leaves the entries imported so far, each whole.
ImportSummary importLibrary(KLVTorrentEngine& engine, const ForeignLibrary& library);

// The entries of the library, read and never thrown out of: a reader that throws on a crafted file
// gives one entry naming the failure.
std::vector<ForeignEntry> readLibraryGuarded(const ForeignLibrary& library);

// Imports entries [first, first + count) as one batch, with one manifest write, into summary.
void importBatch(KLVTorrentEngine& engine, const std::vector<ForeignEntry>& entries, std::size_t first,
                 std::size_t count, ImportSummary& summary);

} // namespace kelvor::engine::foreign
