// The serving console over a library of 1,000 seeding transfers, driven over loopback as remote
// apps drive it, beside transmission-daemon seeding the same torrents from the same files:
//   rpc_recently_active_1000_ms   median round trip of a torrent-get "recently-active" poll with
//                                 the common fields, nothing changed (a client's view of the
//                                 server's time: it includes the loopback HTTP exchange)
//   rpc_full_get_1000_over_daemon median full torrent-get of the same fields, Kelvor's over the
//                                 daemon's, measured alternately in this run
//   serve_idle_cpu_1000_percent   the console's CPU over 60 s with one client polling
//                                 recently-active every second
//   rpc_50_clients_p99_ms         p99 latency of 50 clients each polling recently-active every
//                                 second for 60 s; every poll must succeed and none be missed
// and, as a reference, the plain console's CPU on the same library without --serve.

#include "bench/common/child_process.h"
#include "bench/common/measure.h"
#include "bench/common/temporary_home.h"
#include "engine/torrent_engine.h"
#include "tests/support/loopback_http.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kelvor;
using namespace kelvor::bench;

namespace {

// Builds a library with the engine in this process, closes it, and then has separate server
// processes work on it, so their CPU can be read by process id. The order in main matters: the
// console opens the state the engine left, the daemon is given the same torrents over its own RPC,
// and both must report the full library seeding before anything is compared. The daemon stops
// before the CPU and load measurements, and the serving console stops before the plain one starts
// on the same state. This constant is both the size of the library and the count the readiness
// checks expect.
constexpr int kTransfers = 1000;
// A ready-made JSON array, spliced unquoted into the request body. Both servers are asked for this
// same text, so their full gets cover the same fields.
const char* kCommonFields =
    R"(["id","hashString","name","status","error","errorString","percentDone","rateDownload",)"
    R"("rateUpload","eta","sizeWhenDone","leftUntilDone","totalSize","uploadRatio",)"
    R"("uploadedEver","downloadedEver","peersConnected","peersSendingToUs",)"
    R"("peersGettingFromUs","queuePosition","isFinished","isStalled","downloadDir","addedDate"])";

// One server's endpoint with its handshake done.
struct Endpoint {
    // The session starts empty and is filled by the first 409 answer, so an Endpoint can be made
    // before its server is listening.
    int port = 0;
    std::string session;

