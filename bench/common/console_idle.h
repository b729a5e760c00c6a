#pragma once

// The console program left alone on a paused library: its CPU over a window once it is ready.

#include <chrono>
#include <string>
#include <vector>

namespace kelvor::bench {

struct ConsoleIdle {
    bool ready = false;        // it printed "Transfers paused" in time
    double cpuSeconds = 0;     // user and system time of all its threads over the window
    double wallSeconds = 0;
    double residentMegabytes = 0; // at the end of the window
    bool stopped = false;      // exited with status 0 on SIGTERM
    double stopSeconds = 0;

    double percentOfOneCore() const { return wallSeconds > 0 ? 100.0 * cpuSeconds / wallSeconds : 0; }
};

// Offline, with its own home and state directory; `program` is the console's path.
ConsoleIdle measureConsoleIdle(const char* program, int transfers, int filesEach, std::chrono::seconds window);

// Any program left alone: started with `arguments` (the program first) in the temporary home and
// state folder, ready once it printed `readyText`, given `settle` to settle, then measured over
// `window` and stopped with SIGTERM.
ConsoleIdle measureIdleProgram(const std::vector<std::string>& arguments, const std::string& home,
                               const std::string& stateFolder, const std::string& readyText,
                               std::chrono::seconds settle, std::chrono::seconds window);

// The whole of an idle benchmark: measures as above, prints the figures and "BAR <bar> <percent of
// one core> < <limit>", and gives the program's exit status (0 when it got ready and stopped).
int runConsoleIdleBench(const char* program, int transfers, int filesEach, std::chrono::seconds window, const char* bar,
                        const char* limit);

} // namespace kelvor::bench
