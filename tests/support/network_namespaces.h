#pragma once

// Network namespaces a test makes itself, joined by veth pairs, so that an interface can come and
// go without touching the machine's own network. Needs root (CAP_SYS_ADMIN and CAP_NET_ADMIN) and
// the `ip` and `nsenter` programs; tests skip with the reason when refused. Nothing made here has
// a route beyond the two namespaces, and everything goes when the test's process ends.

#include <sys/types.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kelvor::test {

// Moves the calling thread (and the threads it starts afterwards) into a new network namespace
// with loopback up and IPv6 off (so that new interfaces send nothing of their own). Call it before
// anything starts threads that should be inside. Returns the reason when it cannot, else "".
std::string enterPrivateNetworkNamespace();

// Runs `command` (a fixed text of the test's, through the shell) with a 15 s deadline; its exit
// status, and its output in `output` when given.
int runCommand(const std::string& command, std::string* output = nullptr);

// A thread living in a second network namespace of its own. Work run on it stays in that
// namespace, and so do the threads it starts (a libtorrent session made there listens there).
class FarNamespace {
public:
    FarNamespace();
    ~FarNamespace();
    FarNamespace(const FarNamespace&) = delete;
    FarNamespace& operator=(const FarNamespace&) = delete;

    const std::string& refusal() const { return m_refusal; }
    // The path of the namespace, for `nsenter --net=…`, and a process id `ip link … netns` takes.
    std::string namespacePath() const;
    pid_t threadId() const { return m_threadId; }
    // Runs `work` on the namespace's thread and waits for it.
    void run(const std::function<void()>& work);
    // A shell command run inside the namespace; its exit status.
    int command(const std::string& command, std::string* output = nullptr) const;

private:
    void loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::function<void()> m_work;
    bool m_started = false;
    bool m_done = false;
    bool m_stop = false;
    pid_t m_threadId = 0;
    std::string m_refusal;
    std::thread m_thread;
};

// A veth pair from this thread's namespace to a FarNamespace: `nearName` here with address
// <subnet>.1/24, its other end there with <subnet>.2/24, both up. Removed at the end of its life.
class VethPair {
public:
    VethPair(std::string nearName, std::string farName, std::string subnet, const FarNamespace& far);
    ~VethPair() { remove(); }
    VethPair(const VethPair&) = delete;
    VethPair& operator=(const VethPair&) = delete;

    // Both made again (after remove()), or the reason they could not be; "" when present.
    std::string create();
    // Deletes the pair (both ends go together).
    void remove();
    std::string farAddress() const { return m_subnet + ".2"; }
    // Packets sent from the near end since it was created, from /proc/thread-self/net/dev.
    long long nearPacketsSent() const;

private:
    std::string m_near;
    std::string m_far;
    std::string m_subnet;
    const FarNamespace& m_farNamespace;
    bool m_present = false;
};

} // namespace kelvor::test
