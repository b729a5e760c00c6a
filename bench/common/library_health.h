#pragma once

// Benchmarks refuse to report a figure over a library in which some transfer is in error (a
// folder that does not exist, a missing payload): such a library costs nothing because nothing
// runs, and its figure would flatter.

#include <string>

namespace kelvor::bench {

// Opens an offline engine on the state folder, waits (bounded) for its checks to settle, and
// tells whether every one of `expected` transfers is listed without an error and, when
// `state` is given, in that state. The reason it is not, in `why`. The engine is shut down again.
bool libraryIsHealthy(const std::string& stateFolder, int expected, const std::string& state, std::string& why);

} // namespace kelvor::bench
