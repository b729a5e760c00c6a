/*
 * Samples a child process through /proc and talks to it through a pipe and signals. The two /proc
 * readers give one-off figures, so a caller takes CPU time twice and subtracts. drainOutput
 * doubles as the timed wait, since emptying the pipe keeps the child from blocking on a full one.
 * terminateAndWait relies on that too, draining between its checks for the exit.
 */
#include "bench/common/child_process.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvor::bench {

double cpuSecondsOf(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // The command name may hold spaces; the fields that follow start after its closing parenthesis.
    std::istringstream fields(text.substr(close + 2));
    // Counting starts at the state letter, the third field of the stat line, so index 11 is field
    // 14 (utime) and index 12 is field 15 (stime).
    std::vector<std::string> values;
    for (std::string value; fields >> value;)
        values.push_back(value);
    if (values.size() < 13)
        return -1;
    const double ticks = double(::sysconf(_SC_CLK_TCK));
    // Both are in clock ticks: at 100 ticks per second, 150 and 50 give 2.0 seconds.
    return (std::stod(values[11]) + std::stod(values[12])) / ticks;   // utime, stime
}

double residentMegabytesOf(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;   // kB
    }
    return -1;
}

bool drainOutput(int fd, std::string& seen, Clock::time_point until, const std::string& waitFor)
{
    while (Clock::now() < until) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd waiting{fd, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the loop condition, which decides whether
        // time is up. The minimum of 1 ms avoids spinning when less than a millisecond is left.
        if (::poll(&waiting, 1, int(std::max<long long>(1, left))) <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        seen.append(buffer, std::size_t(got));
        if (!waitFor.empty() && seen.find(waitFor) != std::string::npos)
            return true;
        // Trimmed after the search, so a text completed by this read is still found; the last
        // 4,096 bytes stay for a text split between reads.
        if (seen.size() > 1 << 20)
            seen.erase(0, seen.size() - 4096);
    }
    return waitFor.empty();
}

double terminateAndWait(pid_t pid, int outputFd, std::string& seen, std::chrono::seconds patience)
{
    const Clock::time_point start = Clock::now();
    ::kill(pid, SIGTERM);
    int status = 0;
    for (const Clock::time_point deadline = start + patience; Clock::now() < deadline;) {
        drainOutput(outputFd, seen, Clock::now() + std::chrono::milliseconds(10));
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            // The sign carries the verdict: an exit with status 0 after 0.4 s gives 0.4, another
            // status or a signal gives -0.4.
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -seconds;
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

} // namespace kelvor::bench
