#include "tests/support/loopback_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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

// True when the headers are in and the body is as long as Content-Length says.
bool answerComplete(const std::string& received)
{
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return false;
    std::string head = received.substr(0, headEnd);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The leading line break ties the match to the start of a header line. It and the name take 17
    // characters, skipped below, and strtoul passes over the space before the digits.
    const std::size_t at = head.find("\r\ncontent-length:");
    // Without a length, as in a chunked answer, the end is not recognised here, so the caller
    // reads on until the server closes or the deadline passes.
    if (at == std::string::npos)
        return false;
    const std::size_t length = std::strtoul(head.c_str() + at + 17, nullptr, 10);
    return received.size() - headEnd - 4 >= length;
}

} // namespace

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 makes the kernel choose a free port, which getsockname reads back; the result is 0
    // when either call fails.
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

HttpReply httpPost(int port, const std::string& target, const std::string& contentType,
                   const std::string& body, const std::map<std::string, std::string>& headers,
                   std::chrono::milliseconds deadline)
{
    HttpReply reply;
    const auto end = std::chrono::steady_clock::now() + deadline;
    // Clamped at 0, since a negative timeout would make poll wait without end.
    const auto remaining = [&] {
        return int(std::max<long long>(0, std::chrono::duration_cast<std::chrono::milliseconds>(
                                              end - std::chrono::steady_clock::now()).count()));
    };
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address = loopback(port);
    // EINPROGRESS is the usual result on a non-blocking socket: poll wakes once the connection is
    // settled, and a refusal then shows as an error from send.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
        reply.failure = std::strerror(errno);
        ::close(fd);
        return reply;
    }
    std::string request = "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nConnection: close\r\nContent-Type: " + contentType +
                          "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& [name, value] : headers)
        request += name + ": " + value + "\r\n";
    request += "\r\n" + body;

    std::size_t sent = 0;
    std::string received;
    while (true) {
        pollfd waiting{fd, short(sent < request.size() ? POLLOUT : POLLIN), 0};
        if (::poll(&waiting, 1, remaining()) <= 0) {
            reply.failure = "no answer before the deadline";
            break;
        }
        if (sent < request.size()) {
            const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN) {
                reply.failure = std::strerror(errno);
                break;
            }
            // On EAGAIN n is -1 and counts as 0 bytes, so the same part is tried again after the
            // next poll.
            sent += std::size_t(std::max<ssize_t>(0, n));
            continue;
        }
        char buffer[16384];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EAGAIN)
            continue;
        if (n <= 0)
            break;
        received.append(buffer, std::size_t(n));
        if (answerComplete(received))
            break; // some servers keep the connection open despite "Connection: close"
    }
    ::close(fd);

    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos || received.compare(0, 5, "HTTP/") != 0) {
        if (reply.failure.empty())
            reply.failure = "no HTTP answer";
        return reply;
    }
    // A complete head counts as an answer even when the loop ended at the deadline, so that reason
    // is dropped.
    reply.failure.clear();
    const std::size_t space = received.find(' ');
    // In "HTTP/1.1 200 OK" the space is at 8; atoi reads from 9 and stops at the next space,
    // giving 200.
    reply.status = std::atoi(received.c_str() + space + 1);
    std::size_t line = received.find("\r\n") + 2;
    while (line < headEnd) {
        const std::size_t next = received.find("\r\n", line);
        const std::string header = received.substr(line, next - line);
        const std::size_t colon = header.find(':');
        if (colon != std::string::npos) {
            std::string name = header.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            std::string value = header.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            reply.headers[name] = value;
        }
        line = next + 2;
    }
    reply.body = received.substr(headEnd + 4);
    if (reply.headers["transfer-encoding"] == "chunked") {
        std::string joined;
        std::size_t at = 0;
        // Each chunk is a hexadecimal size, a line break, the data and another line break. For
        // "4\r\nwiki\r\n0\r\n\r\n" eol is 1, four bytes are taken from 3, and at becomes 9, where
        // size 0 ends the loop.
        while (at < reply.body.size()) {
            const std::size_t eol = reply.body.find("\r\n", at);
            if (eol == std::string::npos)
                break;
            const std::size_t size = std::stoul(reply.body.substr(at, eol - at), nullptr, 16);
            if (size == 0)
                break;
            joined += reply.body.substr(eol + 2, size);
            at = eol + 2 + size + 2;
        }
        reply.body = joined;
    }
    return reply;
}

} // namespace kelvor::test
