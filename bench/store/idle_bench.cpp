// CPU use of the console program while nothing happens: offline mode, 100 paused transfers of 100
// files each, measured over 60 s once the store is ready. The figure is the program's user and
// system time over that window, all its threads together (the kernel's per-process accounting),
// as a share of one core.

#include "bench/common/console_idle.h"

#include <cstdio>

using namespace kelvor::bench;

int main()
{
    constexpr int kTransfers = 100;
    constexpr int kFilesEach = 100;
    const ConsoleIdle idle = measureConsoleIdle(KELVOR_CONSOLE_PROGRAM, kTransfers, kFilesEach, std::chrono::seconds(60));
    if (!idle.ready)
        return 1;
    std::printf("console program, %d paused transfers of %d files, offline: %.2f s CPU over %.1f s\n",
                kTransfers, kFilesEach, idle.cpuSeconds, idle.wallSeconds);
    std::printf("stopped on SIGTERM: %s\n", idle.stopped ? "yes" : "no");
    std::printf("BAR idle_cpu_percent %.2f < 2\n", idle.percentOfOneCore());
    return idle.stopped ? 0 : 1;
}
