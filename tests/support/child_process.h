#pragma once

// Another program run by a test (a BitTorrent client on loopback): started with its own
// environment, its output kept in a log file, stopped with SIGTERM and waited for at a deadline.

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace kelvor::test {

class ChildProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    ChildProcess(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                 const std::string& logPath);
    ~ChildProcess(); // kills it when still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running();
    // SIGTERM, then waits; true when it ended by the deadline (it is killed otherwise).
    bool stop(std::chrono::seconds deadline = std::chrono::seconds(20));
    const std::string& logPath() const { return m_log; }
    std::string log() const;

private:
    int m_pid = -1;
    std::string m_log;
};

// True when program is found on PATH.
bool programAvailable(const std::string& program);

} // namespace kelvor::test
