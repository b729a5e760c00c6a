// A thousand malformed and hostile requests against a serving console with a login: each gets the
// protocol's error or the right HTTP status, the console stays up with bounded memory, and the
// library is as it was.

#include "tests/server/served_console.h"
#include "tests/support/torrent_maker.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace kelvor::test;

namespace {

// Sends `bytes` (in pieces `pause` apart when given) and returns what came back until the server
// closed or answered in full, or the deadline passed.
std::string exchange(int port, const std::string& bytes, std::chrono::milliseconds deadline = std::chrono::seconds(10),
                     std::size_t piece = 0, std::chrono::milliseconds pause = std::chrono::milliseconds(0))
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // Not an HTTP status line, so statusOf() makes it 0 and a caller expecting a status fails.
        return "connect failed";
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::string received;
    std::size_t sent = 0;
    char buffer[65536];
    // Sending and receiving take turns in one loop, so an answer given before the whole request is
    // read, as for a body that is too large, is still heard.
    while (std::chrono::steady_clock::now() < end) {
        if (sent < bytes.size()) {
            // A piece of 0 means all that is left. With 10 bytes and a piece of 4, the sends are
            // at most 4, 4 and 2 bytes.
            const std::size_t chunk = piece ? std::min(piece, bytes.size() - sent) : bytes.size() - sent;
            // MSG_NOSIGNAL turns a closed peer into an error instead of a signal that would end
            // the test program; MSG_DONTWAIT returns when the socket buffer is full, so the loop
            // gets to read.
            const ssize_t n = ::send(fd, bytes.data() + sent, chunk, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0)
                sent += std::size_t(n);
            else if (errno != EAGAIN && errno != EWOULDBLOCK)
                sent = bytes.size(); // the server closed: read what it said
            if (piece)
                std::this_thread::sleep_for(pause);
        }
        pollfd poller{fd, POLLIN, 0};
        // No waiting while there is more to send; after that, up to 50 ms a turn, so the deadline
        // is looked at regularly.
        if (::poll(&poller, 1, sent < bytes.size() ? 0 : 50) > 0) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            received.append(buffer, std::size_t(n));
            // One whole answer is all a case needs, whether or not the connection stays open.
            const std::size_t head = received.find("\r\n\r\n");
            // The header must lie before the blank line, so the same words in a body do not count.
            // 16 is the length of "Content-Length: " and 4 that of the blank line: with the head
            // ending at 100 and a length of 20, the answer is whole at 124 bytes. Without the
            // header, reading goes on until close or deadline.
            const std::size_t length = received.find("Content-Length: ");
            if (head != std::string::npos && length != std::string::npos && length < head
                && received.size() >= head + 4 + std::strtoul(received.c_str() + length + 16, nullptr, 10))
                break;
        }
    }
    ::close(fd);
    // May be empty or cut short if the server closed or the deadline passed first.
    return received;
}

int statusOf(const std::string& response)
{
    // The number starts after the nine characters of "HTTP/1.1 ", so "HTTP/1.1 409 Conflict" gives
    // 409. Anything that does not begin that way, an empty answer included, gives 0.
    return response.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(response.c_str() + 9) : 0;
}

// Empty when there is no body, the body is not a JSON object, or "result" is missing or no string;
// the caller counts empty as a failure.
std::string resultOf(const std::string& response)
{
    const std::size_t body = response.find("\r\n\r\n");
    if (body == std::string::npos)
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(response.substr(body + 4)))
        .object()
        .value("result")
        .toString()
        .toStdString();
}

// Reads the memory the process holds in RAM from Linux's /proc; -1 if the process is gone or the
// line is absent.
qint64 residentKilobytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

