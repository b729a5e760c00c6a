/*
 * Builds a small private network out of two namespaces and a veth pair, mostly by running shell
 * commands. The calling thread moves into the near namespace first; FarNamespace then keeps a
 * thread in a second one and hands it work through a mutex and one condition variable. VethPair
 * uses that thread's id to place the far end, and sets up each end from its own side. Setup
 * problems come back as text, with an empty string for success.
 */
#include "tests/support/network_namespaces.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelvor::test {

namespace {

// IPv6 off for every interface made in the calling thread's namespace from now on: a new
// interface would otherwise send router and neighbour solicitations by itself.
bool ipv6Off()
{
    bool written = true;
    // These paths show the namespace of the thread that opens them, so the call has to come after
    // unshare.
    for (const char* path :
         {"/proc/sys/net/ipv6/conf/all/disable_ipv6", "/proc/sys/net/ipv6/conf/default/disable_ipv6"}) {
        std::ofstream out(path);
        out << "1\n";
        written = written && static_cast<bool>(out);
    }
    return written;
}

} // namespace

int runCommand(const std::string& command, std::string* output)
{
    // The command sits in single quotes, so it must not contain any itself. Its error output is
    // merged in, so that failure messages can show it; a command stopped at the deadline gives
    // timeout's status 124.
    const std::string line = "timeout 15 sh -c '" + command + "' 2>&1";
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        text += buffer.data();
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string enterPrivateNetworkNamespace()
{
    if (::access("/usr/sbin/ip", X_OK) != 0 && runCommand("command -v ip") != 0)
        return "the ip program is not installed";
    if (runCommand("command -v nsenter") != 0)
        return "the nsenter program is not installed";
    // The programs are checked before this step because nothing here moves the thread back; an
    // earlier return leaves it where it was.
    if (::unshare(CLONE_NEWNET) != 0)
        return std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
    // The shell below is a child of this thread, so it runs in the new namespace.
    if (!ipv6Off())
        return "IPv6 could not be turned off in the new namespace";
    std::string output;
    if (runCommand("ip link set lo up", &output) != 0)
        return "loopback could not be brought up: " + output;
    return {};
}

FarNamespace::FarNamespace()
    : m_thread([this] { loop(); })
{
    // Waits until the thread has stored its id and refusal. Both are read without the lock later,
    // which works because the thread writes them only before m_started.
    std::unique_lock lock(m_mutex);
    m_wake.wait_for(lock, std::chrono::seconds(10), [this] { return m_started; });
    if (!m_started)
        m_refusal = "the far namespace's thread did not start";
}

FarNamespace::~FarNamespace()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void FarNamespace::loop()
{
    std::string refusal;
    if (::unshare(CLONE_NEWNET) != 0)
        refusal = std::string("unshare(CLONE_NEWNET): ") + std::strerror(errno);
    else if (!ipv6Off())
        refusal = "IPv6 could not be turned off in the far namespace";
    // A refusal does not end the thread: it still serves run() and the destructor, but possibly in
    // the original namespace, so refusal() has to be looked at first.
    std::unique_lock lock(m_mutex);
    m_threadId = pid_t(::syscall(SYS_gettid));
    m_refusal = refusal;
    m_started = true;
    m_wake.notify_all();
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || m_work; });
        if (m_work) {
            auto work = std::move(m_work);
            // Cleared by hand, since a moved-from function need not be empty and the loop would
            // otherwise take it for new work.
            m_work = nullptr;
            lock.unlock();
            // The work must not throw: an exception leaving this thread would end the process.
            work();
            lock.lock();
            m_done = true;
            m_wake.notify_all();
            continue;
        }
        if (m_stop)
            return;
    }
}

std::string FarNamespace::namespacePath() const
{
    // The path goes through the task folder because /proc/<pid>/ns/net alone would show the main
    // thread's namespace.
    return "/proc/" + std::to_string(::getpid()) + "/task/" + std::to_string(m_threadId) + "/ns/net";
}

void FarNamespace::run(const std::function<void()>& work)
{
    // There is one slot for work, so calls must come one at a time, and not from the far thread
    // itself, which would wait for its own answer.
    std::unique_lock lock(m_mutex);
    m_done = false;
    m_work = work;
    m_wake.notify_all();
    m_wake.wait(lock, [this] { return m_done; });
}

int FarNamespace::command(const std::string& command, std::string* output) const
{
    // The inner double quotes keep a whole "a && b" inside the namespace; without them only "a"
    // would run there. The command can therefore hold neither kind of quote.
    return runCommand("nsenter --net=" + namespacePath() + " sh -c \"" + command + "\"", output);
}

VethPair::VethPair(std::string nearName, std::string farName, std::string subnet, const FarNamespace& far)
    : m_near(std::move(nearName)), m_far(std::move(farName)), m_subnet(std::move(subnet)), m_farNamespace(far)
{
}

std::string VethPair::create()
{
    if (m_present)
        return {};
    std::string output;
    if (runCommand("ip link add " + m_near + " type veth peer name " + m_far + " netns "
                       + std::to_string(m_farNamespace.threadId()),
                   &output)
        != 0)
        return "the veth pair could not be made: " + output;
    // Set as soon as the link exists, so that remove() also clears up after a failure in the steps
    // below.
    m_present = true;
    // The far end first, so that the near end, once up, reaches a peer that answers.
    if (m_farNamespace.command("ip addr add " + m_subnet + ".2/24 dev " + m_far + " && ip link set " + m_far
                                   + " up && ip link set lo up",
                               &output)
        != 0)
        return "the far end could not be set up: " + output;
    if (runCommand("ip addr add " + m_subnet + ".1/24 dev " + m_near + " && ip link set " + m_near + " up", &output)
        != 0)
        return "the near end could not be set up: " + output;
    return {};
}

void VethPair::remove()
{
    if (!m_present)
        return;
    runCommand("ip link del " + m_near);
    m_present = false;
}

long long VethPair::nearPacketsSent() const
{
    std::ifstream dev("/proc/thread-self/net/dev");
    std::string line;
    while (std::getline(dev, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string name = line.substr(0, colon);
        name.erase(0, name.find_first_not_of(' '));
        if (name != m_near)
            continue;
        std::istringstream fields(line.substr(colon + 1));
        // Ten reads leave the tenth field in value: eight received columns, sent bytes, then sent
        // packets. "100 2 0 0 0 0 0 0 300 4" gives 4.
        long long value = 0;
        // Received: bytes packets errs drop fifo frame compressed multicast; then sent: bytes packets.
        for (int i = 0; i < 10 && fields >> value; ++i) {
        }
        return value;
    }
    // Reached when the interface is not listed, for example after remove().
    return -1;
}

} // namespace kelvor::test
