/*
 * Starts the proxy program as a child process on a loopback port picked beforehand, then polls
 * that port until a connection succeeds. The constructor returns only when clients can connect,
 * and otherwise throws with the child's log. The process belongs to the object until stop()
 * releases it.
 */
#include "tests/support/socks_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace kelvor::test {
namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// A port nothing listens on now: the system's pick for a socket bound and closed at once.
int freeLoopbackPort()
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof(address);
    // Binding to port 0 makes the system assign a port, and getsockname() writes it back into
    // address, from where it is returned in host byte order.
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (socket >= 0)
            ::close(socket);
        throw std::runtime_error("no free loopback port");
    }
    ::close(socket);
    return ntohs(address.sin_port);
}

// Probes by making a real connection and closing it straight away, so the proxy sees each
// successful probe as a client that sends nothing.
bool accepts(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    if (socket < 0)
        return false;
    const sockaddr_in address = loopback(port);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socket);
    return connected;
}

} // namespace

SocksProxy::SocksProxy(const std::string& logFolder, std::string user, std::string password)
    : m_user(std::move(user))
    , m_password(std::move(password))
{
    m_port = freeLoopbackPort();
    m_process =
        std::make_unique<ChildProcess>(std::vector<std::string>{program, "-i", "127.0.0.1", "-p",
                                                                std::to_string(m_port), "-u", m_user, "-P", m_password},
                                       std::map<std::string, std::string>{}, logFolder + "/microsocks.log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!accepts(m_port)) {
        // A child that has already exited, for instance because it could not bind the port, ends
        // the wait at once instead of using up the ten seconds.
        if (!m_process->running() || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the SOCKS5 proxy did not start: " + m_process->log());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

SocksProxy::~SocksProxy() = default;

void SocksProxy::stop()
{
    if (m_process)
        m_process->stop(std::chrono::seconds(5));
    // With the process released, a second stop() does nothing and logPath() returns an empty text;
    // a test that needs the log path has to take it before stopping.
    m_process.reset();
}

} // namespace kelvor::test
