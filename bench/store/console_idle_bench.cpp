// The console program at scale, left alone: 1,000 paused transfers of 100 files each, offline,
// CPU over 20 s once it is ready (all threads, as a share of one core). Twenty seconds hold twenty
// polls and one periodic save, which is what an idle minute repeats.

#include "bench/common/console_idle.h"

#include <cstdio>

using namespace kelvor::bench;

int main()
{
    constexpr int kTransfers = 1000;
    constexpr int kFilesEach = 100;
    const ConsoleIdle idle = measureConsoleIdle(KELVOR_CONSOLE_PROGRAM, kTransfers, kFilesEach, std::chrono::seconds(20));
    if (!idle.ready)
        return 1;
    std::printf("console program, %d paused transfers of %d files, offline: %.2f s CPU over %.1f s, %.0f MB resident\n",
                kTransfers, kFilesEach, idle.cpuSeconds, idle.wallSeconds, idle.residentMegabytes);
    std::printf("stopped on SIGTERM: %s, after %.2f s\n", idle.stopped ? "yes" : "no", idle.stopSeconds);
    std::printf("BAR console_idle_cpu_1000_percent %.2f < 0.5\n", idle.percentOfOneCore());
    return idle.stopped ? 0 : 1;
}
