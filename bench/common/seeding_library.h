#pragma once

// A library whose every transfer is complete and seeding: payload on disk in absolute folders,
// resume data that holds every piece, records not paused. What most users keep most of the time.

#include <string>

namespace kelvor::bench {

struct SeedingLibrary {
    int transfers = 0;
    int filesEach = 0;
    std::string namePrefix = "seed-";
};

// The payloads go into payloadFolder (absolute), the state into stateFolder.
void writeSeedingLibrary(const std::string& stateFolder, const std::string& payloadFolder,
                         const SeedingLibrary& library);

} // namespace kelvor::bench
