/*
 * Starts a program as a child with its output on a pipe, waits for its ready text, lets it settle,
 * then compares its CPU time at both ends of a window. The environment is changed in the child
 * after the fork, so the benchmark's own stays as it was. The pipe is drained in all phases,
 * because a child blocked on a full pipe would look idle. The console variant first writes a
 * paused library for the child to open, and the bench entry point turns the figures into printed
 * lines and an exit status.
 */
#include "bench/common/console_idle.h"

#include "bench/common/child_process.h"
#include "bench/common/paused_library.h"
#include "bench/common/temporary_home.h"
#include "tests/support/temporary_directory.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvor::bench {

ConsoleIdle measureConsoleIdle(const char* program, int transfers, int filesEach, std::chrono::seconds window)
{
    // These folders must outlive the child; measureIdleProgram reaps it before returning.
    test::TemporaryDirectory home;
    test::TemporaryDirectory payload;
    test::TemporaryDirectory stateFolder;
    writePausedLibrary(stateFolder.path(), payload.path(),
                       {.transfers = transfers, .filesEach = filesEach, .namePrefix = "idle-"});
    // A few polls after it is ready, so that libtorrent has settled its resume-data checks.
    return measureIdleProgram({program}, home.path(), stateFolder.path(), "Transfers paused", std::chrono::seconds(5),
                              window);
}

ConsoleIdle measureIdleProgram(const std::vector<std::string>& arguments, const std::string& home,
                               const std::string& stateFolder, const std::string& readyText,
                               std::chrono::seconds settle, std::chrono::seconds window)
{
    ConsoleIdle result;
    int output[2];
    // Close-on-exec drops both original descriptors in the started program; the copy dup2 puts on
    // standard output does not inherit the flag and stays open.
    if (::pipe2(output, O_CLOEXEC) != 0)
        return result;
    std::vector<char*> argv;
    // The pointers borrow from `arguments`, which must stay unchanged until the exec. The list
    // ends with a null pointer, as exec requires.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        useTemporaryHome(home, stateFolder);
        // KELVOR_BENCH_WRAPPER runs the measured program under a profiler (perf record, heaptrack).
        if (const char* wrapper = std::getenv("KELVOR_BENCH_WRAPPER"); wrapper && *wrapper) {
            // The wrapper goes in front, so {program, null} becomes {wrapper, program, null}.
            argv.insert(argv.begin(), const_cast<char*>(wrapper));
            ::execvp(wrapper, argv.data());
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(output[1]);

    std::string seen;
    // A child that exits early, also with 127 after a failed exec, closes the pipe and ends this
    // wait before the 300 seconds are over. That works because the parent has closed its own copy
    // of the write end.
    if (!drainOutput(output[0], seen, Clock::now() + std::chrono::seconds(300), readyText)) {
        std::fprintf(stderr, "%s did not get ready; it printed:\n%s\n", arguments[0].c_str(), seen.c_str());
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(output[0]);
        return result;
    }
    result.ready = true;
    drainOutput(output[0], seen, Clock::now() + settle);

    const double before = cpuSecondsOf(child);
    const Clock::time_point start = Clock::now();
    // The wait may end early or run slightly over, so the elapsed time is measured below instead
    // of taken from `window`.
    drainOutput(output[0], seen, start + window);
    const double after = cpuSecondsOf(child);
    result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.cpuSeconds = after - before;
    result.residentMegabytes = residentMegabytesOf(child);

    const double stop = terminateAndWait(child, output[0], seen, std::chrono::seconds(60));
    result.stopped = stop >= 0;
    result.stopSeconds = stop < 0 ? -stop : stop;
    ::close(output[0]);
    return result;
}

int runConsoleIdleBench(const char* program, int transfers, int filesEach, std::chrono::seconds window, const char* bar,
                        const char* limit)
{
    const ConsoleIdle idle = measureConsoleIdle(program, transfers, filesEach, window);
    if (!idle.ready)
        return 1;
    std::printf("console program, %d paused transfers of %d files, offline: %.2f s CPU over %.1f s, %.0f MB resident\n",
                transfers, filesEach, idle.cpuSeconds, idle.wallSeconds, idle.residentMegabytes);
    std::printf("stopped on SIGTERM: %s, after %.2f s\n", idle.stopped ? "yes" : "no", idle.stopSeconds);
    // The limit is text to print and is not compared here: 0.30 s of CPU over 60 s prints 0.50,
    // and the exit status depends on readiness and a proper stop alone.
    std::printf("BAR %s %.2f < %s\n", bar, idle.percentOfOneCore(), limit);
    return idle.stopped ? 0 : 1;
}

} // namespace kelvor::bench
