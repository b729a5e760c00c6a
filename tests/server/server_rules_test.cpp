// The endpoint's rules on their own: reading requests within bounds, the allow lists, the login
// delay, the password hash and the folders a remote client may name.

#include "server/access_rules.h"
#include "server/http_request.h"
#include "server/password_hash.h"
#include "server/rpc_folder.h"

#include <gtest/gtest.h>

// Each case feeds bytes to a fresh reader, so a failure cannot carry over to the next one; the
// status is compared only where the reader should fail.
TEST(ServerRulesTest, readsRequestsWithinTheirLimits)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        HttpRequestReader::Outcome outcome;
        int status; // on failure
    };
    // As the cases use them: 1024 bytes of head, 8 headers and 100 bytes of body.
    const HttpLimits limits{1024, 8, 100};
    // Limits must act before all the data has come: a declared length of 101 fails with no body
    // sent, and 2000 bytes of header fail with no end of head. A declared 5 with 2 bytes sent is
    // merely unfinished.
    const QList<Case> cases = {
        {"a whole request", "POST /rpc HTTP/1.1\r\nHost: a\r\nContent-Length: 2\r\n\r\n{}",
         HttpRequestReader::Outcome::complete, 0},
        {"a body still coming", "POST /rpc HTTP/1.1\r\nContent-Length: 5\r\n\r\n{}",
         HttpRequestReader::Outcome::needMore, 0},
        {"a head still coming", "POST /rpc HTTP/1.1\r\nHost:", HttpRequestReader::Outcome::needMore, 0},
        {"a body over the cap", "POST /rpc HTTP/1.1\r\nContent-Length: 101\r\n\r\n", HttpRequestReader::Outcome::failed,
         413},
        {"a head over the cap", "POST /rpc HTTP/1.1\r\nX: " + QByteArray(2000, 'a'), HttpRequestReader::Outcome::failed,
         431},
        {"too many headers", "GET / HTTP/1.1\r\n" + QByteArray("A: b\r\n").repeated(9) + "\r\n",
         HttpRequestReader::Outcome::failed, 431},
        {"two different lengths", "POST / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\n",
         HttpRequestReader::Outcome::failed, 400},
        {"a negative length", "POST / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", HttpRequestReader::Outcome::failed, 400},
        {"a chunked body", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", HttpRequestReader::Outcome::failed,
         411},
        {"not HTTP", "HELLO\r\n\r\n", HttpRequestReader::Outcome::failed, 400},
        {"a folded header", "GET / HTTP/1.1\r\nA: b\r\n c\r\n\r\n", HttpRequestReader::Outcome::failed, 400},
    };
    for (const Case& c : cases) {
        HttpRequestReader reader(limits);
        QByteArray buffer = c.bytes;
        EXPECT_EQ(reader.feed(buffer), c.outcome) << c.name;
        if (c.outcome == HttpRequestReader::Outcome::failed)
            EXPECT_EQ(reader.failureStatus(), c.status) << c.name;
    }
    // Two requests in one read: the second waits in the buffer.
    HttpRequestReader reader(limits);
    // Content-Length alone separates the two: one byte, "x", is the body, and the next request
    // begins right behind it.
    QByteArray buffer = "POST /a HTTP/1.1\r\nContent-Length: 1\r\n\r\nxPOST /b HTTP/1.1\r\n\r\n";
    ASSERT_EQ(reader.feed(buffer), HttpRequestReader::Outcome::complete);
    const HttpRequest first = reader.take();
    EXPECT_EQ(first.target, "/a");
    EXPECT_EQ(first.body, "x");
    // No new bytes are added: feed must have removed just the first request from the buffer. The
    // second has no length and is complete with its head.
    ASSERT_EQ(reader.feed(buffer), HttpRequestReader::Outcome::complete);
    EXPECT_EQ(reader.take().target, "/b");
}