TEST(ServeHostileTest, answersEveryHostileRequestAndKeepsTheLibrary)
{
    // Short limits keep the slow and idle checks below to a few seconds; the times those checks
    // allow depend on them.
    ServedConsole console(ServeConfig{"owner", "right", {"requestSeconds=2", "idleSeconds=3"}, false});
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    const MadeTorrent made =
        makeTorrent(console.root().toStdString() + "/made", {TorrentVersion::V1, "kept", {20'000}});
    // Added paused so that its status holds still; a running torrent could change between the two
    // snapshots by itself.
    ASSERT_EQ(console.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", true}})
                  .value("result")
                  .toString(),
              "success");
    // Takes the fields the requests below try to change, such as status, folder and wanted files,
    // as one text, so that a single comparison covers them.
    const auto library = [&] {
        return QJsonDocument(console
                                 .rpc("torrent-get",
                                      {{"fields", QJsonArray{"hashString", "name", "status", "downloadDir", "wanted"}}})
                                 .value("arguments")
                                 .toObject())
            .toJson()
            .toStdString();
    };
    const std::string before = library();
    // Measured with the torrent already added, so its own cost is not counted as growth.
    const qint64 memoryBefore = residentKilobytes(console.pid());

    const std::string auth = console.authHeader().begin()->second;
    // Fetched once and used for every prepared request, so it has to stay valid for the whole run.
    const std::string session = console.sessionID();
    const std::string host = "127.0.0.1:" + std::to_string(console.port());
    // Carries a valid login and session id, so the request gets past the HTTP checks and it is the
    // body that is judged. The length is taken from the body, which keeps even broken JSON a
    // well-formed HTTP request.
    const auto post = [&](const std::string& body, const std::string& extra = {}) {
        return "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: " + auth
            + "\r\nX-Transmission-Session-Id: " + session + "\r\nContent-Length: " + std::to_string(body.size())
            + "\r\n" + extra + "\r\n" + body;
    };
    // Brackets that balance, 100,000 deep: the depth is the difficulty here, not the syntax.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    struct Case {
        // Used only in failure messages.
        const char* name;
        std::string request;
        int status; // the HTTP status expected
        bool protocolError; // with 200: a result other than "success"
    };
    // Requests made with post() reach the RPC and must get 200 with an error in "result"; the
    // handwritten ones must be turned away by HTTP status. Some of those also fix the order of the
    // checks: the 50 MB body has no login yet must get 413, and the foreign Host has no session id
    // yet must get 421, not 409. That 50 MB request sends only 1 MB of what it announces, so the
    // answer has to come from the announced length.
    const QList<Case> cases = {
        {"broken JSON", post("{\"method\":"), 200, true},
        {"not an object", post("\"text\""), 200, true},
        {"deep nesting", post("{\"method\":\"torrent-get\",\"arguments\":{\"ids\":" + deep + "}}"), 200, true},
        {"a huge number", post("{\"method\":\"torrent-stop\",\"arguments\":{\"ids\":[1e999]}}"), 200, true},
        {"a huge id", post("{\"method\":\"torrent-stop\",\"arguments\":{\"ids\":[99999999999999999999]}}"), 200, true},
        {"a method of the wrong type", post("{\"method\":5}"), 200, true},
        {"arguments of the wrong type", post("{\"method\":\"torrent-get\",\"arguments\":[]}"), 200, true},
        {"ids of the wrong type", post("{\"method\":\"torrent-set\",\"arguments\":{\"ids\":{\"a\":1}}}"), 200, true},
        {"fields of the wrong type", post("{\"method\":\"torrent-get\",\"arguments\":{\"fields\":\"all\"}}"), 200,
         true},
        {"an unknown method", post("{\"method\":\"blocklist-update\"}"), 200, true},
        {"an id that does not exist", post("{\"method\":\"torrent-remove\",\"arguments\":{\"ids\":[999]}}"), 200, true},
        {"a hash that does not exist",
         post("{\"method\":\"torrent-remove\",\"arguments\":{\"ids\":[\"" + std::string(40, 'a') + "\"]}}"), 200, true},
        {"a download-dir going up",
         post("{\"method\":\"torrent-add\",\"arguments\":{\"filename\":\"magnet:?xt=urn:btih:" + std::string(40, 'b')
              + "\",\"download-dir\":\"/tmp/../etc\"}}"),
         200, true},
        {"a location going up",
         post("{\"method\":\"torrent-set-location\",\"arguments\":{\"location\":\"../../x\",\"move\":true}}"), 200,
         true},
        {"a file URL", post("{\"method\":\"torrent-add\",\"arguments\":{\"filename\":\"file:///etc/passwd\"}}"), 200,
         true},
        {"a system file as a torrent",
         post("{\"method\":\"torrent-add\",\"arguments\":{\"filename\":\"/etc/passwd\"}}"), 200, true},
        {"metainfo that is not base64", post("{\"method\":\"torrent-add\",\"arguments\":{\"metainfo\":\"%%%\"}}"), 200,
         true},
        {"metainfo that is no torrent", post("{\"method\":\"torrent-add\",\"arguments\":{\"metainfo\":\"aGVsbG8=\"}}"),
         200, true},
        {"a file number out of range", post("{\"method\":\"torrent-set\",\"arguments\":{\"files-wanted\":[-1]}}"), 200,
         true},
        {"a rate of the wrong type", post("{\"method\":\"session-set\",\"arguments\":{\"speed-limit-down\":\"fast\"}}"),
         200, true},
        {"a setting Kelvor lacks", post("{\"method\":\"session-set\",\"arguments\":{\"blocklist-enabled\":true}}"), 200,
         true},
        {"a 50 MB body",
         "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 52428800\r\n\r\n"
             + std::string(1 << 20, 'x'),
         413, false},
        {"a header flood",
         "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\n" +
             [] {
                 std::string h;
                 // X-0 to X-199 come to only 1,890 bytes, so it is the number of headers that is
                 // extreme; the endless header after it tests size instead.
                 for (int i = 0; i < 200; ++i)
                     h += "X-" + std::to_string(i) + ": y\r\n";
                 return h;
             }()
             + "\r\n",
         431, false},
        {"one endless header", "POST /transmission/rpc HTTP/1.1\r\nX: " + std::string(200'000, 'y'), 431, false},
        {"a chunked body",
         "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 411,
         false},
        {"no session id",
         "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: " + auth
             + "\r\nContent-Length: 2\r\n\r\n{}",
         409, false},
        {"a wrong session id",
         "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: " + auth
             + "\r\nX-Transmission-Session-Id: forged\r\nContent-Length: 2\r\n\r\n{}",
         409, false},
        {"no login",
         "POST /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nX-Transmission-Session-Id: " + session
             + "\r\nContent-Length: 2\r\n\r\n{}",
         401, false},
        {"a Host of evil.example",
         "POST /transmission/rpc HTTP/1.1\r\nHost: evil.example\r\nAuthorization: " + auth
             + "\r\nContent-Length: 2\r\n\r\n{}",
         421, false},
        {"another path", "POST /etc/passwd HTTP/1.1\r\nHost: " + host + "\r\nContent-Length: 0\r\n\r\n", 404, false},
        {"a GET", "GET /transmission/rpc HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: " + auth + "\r\n\r\n", 405,
         false},
        {"garbage", "\x16\x03\x01\x02\x01\xfc\x03\x03\r\n\r\n", 400, false},
    };
    int requests = 0;
    // The count is looked at only between rounds, so every case runs equally often: 32 cases make
    // 32 rounds and 1,024 requests.
    while (requests < 1000) {
        for (const Case& c : cases) {
            // exchange() opens a new connection each time, so no case depends on how the one
            // before left its connection.
            const std::string response = exchange(console.port(), c.request);
            ++requests;
            // Fatal, as one wrong status would otherwise be repeated in each later round; the
            // answer is cut to 300 characters to keep the log readable.
            ASSERT_EQ(statusOf(response), c.status) << c.name << ": " << response.substr(0, 300);
            if (c.protocolError) {
                const std::string result = resultOf(response);
                EXPECT_FALSE(result.empty()) << c.name;
                EXPECT_NE(result, "success") << c.name;
            }
        }
        // Checked once a round, so a crash is reported with the console's own output.
        ASSERT_TRUE(console.running()) << console.output();
    }

    // Slow requests are cut off at the deadline, however patiently they trickle.
    const auto slowStart = std::chrono::steady_clock::now();
    // At one byte per 200 ms the 33 bytes of the request line alone take over 6 seconds, far
    // beyond the 2 allowed. The 15 seconds given to exchange() are longer still, so it is the
    // console that ends the wait.
    const std::string slow = exchange(console.port(), post("{\"method\":\"session-get\"}"), std::chrono::seconds(15), 1,
                                      std::chrono::milliseconds(200));
    EXPECT_EQ(statusOf(slow), 408) << slow;
    // Leaves slack over the 2-second limit, yet is too short for a limit that starts afresh with
    // each byte.
    EXPECT_LT(std::chrono::steady_clock::now() - slowStart, std::chrono::seconds(6));
    // An idle connection is closed.
    EXPECT_EQ(exchange(console.port(), "", std::chrono::seconds(10)), "");

    // Wrong passwords in a loop: refused, then not even checked for a while.
    int refusedUnchecked = 0;
    // The user name is right and only the password is wrong.
    const std::string wrong = "Basic " + QByteArray("owner:wrong").toBase64().toStdString();
    for (int attempt = 0; attempt < 20; ++attempt) {
        // No session id is sent, so the login has to be judged first: a 409 here would fail the
        // check below.
        const std::string response = exchange(console.port(),
                                              "POST /transmission/rpc HTTP/1.1\r\nHost: " + host
                                                  + "\r\nAuthorization: " + wrong + "\r\nContent-Length: 2\r\n\r\n{}");
        const int status = statusOf(response);
        ASSERT_TRUE(status == 401 || status == 429) << response;
        // Adds 1 for each 429, the answer given without checking the password.
        refusedUnchecked += status == 429;
    }
    // At least 11 of the 20 must be turned away unchecked, which leaves room for 9 real password
    // checks at most.
    EXPECT_GT(refusedUnchecked, 10);
    // The owner's own client, logged in before, goes on.
    EXPECT_EQ(console.rpc("session-get").value("result").toString(), "success");

    EXPECT_TRUE(console.running());
    // The same text as at the start: still the one torrent, with its folder, status and wanted
    // files unchanged.
    EXPECT_EQ(library(), before);
    const qint64 memoryAfter = residentKilobytes(console.pid());
    // Both figures are in kB, so the growth allowed over the whole run is 64 MB; ordinary caching
    // fits, while keeping the larger request bodies would not.
    EXPECT_LT(memoryAfter - memoryBefore, 64 * 1024) << memoryBefore << " kB before, " << memoryAfter << " kB after";
}
