// CPU use of the console program while nothing happens: offline mode, 100 paused transfers of 100
// files each, measured over 60 s once the store is ready. The figure is the program's user and
// system time over that window, all its threads together (the kernel's per-process accounting),
// as a share of one core.

#include "bench/common/console_idle.h"

using namespace kelvor::bench;

int main()
{
    return runConsoleIdleBench(KELVOR_CONSOLE_PROGRAM, 100, 100, std::chrono::seconds(60), "idle_cpu_percent", "2");
}
