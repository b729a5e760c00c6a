// Fifty remote apps at once, each polling recently-active as they do: every poll is answered with
// success and none waits past its deadline (the figures are the benchmark's, not this test's).

#include "tests/server/served_console.h"
#include "tests/support/loopback_http.h"
#include "tests/support/torrent_maker.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace kelvor::test;

// Puts one console with a login and twenty paused torrents under fifty threads, each sending ten
// polls and counting every reply as answered or failed. The torrents are added before the threads
// start, and the counters are read only after all have been joined.
TEST(ServeLoadTest, fiftyClientsPollingAreAllAnswered)
{
    ServedConsole console(ServeConfig{"load", "many at once", {}, false});
    std::string failure;
    ASSERT_TRUE(console.start(&failure)) << failure;
    for (int i = 0; i < 20; ++i) {
        const MadeTorrent made = makeTorrent(console.root().toStdString() + "/t" + std::to_string(i),
                                             {TorrentVersion::V1, "load-" + std::to_string(i), {16'384}});
        ASSERT_EQ(console.rpc("torrent-add", {{"filename", QString::fromStdString(made.torrentPath)}, {"paused", true}})
                      .value("result")
                      .toString(),
                  "success");
    }
    // Login and session id are fetched once here. The threads share the map and the body by
    // reference and only read them.
    std::map<std::string, std::string> headers = console.authHeader();
    headers["X-Transmission-Session-Id"] = console.sessionID();
    const std::string body =
        R"({"method":"torrent-get","arguments":{"ids":"recently-active","fields":["id","name","status","percentDone","rateDownload","rateUpload"]}})";

    // Atomic because all the client threads count into them.
    std::atomic<int> answered{0};
    std::atomic<int> failed{0};
    std::vector<std::thread> clients;
    for (int client = 0; client < 50; ++client) {
        clients.emplace_back([&] {
            for (int poll = 0; poll < 10; ++poll) {
                // A reply that takes longer than five seconds counts as failed.
                const HttpReply reply = httpPost(console.port(), "/transmission/rpc", "application/json", body, headers,
                                                 std::chrono::seconds(5));
                const bool ok = reply.status == 200
                    && QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object().value("result")
                        == "success";
                (ok ? answered : failed)++;
                // The pause spaces out a client's polls, as an app that refreshes regularly would.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        });
    }
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(failed.load(), 0);
    // 50 clients times 10 polls.
    EXPECT_EQ(answered.load(), 500);
    EXPECT_TRUE(console.running());
}
