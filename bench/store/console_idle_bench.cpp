// The console program at scale, left alone: 1,000 paused transfers of 100 files each, offline,
// CPU over 20 s once it is ready (all threads, as a share of one core). Twenty seconds hold twenty
// polls and one periodic save, which is what an idle minute repeats.

#include "bench/common/console_idle.h"

using namespace kelvor::bench;

int main()
{
    return runConsoleIdleBench(KELVOR_CONSOLE_PROGRAM, 1000, 100, std::chrono::seconds(20),
                               "console_idle_cpu_1000_percent", "0.5");
}