    // Sends one RPC request and renews the session id by itself when the server refuses it.
    test::HttpReply call(const std::string& body)
    {
        // Two attempts are enough: the first may be answered 409 with a new session id, and the
        // second carries that id. If the second is refused too, the loop ends and an empty reply
        // is returned.
        for (int attempt = 0; attempt < 2; ++attempt) {
            test::HttpReply reply = test::httpPost(port, "/transmission/rpc", "application/json", body,
                                                   {{"X-Transmission-Session-Id", session}}, std::chrono::seconds(30));
            if (reply.status != 409)
                return reply;
            session = reply.headers["x-transmission-session-id"];
        }
        return {};
    }
    // The torrents of a torrent-get answer, or -1 on failure.
    int torrents(const std::string& ids, const char* fields = R"(["status"])", int wantStatus = -1)
    {
        // The ids argument is a JSON fragment that must end in a comma, or be empty to ask for the
        // whole library. With the "recently-active" fragment the arguments become
        // {"ids":"recently-active","fields":[...]}.
        const test::HttpReply reply =
            call(R"({"method":"torrent-get","arguments":{)" + ids + R"("fields":)" + fields + "}}");
        const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
        // A body that is not JSON parses to an empty object, whose missing result also differs
        // from "success", so it ends here as a failure instead of counting as an empty list.
        if (reply.status != 200 || answer.value("result").toString() != "success")
            return -1;
        const QJsonArray list = answer.value("arguments").toObject().value("torrents").toArray();
        if (wantStatus < 0)
            return int(list.size());
        // Counting by status works only if the requested fields include "status"; a torrent
        // without it would count as 0.
        return int(std::count_if(list.begin(), list.end(), [&](const QJsonValue& t) {
            return t.toObject().value("status").toInt() == wantStatus;
        }));
    }
};

// Starts a program with its output sent to a log file and returns its process id, or -1 if the
// fork fails. A program that cannot be executed shows up only as a child exiting with 127.
pid_t launch(const std::vector<std::string>& arguments, const std::string& log, const std::string& home,
             const std::string& state)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        // An empty home leaves the child with the environment inherited from this process, which
        // is how the daemon is started.
        if (!home.empty())
            useTemporaryHome(home, state);
        // The pointers refer to the strings in arguments, which stay alive until execvp replaces
        // the process. If it fails, _exit leaves without running the exit handlers or flushing the
        // stdio buffers copied from the parent.
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// Asks the child to end and does not return until it has been reaped, so its successor can open
// the same state folder.
void stop(pid_t child)
{
    ::kill(child, SIGTERM);
    // 600 waits of 100 ms give the child about a minute to close down before it is killed.
    for (int i = 0; i < 600; ++i) {
        if (::waitpid(child, nullptr, WNOHANG) == child)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

// The deadline is looked at only between calls, so a slow condition can run past it. There is no
// last try once it has passed.
bool waitFor(const std::function<bool()>& condition, std::chrono::seconds deadline)
{
    const auto end = Clock::now() + deadline;
    while (Clock::now() < end) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

// Takes the values by copy, so sorting leaves the caller's order alone.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 3,000 values and a share of 0.99 the index is 2970, leaving 29 larger values above it.
    // The min keeps a share of 1 inside the vector.
    return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
}

} // namespace

int main()
{
    test::TemporaryDirectory root;
    const std::string payload = root.path() + "/payload";
    const std::string home = root.path() + "/home";
    const std::string state = root.path() + "/state";
    std::filesystem::create_directories(home);
    useTemporaryHome(home, state);

    // The library: 1,000 one-file torrents, seeded from their files without a check.
    std::vector<test::MadeTorrent> made;
    {
        std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(state);
        if (!engine) {
            std::fprintf(stderr, "no engine\n");
            return 1;
        }
        for (int i = 0; i < kTransfers; ++i) {
            // The number in the name keeps the torrents and their payload files distinct.
            made.push_back(
                test::makeTorrent(payload, {test::TorrentVersion::V1, "serve-" + std::to_string(i), {16'384}}));
            EngineError error;
            if (!engine->addCreatedTorrent(std::string(made.back().bytes.begin(), made.back().bytes.end()), payload,
                                           &error)) {
                std::fprintf(stderr, "adding failed: %s\n", error.description.c_str());
                return 1;
            }
        }
        // The engine is shut down and destroyed in this block, before the console is launched on
        // the same state folder.
        engine->shutdown();
    }

    Endpoint kelvor{test::freeLoopbackPort(), {}};
    const std::string config = root.path() + "/serve.conf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the console reads it.
    std::ofstream(config) << "[serve]\naddress=127.0.0.1\nport=" << kelvor.port << "\nmaxConnections=256\n";
    const pid_t console =
        launch({KELVOR_CONSOLE_PROGRAM, "--serve", "--config", config}, root.path() + "/console.log", home, state);
    // The wait ends early if the console has exited, which is why the count is asked again
    // afterwards: only that second answer tells a ready console from a dead one.
    if (!waitFor(
            [&] {
                return ::waitpid(console, nullptr, WNOHANG) != 0
                    || kelvor.torrents("", R"(["status"])", 6) == kTransfers;
            },
            std::chrono::seconds(300))
        || kelvor.torrents("", R"(["status"])", 6) != kTransfers) {
        std::fprintf(stderr, "the console did not seed all %d transfers\n", kTransfers);
        stop(console);
        return 1;
    }

    // The daemon on the same torrents and files, offline as far as its options go.
    Endpoint daemon{test::freeLoopbackPort(), {}};
    const std::string daemonConfig = root.path() + "/daemon";
    // With -f the daemon stays in the foreground, so the process id returned here is the one to
    // stop later.
    const pid_t transmission = launch({"transmission-daemon",
                                       "-f",
                                       "-g",
                                       daemonConfig,
                                       "-p",
                                       std::to_string(daemon.port),
                                       "-T",
                                       "-r",
                                       "127.0.0.1",
                                       "-i",
                                       "127.0.0.1",
                                       "-I",
                                       "::1",
                                       "-P",
                                       std::to_string(test::freeLoopbackPort()),
                                       "-O",
                                       "-Y",
                                       "-m",
                                       "-w",
                                       payload,
                                       "-a",
                                       "127.0.0.1"},
                                      root.path() + "/daemon.log", {}, {});
    // An empty list means the daemon is answering; until then the call gives -1 and the wait goes
    // on.
    bool daemonReady = waitFor([&] { return daemon.torrents("") == 0; }, std::chrono::seconds(30));
    for (const test::MadeTorrent& torrent : made) {
        if (!daemonReady)
            break;
        // Base64 lets the binary torrent travel inside a JSON string without escaping.
        const std::string metainfo =
            QByteArray(torrent.bytes.data(), qsizetype(torrent.bytes.size())).toBase64().toStdString();
        // Only the HTTP status is checked here. Whether the torrents were really accepted shows in
        // the count of seeding ones below.
        daemonReady = daemon
                          .call(R"({"method":"torrent-add","arguments":{"metainfo":")" + metainfo
                                + R"(","download-dir":")" + payload + R"("}})")
                          .status
            == 200;
    }
    daemonReady = daemonReady
        && waitFor([&] { return daemon.torrents("", R"(["status"])", 6) == kTransfers; }, std::chrono::seconds(300));
    if (!daemonReady)
        std::fprintf(stderr, "transmission-daemon did not seed the torrents; no comparison\n");

    // Polls and full gets, alternating between the servers so that both see the same machine.
    const std::string recent = R"("ids":"recently-active",)";
    std::this_thread::sleep_for(std::chrono::seconds(65)); // every transfer settles: nothing recent
    std::vector<double> recentKelvor, fullKelvor, fullDaemon;
    for (int round = 0; round < 30; ++round) {
        Clock::time_point start = Clock::now();
        // The time includes parsing the answer in this process as well as the exchange. The full
        // gets of both servers carry that same cost.
        if (kelvor.torrents(recent, kCommonFields) < 0)
            std::fprintf(stderr, "a recently-active poll failed\n");
        recentKelvor.push_back(millisecondsSince(start));
        start = Clock::now();
        const int kelvorCount = kelvor.torrents("", kCommonFields);
        fullKelvor.push_back(millisecondsSince(start));
        if (kelvorCount != kTransfers)
            std::fprintf(stderr, "a full get listed %d\n", kelvorCount);
        if (daemonReady) {
            start = Clock::now();
            daemon.torrents("", kCommonFields);
            fullDaemon.push_back(millisecondsSince(start));
        }
    }
    std::printf("recently-active poll, nothing changed: median %.2f ms (round trip)\n", median(recentKelvor));
    std::printf("full get of %d transfers: Kelvor median %.2f ms, transmission-daemon median %.2f ms\n", kTransfers,
                median(fullKelvor), daemonReady ? median(fullDaemon) : 0.0);
    // The check matters because a failed fork gives -1, and kill with -1 signals every process the
    // user may signal. Once stopped, the daemon no longer competes for the CPU in what follows.
    if (transmission > 0)
        stop(transmission);

    // Idle with one client polling every second.
    const double cpuBefore = cpuSecondsOf(console);
    Clock::time_point idleStart = Clock::now();
    for (int second = 1; second <= 60; ++second) {
        kelvor.torrents(recent, kCommonFields);
        // Waking at fixed points from the start keeps a slow poll from pushing back the later
        // ones.
        std::this_thread::sleep_until(idleStart + std::chrono::seconds(second));
    }
    const double idleWall = std::chrono::duration<double>(Clock::now() - idleStart).count();
    const double idlePercent = 100.0 * (cpuSecondsOf(console) - cpuBefore) / idleWall;
    std::printf("serving console, %d seeding transfers, one client polling each second: %.2f %% of one core, %.0f MB\n",
                kTransfers, idlePercent, residentMegabytesOf(console));

    // 50 clients, each polling every second for 60 s.
    std::mutex mutex;
    // Guarded by the mutex while the clients run; the two counters beside it are atomic and need
    // no lock.
    std::vector<double> latencies;
    std::atomic<int> failures{0};
    std::atomic<int> missed{0};
    std::vector<std::thread> clients;
    // The start lies slightly ahead to give the threads time to be created before the first poll
    // is due.
    const Clock::time_point loadStart = Clock::now() + std::chrono::milliseconds(100);
    for (int client = 0; client < 50; ++client) {
        clients.emplace_back([&, client] {
            // A copy for each thread, because call() may rewrite the session. It starts with the
            // id already agreed, so a first poll normally needs no handshake.
            Endpoint mine{kelvor.port, kelvor.session};
            // Spread over the second, as independent apps are.
            const auto offset = std::chrono::milliseconds(client * 20);
            for (int poll = 0; poll < 60; ++poll) {
                // Due times are absolute: client 49 has an offset of 980 ms, so its poll 3 is due
                // 3.98 s after the start. A late client finds its next due time already past and
                // polls at once, so no poll is dropped and the total is 50 × 60 = 3,000.
                const Clock::time_point due = loadStart + offset + std::chrono::seconds(poll);
                std::this_thread::sleep_until(due);
                const Clock::time_point start = Clock::now();
                if (mine.torrents(recent, kCommonFields) < 0)
                    ++failures;
                const double ms = millisecondsSince(start);
                // Counted from the due time, not from the request's start, so lateness carried
                // over from an earlier poll counts as well.
                if (Clock::now() > due + std::chrono::seconds(1))
                    ++missed;
                // Taken after the timing, so waiting for the lock is not part of the latency.
                std::lock_guard lock(mutex);
                latencies.push_back(ms);
            }
        });
    }
    // After the joins no thread writes any more, and the latencies can be read without the lock.
    for (std::thread& client : clients)
        client.join();
    const double p99 = percentile(latencies, 0.99);
    std::printf("50 clients polling recently-active each second for 60 s: %zu polls, %d failed, %d missed, "
                "median %.2f ms, p99 %.2f ms\n",
                latencies.size(), failures.load(), missed.load(), median(latencies), p99);
    stop(console);

    // Beside it, the same console without --serve and without clients: what serving adds.
    const pid_t plain = launch({KELVOR_CONSOLE_PROGRAM}, root.path() + "/plain.log", home, state);
    // Leaves the start-up and the loading of the library out of the window measured next.
    std::this_thread::sleep_for(std::chrono::seconds(20));
    const double plainBefore = cpuSecondsOf(plain);
    const Clock::time_point plainStart = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(60));
    const double plainPercent =
        100.0 * (cpuSecondsOf(plain) - plainBefore) / std::chrono::duration<double>(Clock::now() - plainStart).count();
    stop(plain);
    std::printf("reference: the console without --serve on the same library, no client: %.2f %% of one core\n",
                plainPercent);

    std::printf("BAR rpc_recently_active_1000_ms %.3f < 5\n", median(recentKelvor));
    // Without the daemon there is nothing to divide by, so this bar is left out and the exit code
    // reports the failure.
    if (daemonReady)
        std::printf("BAR rpc_full_get_1000_over_daemon %.3f <= 1.0\n", median(fullKelvor) / median(fullDaemon));
    std::printf("BAR serve_idle_cpu_1000_percent %.3f < 0.5\n", idlePercent);
    // A failed or missed poll fails the bar outright.
    std::printf("BAR rpc_50_clients_p99_ms %.3f < 50\n", failures.load() + missed.load() > 0 ? 1e9 : p99);
    // The exit code says whether the run was complete, not whether the figures met their limits;
    // those are printed in the BAR lines.
    return daemonReady && failures.load() == 0 && missed.load() == 0 ? 0 : 1;
}
