// CPU use of the console program while nothing happens: offline mode, 100 paused transfers of 100
// files each, measured over 60 s once the store is ready. The figure is the program's user and
// system time over that window, all its threads together (the kernel's per-process accounting,
// which getrusage reports), as a share of one core.

#include "bench/common/measure.h"
#include "bench/common/paused_library.h"
#include "tests/support/temporary_directory.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kTransfers = 100;
constexpr int kFilesEach = 100;
constexpr auto kWindow = std::chrono::seconds(60);

// User plus system time of the whole process so far, in seconds.
double cpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name may hold spaces; the fields that follow start after its closing parenthesis.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::vector<std::string> values;
    for (std::string value; fields >> value;)
        values.push_back(value);
    if (values.size() < 13)
        return -1;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    return (std::stod(values[11]) + std::stod(values[12])) / ticks;   // utime, stime
}

// Reads what the program printed until `until` (or, when `waitFor` is given, until a line holds
// it); false on end of output.
bool drain(int fd, std::string& seen, Clock::time_point until, const std::string& waitFor = {})
{
    while (Clock::now() < until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, int(std::max<long long>(1, left))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, size_t(got));
        if (!waitFor.empty() && seen.find(waitFor) != std::string::npos)
            return true;
        if (seen.size() > 1 << 20)
            seen.erase(0, seen.size() - 4096);
    }
    return waitFor.empty();
}

} // namespace

int main()
{
    TemporaryDirectory home;
    TemporaryDirectory payload;
    TemporaryDirectory stateFolder;
    writePausedLibrary(stateFolder.path(), payload.path(),
                       {.transfers = kTransfers, .filesEach = kFilesEach, .namePrefix = "idle-"});

    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return 1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
            ::setenv(variable, home.path().c_str(), 1);
        ::setenv("KELVOR_STATE_DIRECTORY", stateFolder.path().c_str(), 1);
        ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
        ::execl(KELVOR_CONSOLE_PROGRAM, KELVOR_CONSOLE_PROGRAM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);

    std::string seen;
    if (!drain(output[0], seen, Clock::now() + std::chrono::seconds(120), "Transfers paused")) {
        std::fprintf(stderr, "the console program did not get ready; it printed:\n%s\n", seen.c_str());
        ::kill(child, SIGKILL);
        return 1;
    }
    // A few polls first, so that libtorrent has settled its resume-data checks.
    drain(output[0], seen, Clock::now() + std::chrono::seconds(5));

    const double before = cpuSecondsOf(child);
    const Clock::time_point start = Clock::now();
    drain(output[0], seen, start + kWindow);
    const double after = cpuSecondsOf(child);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();

    ::kill(child, SIGTERM);
    int status = 0;
    bool ended = false;
    for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(60); Clock::now() < deadline;) {
        drain(output[0], seen, Clock::now() + std::chrono::milliseconds(200));
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
    }
    if (!ended) {
        std::fprintf(stderr, "the console program did not stop on SIGTERM\n");
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }

    const double percent = 100.0 * (after - before) / wall;
    std::printf("console program, %d paused transfers of %d files, offline: %.2f s CPU over %.1f s\n",
                kTransfers, kFilesEach, after - before, wall);
    std::printf("stopped on SIGTERM: %s\n", ended && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "yes" : "no");
    std::printf("BAR idle_cpu_percent %.2f < 2\n", percent);
    return ended ? 0 : 1;
}
