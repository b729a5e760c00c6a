// torrent-add with an address in "filename": fetched over http only, capped in size, and without
// anything of the request that asked for it (its login, its session id).

#include "tests/server/served_console.h"
#include "tests/support/torrent_maker.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace kelvor::test;

namespace {

// A web server on 127.0.0.1 with a few fixed answers, on its own thread; it keeps the heads of
// the requests it was sent.
class FileServer {
public:
    // The socket is bound and listening before the constructor returns, so url() can be used at
    // once: a connection made before the thread reaches accept waits in the backlog.
    explicit FileServer(std::string torrent)
        : m_torrent(std::move(torrent))
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listener, 8);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        // The port was left at zero, so bind picked a free one; getsockname wrote it back into the
        // same structure, in network byte order.
        m_port = ntohs(address.sin_port);
        // Started last, because serve() uses the listener from its first step.
        m_thread = std::thread([this] { serve(); });
    }
    ~FileServer()
    {
        // The order matters: the flag ends the loop, join waits for it, and only then is the
        // listener closed. Closing first would leave serve() polling a descriptor that is gone or
        // already reused.
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Returns a copy taken under the lock, as the server thread may be appending at the same time.
    std::string heads()
    {
        std::lock_guard lock(m_mutex);
        return m_heads;
    }

private:
    void serve()
    {
        while (!m_stopping) {
            // The 50 ms limit lets the loop see m_stopping without a connection to wake it. A
            // timeout (0) and an error (-1) both go back to that check.
            pollfd poller{m_listener, POLLIN, 0};
            if (::poll(&poller, 1, 50) <= 0)
                continue;
            const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            std::string head;
            char buffer[4096];
            // A head can arrive in several pieces, so reading goes on to the blank line that ends
            // it. If the peer closes before sending anything, the empty head falls through to the
            // 404 answer.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                head.append(buffer, std::size_t(n));
            }
            {
                // Recorded before the reply is sent, so once the console has its answer the head
                // is already visible to heads(). The inner scope releases the lock before the
                // send.
                std::lock_guard lock(m_mutex);
                m_heads += head;
            }
            // Each address is matched as a prefix of the head, with the space after it, so a
            // longer path does not match. The huge answer announces 100,000,000 bytes but sends
            // only 65,536 of body before closing.
            std::string reply;
            if (head.rfind("GET /good.torrent ", 0) == 0)
                reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(m_torrent.size())
                    + "\r\nConnection: close\r\n\r\n" + m_torrent;
            else if (head.rfind("GET /huge.torrent ", 0) == 0)
                reply = "HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\nConnection: close\r\n\r\n"
                    + std::string(65536, 'x');
            else if (head.rfind("GET /elsewhere ", 0) == 0)
                reply = "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: "
                        "close\r\n\r\n";
            else
                reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(fd);
        }
    }

    std::string m_torrent;
    int m_listener = -1;
    // Set before the thread starts and unchanged afterwards, so url() reads it without the lock.
    int m_port = 0;
    // Written by the destructor's thread and read by the server's, hence atomic.
    std::atomic<bool> m_stopping{false};
    // Guards m_heads, which both threads use.
    std::mutex m_mutex;
    std::string m_heads;
    std::thread m_thread;
};

} // namespace

TEST(ServeFetchTest, fetchesTorrentAddressesWithoutTheRequestsCredentials)
{
    // The password is a phrase that would not turn up in a request by chance; it is searched for
    // in the recorded heads below.
    ServedConsole console(ServeConfig{"fetcher", "not to be forwarded", {}, false});
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const MadeTorrent made =
        makeTorrent(console.root().toStdString() + "/made", {TorrentVersion::V1, "fetched", {20'000}});
    // Built from the whole byte range, so zero bytes inside the torrent are kept.
    FileServer server(std::string(made.bytes.begin(), made.bytes.end()));

    const QJsonObject added = console.rpc(
        "torrent-add", {{"filename", QString::fromStdString(server.url("/good.torrent"))}, {"paused", true}});
    ASSERT_EQ(added.value("result").toString(), "success") << console.output();
    // The hash comes from the torrent's content, so a match with the maker's id shows that the
    // fetched bytes arrived intact.
    EXPECT_EQ(added.value("arguments")
                  .toObject()
                  .value("torrent-added")
                  .toObject()
                  .value("hashString")
                  .toString()
                  .toStdString(),
              made.id);
    // The address is the same but the console has to recognise the torrent: it answers under
    // "torrent-duplicate" instead of "torrent-added".
    const QJsonObject again =
        console.rpc("torrent-add", {{"filename", QString::fromStdString(server.url("/good.torrent"))}});
    EXPECT_TRUE(again.value("arguments").toObject().contains("torrent-duplicate"))
        << QJsonDocument(again).toJson().toStdString();

    struct Refused {
        const char* name;
        std::string url;
    };
    for (const Refused& refused :
         {Refused{"too large", server.url("/huge.torrent")}, Refused{"a redirect to a file", server.url("/elsewhere")},
          Refused{"missing", server.url("/none.torrent")}, Refused{"ftp", "ftp://127.0.0.1/x.torrent"}}) {
        const QJsonObject answer = console.rpc("torrent-add", {{"filename", QString::fromStdString(refused.url)}});
        // Checked apart from the next line, because a missing result reads as an empty string,
        // which also differs from "success".
        EXPECT_FALSE(answer.value("result").toString().isEmpty()) << refused.name;
        EXPECT_NE(answer.value("result").toString(), "success") << refused.name;
    }

    const std::string heads = server.heads();
    // Without this the absence checks below would pass on an empty record.
    EXPECT_NE(heads.find("GET /good.torrent"), std::string::npos) << heads;
    // find() is case-sensitive, hence two spellings. The header name is what catches a forwarded
    // login, as Basic authentication encodes the password and its plain text would not show.
    for (const char* leaked :
         {"Authorization", "authorization", "X-Transmission-Session-Id", "Cookie", "not to be forwarded"})
        EXPECT_EQ(heads.find(leaked), std::string::npos) << leaked << " in " << heads;
    const QJsonArray torrents = console.rpc("torrent-get", {{"fields", QJsonArray{"hashString"}}})
                                    .value("arguments")
                                    .toObject()
                                    .value("torrents")
                                    .toArray();
    // Only the first add counts: neither the duplicate nor the four refused addresses left an
    // entry.
    EXPECT_EQ(torrents.size(), 1);
}