TEST(ServerRulesTest, allowsOnlyListedPeersAndHosts)
{
    // A network with a prefix, a single address and an IPv6 network. Loopback is not listed, yet
    // it must pass.
    const auto list = AddressAllowList::parse({"192.168.1.0/24", "10.1.2.3", "fd00::/8"});
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->allows(QHostAddress("127.0.0.1")));
    EXPECT_TRUE(list->allows(QHostAddress("::1")));
    EXPECT_TRUE(list->allows(QHostAddress("::ffff:192.168.1.9")));
    EXPECT_TRUE(list->allows(QHostAddress("10.1.2.3")));
    EXPECT_TRUE(list->allows(QHostAddress("fd12::1")));
    EXPECT_FALSE(list->allows(QHostAddress("192.168.2.1")));
    EXPECT_FALSE(list->allows(QHostAddress("10.1.2.4")));
    EXPECT_FALSE(list->allows(QHostAddress("8.8.8.8")));
    QString bad;
    // One unreadable entry refuses the whole list, and the entry is handed back by name.
    EXPECT_FALSE(AddressAllowList::parse({"10.0.0.0/8", "evil"}, &bad));
    EXPECT_EQ(bad, "evil");

    // Only one name is listed; address literals and localhost names pass without it. Port, letter
    // case and a trailing dot do not count.
    const HostAllowList hosts({"nas.home"});
    for (const char* allowed : {"127.0.0.1:9091", "[::1]:9091", "localhost", "LOCALHOST.:9091", "nas.home:9091",
                                "192.168.1.5", "box.localhost"})
        EXPECT_TRUE(hosts.allows(allowed)) << allowed;
    // A listed name must match as a whole: "nas.home" at the front of a longer name is not enough.
    // An empty host and an unclosed bracket are refused too.
    for (const char* refused : {"evil.example", "evil.example:9091", "nas.home.evil.example", "", "[::1"})
        EXPECT_FALSE(hosts.allows(refused)) << refused;
}

// The time is passed in, so the test covers minutes without sleeping.
TEST(ServerRulesTest, failedLoginsMakeTheirAddressWaitLongerEachTime)
{
    using namespace std::chrono;
    LoginThrottle throttle;
    const QHostAddress peer("192.168.1.9");
    const auto start = LoginThrottle::Clock::now();
    EXPECT_EQ(throttle.waitFor(peer, start).count(), 0);
    milliseconds last(0);
    // All twelve failures fall at the same moment. The wait may never shrink or pass one minute,
    // and must have reached that cap by the last.
    for (int failure = 0; failure < 12; ++failure) {
        throttle.failed(peer, start);
        const milliseconds wait = throttle.waitFor(peer, start);
        EXPECT_GE(wait, last);
        EXPECT_LE(wait, minutes(1));
        last = wait;
    }
    EXPECT_EQ(last, minutes(1));
    EXPECT_EQ(throttle.waitFor(QHostAddress("192.168.1.10"), start).count(), 0);
    // Two minutes later the longest wait has run out.
    EXPECT_EQ(throttle.waitFor(peer, start + minutes(2)).count(), 0);
    throttle.succeeded(peer);
    // Asked for the moment of the failures, when a full minute would still be due, so a zero shows
    // that the success cleared the count.
    EXPECT_EQ(throttle.waitFor(peer, start).count(), 0);
}

TEST(ServerRulesTest, passwordsAreKeptAsSaltedHashes)
{
    const QByteArray hash = PasswordHash::make("secret", 1000);
    // The round count is stored in the text, in front of the salt and hash.
    EXPECT_TRUE(hash.startsWith("pbkdf2-sha256$1000$"));
    EXPECT_FALSE(hash.contains("secret"));
    EXPECT_NE(hash, PasswordHash::make("secret", 1000)); // salted
    EXPECT_TRUE(PasswordHash::verify("secret", hash));
    EXPECT_FALSE(PasswordHash::verify("Secret", hash));
    EXPECT_FALSE(PasswordHash::verify("", hash));
    // Plain text, round counts of 10 and 99999999 and another algorithm's name must all be turned
    // down by form alone, with no password tried.
    for (const char* damaged : {"", "secret", "pbkdf2-sha256$10$AAAAAAAAAAA=$AAAA",
                                "pbkdf2-sha256$99999999$AAAAAAAAAAA=$AAAA", "md5$1000$AAAAAAAAAAA=$AAAA"})
        EXPECT_FALSE(PasswordHash::wellFormed(damaged)) << damaged;
}

TEST(ServerRulesTest, remoteFoldersAreAbsoluteWithoutGoingUp)
{
    // The result is true when there is a problem, so false means the folder is accepted.
    EXPECT_FALSE(remoteFolderProblem("/srv/torrents"));
    // Only a path part that is exactly ".." goes up; a name that merely begins with two dots is
    // allowed.
    EXPECT_FALSE(remoteFolderProblem("/srv/..hidden/a"));
    for (const char* refused : {"", "relative/path", "/srv/../etc", "/srv/..", "../x", "/a\nb"})
        EXPECT_TRUE(remoteFolderProblem(refused)) << refused;
}
