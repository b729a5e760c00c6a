/*
 * Accepts announces on a loopback port and answers them one connection at a time on a single
 * thread. For each one the thread reads the request, records its event, raises the count and then
 * asks for a reply built from the current mode. Tests change that mode from their own thread; both
 * sides take m_mutex, so a change counts from the next reply built. An empty reply means silence,
 * and the connection is then kept until destruction.
 */
#include "tests/support/loopback_tracker.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace kelvor::test {

LoopbackTracker::LoopbackTracker()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        throw std::runtime_error("the loopback tracker has no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The destructor does not run when a constructor throws, so the listener has to be closed here
    // by hand.
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 16) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listener);
        throw std::runtime_error("the loopback tracker cannot listen on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once.
    m_thread = std::thread([this] { serve(); });
}

LoopbackTracker::~LoopbackTracker()
{
    // The thread must be joined before any descriptor is closed: it uses m_listener and m_held
    // without a lock. An idle thread sees the flag within about 50 ms, but one waiting for the
    // rest of a request can take up to 5 seconds.
    m_stopping = true;
    m_thread.join();
    for (const int held : m_held)
        ::close(held);
    ::close(m_listener);
}

std::string LoopbackTracker::url() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/announce";
}

// A peer set by answerWithPeer stays in the replies; only the mode and the two counts change.
void LoopbackTracker::answer(int seeds, int peers)
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Answer;
    m_seeds = seeds;
    m_peers = peers;
}

void LoopbackTracker::answerWithPeer(int port)
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Answer;
    m_peerPort = port;
}

std::vector<std::string> LoopbackTracker::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

void LoopbackTracker::failWith(const std::string& reason)
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Fail;
    m_reason = reason;
}

void LoopbackTracker::goSilent()
{
    std::lock_guard lock(m_mutex);
    m_mode = Mode::Silent;
}

std::string LoopbackTracker::reply()
{
    std::lock_guard lock(m_mutex);
    std::string body;
    if (m_mode == Mode::Silent)
        return body;
    if (m_mode == Mode::Fail) {
        // Bencoded strings carry their length in bytes: the reason "gone" gives "d14:failure
        // reason4:gonee".
        body = "d14:failure reason" + std::to_string(m_reason.size()) + ":" + m_reason + "e";
    } else {
        std::string peers;
        if (m_peerPort > 0) {
            // Compact form: four bytes of address, two of port, in network order.
            peers = {char(127), char(0), char(0), char(1), char((m_peerPort >> 8) & 0xFF), char(m_peerPort & 0xFF)};
        }
        // Dictionary keys must stay in sorted order, as bencoding demands. With 3 seeds, 2 peers
        // and no peer port this is "d8:completei3e10:incompletei2e8:intervali1800e5:peers0:e".
        body = "d8:completei" + std::to_string(m_seeds) + "e10:incompletei" + std::to_string(m_peers) +
               "e8:intervali1800e5:peers" + std::to_string(peers.size()) + ":" + peers + "e";
    }
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackTracker::serve()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The short timeout lets the loop look at m_stopping even when nobody connects.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // The request line and headers; the announce is a GET, so the blank line ends it.
        std::string request;
        char buffer[2048];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        {
            const std::string line = request.substr(0, request.find("\r\n"));
            const std::size_t at = line.find("event=");
            // The value runs from behind the 6 characters of "event=" to the next "&" or space:
            // "event=started&port=1" gives "started".
            const std::string event = at == std::string::npos ? "" : line.substr(at + 6, line.find_first_of("& ", at) - at - 6);
            std::lock_guard lock(m_mutex);
            m_events.push_back(event);
        }
        // Raised after the event is stored, so a test that has seen a count of n finds at least n
        // events.
        ++m_announces;
        const std::string response = reply();
        if (response.empty()) {
            m_held.push_back(connection);
            continue;
        }
        std::size_t sent = 0;
        // A send may take only part of the response, so it goes on from what was written;
        // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE.
        while (sent < response.size()) {
            const ssize_t wrote = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                break;
            sent += static_cast<std::size_t>(wrote);
        }
        ::close(connection);
    }
}

} // namespace kelvor::test
