#pragma once

// Timing and memory figures shared by the benchmark programs.

#include <chrono>
#include <vector>

namespace kelvor::bench {

using Clock = std::chrono::steady_clock;

// Keeps the compiler from dropping a result nobody reads.
template <typename T>
void keep(const T& value)
{
    asm volatile("" : : "r,m"(value) : "memory");
}

double millisecondsSince(Clock::time_point start);

// The middle value; for an even count, the mean of the two middle ones.
double median(std::vector<double> values);

// The process's peak resident memory so far, in MB of 1,024 KiB.
double peakMemoryMegabytes();

} // namespace kelvor::bench
