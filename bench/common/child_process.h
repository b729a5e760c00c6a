#pragma once

// Figures of a program the benchmark started as a child process, read from /proc, and reading
// what it prints with a deadline.

#include "bench/common/measure.h"

#include <string>

#include <sys/types.h>

namespace kelvor::bench {

// User plus system time of the whole process so far (all its threads), in seconds; -1 when unknown.
double cpuSecondsOf(pid_t pid);

// The process's resident memory now, in MB of 1,024 KiB; -1 when unknown.
double residentMegabytesOf(pid_t pid);

// Reads what the program printed into `seen` until `until` or, when `waitFor` is given, until the
// output holds it. False on end of output, or when the text never came.
bool drainOutput(int fd, std::string& seen, Clock::time_point until, const std::string& waitFor = {});

// Sends SIGTERM and waits up to `patience` for the exit (then kills it). The seconds it took, or a
// negative number when the program had to be killed or failed.
double terminateAndWait(pid_t pid, int outputFd, std::string& seen, std::chrono::seconds patience);

} // namespace kelvor::bench
