// The console program over a library that seeds: 1,000 complete transfers of 4 files each, seeding
// with no peer, offline, left alone. Its CPU over 30 s once settled (all threads, as a share of one
// core) is set against bare libtorrent's over the same torrents, held by a small program with one
// post_torrent_updates a second. A seed that nobody asks for anything costs nothing to watch.

#include "bench/common/console_idle.h"
#include "bench/common/library_health.h"
#include "bench/common/seeding_library.h"
#include "tests/support/temporary_directory.h"

#include <algorithm>
#include <cstdio>

using namespace kelvor::bench;

int main()
{
    constexpr int kTransfers = 1000;
    const std::chrono::seconds window(30);
    kelvor::test::TemporaryDirectory home;
    kelvor::test::TemporaryDirectory payload;
    kelvor::test::TemporaryDirectory state;
    writeSeedingLibrary(state.path(), payload.path(), {.transfers = kTransfers, .filesEach = 4});
    std::string why;
    if (!libraryIsHealthy(state.path(), kTransfers, "seeding", why)) {
        std::fprintf(stderr, "not measured: the library is not all seeding (%s)\n", why.c_str());
        return 1;
    }

    const ConsoleIdle bare = measureIdleProgram({KELVOR_BARE_SEEDING_PROGRAM, state.path()}, home.path(), state.path(),
                                                "SEEDING " + std::to_string(kTransfers), std::chrono::seconds(5), window);
    // Ready once the summary counts the whole library (no restore count any more), then a few
    // polls for libtorrent's checks of the resume data to end.
    const ConsoleIdle console = measureIdleProgram({KELVOR_CONSOLE_PROGRAM}, home.path(), state.path(), "000 transfers · ",
                                                   std::chrono::seconds(10), window);
    if (!bare.ready || !console.ready)
        return 1;
    std::printf("bare libtorrent, %d seeding transfers, one post_torrent_updates a second: %.2f s CPU over %.1f s "
                "(%.2f %% of one core), %.0f MB resident\n",
                kTransfers, bare.cpuSeconds, bare.wallSeconds, bare.percentOfOneCore(), bare.residentMegabytes);
    std::printf("console program, the same transfers: %.2f s CPU over %.1f s (%.2f %% of one core), %.0f MB resident\n",
                console.cpuSeconds, console.wallSeconds, console.percentOfOneCore(), console.residentMegabytes);
    // A floor of 10 ms for the bare side, so that a quiet window does not divide by nearly nothing.
    const double ratio = console.percentOfOneCore() / std::max(bare.percentOfOneCore(), 100.0 * 0.01 / bare.wallSeconds);
    std::printf("BAR console_seeding_1000_over_bare %.2f <= 1.5\n", ratio);
    return console.stopped && bare.stopped ? 0 : 1;
}
