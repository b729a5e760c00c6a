// The remote client idle over a serving console's library of 1,000 seeding transfers:
//   remote_idle_bytes_per_s_1000  bytes per second on the wire, both directions (HTTP headers and
//                                 bodies as the TCP stream carries them), while the client polls
//                                 every second for 60 s after its first full list, the library
//                                 settled (nothing recently active).
// The bytes are counted by a relay on loopback between the client and the console. As a
// reference, the same relay counts `transmission-remote -l` run once a second for 60 s over the
// same library (a script's way to watch a server: the full list each time).

#include "bench/common/measure.h"
#include "bench/common/temporary_home.h"
#include "engine/torrent_engine.h"
#include "model/remote/remote_session.h"
#include "tests/support/loopback_http.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace kelvor;
using namespace kelvor::bench;

namespace {

constexpr int kTransfers = 1000;

// Forwards every connection on its port to `target` and counts the bytes each way.
class CountingRelay : public QObject {
public:
    // Listens on a port the system picks, which port() then reports. It has no thread of its own:
    // bytes move while the main thread processes events.
    explicit CountingRelay(quint16 target)
        : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes all waiting connections, since several may have queued up by the time the
            // signal is handled.
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                // The client socket owns its upstream partner, so deleting the client on
                // disconnect frees both.
                auto* upstream = new QTcpSocket(client);
                upstream->connectToHost(QHostAddress::LocalHost, m_target);
                auto pass = [this](QTcpSocket* from, QTcpSocket* to) {
                    const QByteArray bytes = from->readAll();
                    // Counted once, as the bytes are read from either side, so one total covers
                    // requests and answers.
                    m_bytes += bytes.size();
                    to->write(bytes);
                };
                connect(client, &QTcpSocket::readyRead, upstream, [=] {
                    // Until the upstream is connected, the request stays in the client socket's
                    // buffer; the connected handler below then passes it on. Without that handler
                    // a request that arrived early would wait for more data to come.
                    if (upstream->state() == QAbstractSocket::ConnectedState)
                        pass(client, upstream);
                });
                connect(upstream, &QTcpSocket::connected, client, [=] { pass(client, upstream); });
                connect(upstream, &QTcpSocket::readyRead, client, [=] { pass(upstream, client); });
                // disconnectFromHost sends what is still buffered before closing, so the end of an
                // answer is not cut off.
                connect(upstream, &QTcpSocket::disconnected, client, &QTcpSocket::disconnectFromHost);
                connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    qint64 bytes() const { return m_bytes; }
    void reset() { m_bytes = 0; }

private:
    QTcpServer m_server;
    quint16 m_target;
    qint64 m_bytes = 0;
};

// Waits without blocking the relay and the session, which live on this thread. The condition is
// tested before the deadline, so one that comes true during the last pause still counts as met.
// The short sleep keeps the loop from spinning when no events arrive.
bool waitFor(const std::function<bool()>& condition, int seconds)
{
    QDeadlineTimer deadline(qint64(seconds) * 1000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    return true;
}

// The condition is never met, so this runs the full time while events keep flowing.
void runFor(int seconds)
{
    waitFor([] { return false; }, seconds);
}

} // namespace

int main(int argc, char** argv)
{
    // Declared first and so destroyed last, after the process and the sockets that are created
    // further down.
    test::TemporaryDirectory root;
    const std::string payload = root.path() + "/payload";
    const std::string home = root.path() + "/home";
    const std::string state = root.path() + "/state";
    std::filesystem::create_directories(home);
    // Comes before the application object, the engine and the console, so each of them starts with
    // the temporary folders in place.
    useTemporaryHome(home, state);
    QCoreApplication app(argc, argv);

    // The library: 1,000 one-file torrents, seeded from their files without a check.
    {
        std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(state);
        if (!engine) {
            std::fprintf(stderr, "no engine\n");
            return 1;
        }
        for (int i = 0; i < kTransfers; ++i) {
            const test::MadeTorrent made =
                test::makeTorrent(payload, {test::TorrentVersion::V1, "remote-" + std::to_string(i), {16'384}});
            EngineError error;
            if (!engine->addCreatedTorrent(std::string(made.bytes.begin(), made.bytes.end()), payload, &error)) {
                std::fprintf(stderr, "adding failed: %s\n", error.description.c_str());
                return 1;
            }
        }
        // The engine is shut down and destroyed at the end of this block, before the console
        // starts, so the two do not work on the library at the same time.
        engine->shutdown();
    }

    const int port = test::freeLoopbackPort();
    const std::string config = root.path() + "/serve.conf";
    // The unnamed stream closes at the end of the statement, so the settings are on disk before
    // the console is started.
    std::ofstream(config) << "[serve]\naddress=127.0.0.1\nport=" << port << "\n";
    QProcess console;
    // Both output streams go to one log file, so the console cannot stall on a pipe that nobody
    // reads.
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.setStandardOutputFile(QString::fromStdString(root.path() + "/console.log"));
    console.start(QStringLiteral(KELVOR_CONSOLE_PROGRAM), {"--serve", "--config", QString::fromStdString(config)});

    CountingRelay relay{quint16(port)};
    // The address carries the relay's port, not the console's; connecting directly would leave the
    // byte count at zero.
    RemoteSession session({QUrl(QStringLiteral("http://127.0.0.1:%1/transmission/rpc").arg(relay.port())), {}, {}},
                          nullptr);
    // Nothing waits for the console to start listening, so the first attempts may fail and the
    // session has to try again.
    session.setRetryDelays({1});
    session.open();
    const auto allSeeding = [&] {
        // The size is tested first because all_of is true for an empty list, which would pass as a
        // settled library before the first answer.
        if (session.torrents().size() != kTransfers)
            return false;
        return std::all_of(session.torrents().cbegin(), session.torrents().cend(),
                           [](const TorrentSnapshot& t) { return t.state == TorrentState::seeding; });
    };
    // A console that exits ends the wait early instead of using up the 300 seconds. The second
    // allSeeding then tells success from that exit or a timeout.
    if (!waitFor([&] { return allSeeding() || console.state() == QProcess::NotRunning; }, 300) || !allSeeding()) {
        std::fprintf(stderr, "the client did not see all %d transfers seeding (%s)\n", kTransfers,
                     session.statusText().toLocal8Bit().constData());
        console.kill();
        console.waitForFinished(10000);
        return 1;
    }
    // The server counts a change as recent for a minute; after it nothing is.
    runFor(65);
    // Drops the bytes of the first full list and of the settling time, so the count starts with
    // the idle polls.
    relay.reset();
    QElapsedTimer measured;
    measured.start();
    runFor(60);
    // Uses the time that really passed, since runFor can overshoot its 60 seconds by an event
    // round and a sleep.
    const double seconds = double(measured.elapsed()) / 1000.0;
    const qint64 clientBytes = relay.bytes();
    const double perSecond = double(clientBytes) / seconds;
    // A session that dropped out would send little and look cheap, so the figure counts only if
    // the client is still connected with the whole list.
    const bool stayed = session.state() == RemoteSession::State::connected && session.torrents().size() == kTransfers;
    const bool remoteTool = !QStandardPaths::findExecutable(QStringLiteral("transmission-remote")).isEmpty();
    double referencePerSecond = -1;
    int referenceRuns = 0;
    if (stayed && remoteTool) {
        // The client must stop polling before the counter is cleared, or its traffic would be
        // added to the tool's. Its own total was already saved above.
        session.close();
        relay.reset();
        QElapsedTimer reference;
        reference.start();
        while (reference.elapsed() < 60'000) {
            QElapsedTimer round;
            round.start();
            QProcess tool;
            tool.setProcessChannelMode(QProcess::MergedChannels);
            tool.start(QStringLiteral("transmission-remote"),
                       {QStringLiteral("127.0.0.1:%1").arg(relay.port()), QStringLiteral("-l")});
            // The relay runs on this thread's loop: wait by polling it, never by blocking.
            if (!waitFor([&] { return tool.state() == QProcess::NotRunning; }, 30) || tool.exitCode() != 0) {
                tool.kill();
                tool.waitForFinished(5000);
                // The value -1 marks a failed tool: no rate is worked out, and the output says
                // "failed".
                referenceRuns = -1;
                break;
            }
            ++referenceRuns;
            // Fills the round up to one second: a listing that took 200 ms is followed by a wait
            // of about 800 ms, and one that took longer by none.
            waitFor([&] { return round.elapsed() >= 1000; }, 2);
        }
        if (referenceRuns > 0)
            referencePerSecond = double(relay.bytes()) / (double(reference.elapsed()) / 1000.0);
    }
    // The console is stopped before the result is judged, so it is asked to end whether or not the
    // client stayed connected.
    console.terminate();
    console.waitForFinished(60000);
    if (!stayed) {
        std::fprintf(stderr, "the client lost the library while idle (%s)\n",
                     session.statusText().toLocal8Bit().constData());
        return 1;
    }
    std::printf("remote client idle over %d seeding transfers: %lld bytes in %.1f s\n", kTransfers,
                static_cast<long long>(clientBytes), seconds);
    // A negative rate means there is no reference; that alone does not fail the benchmark.
    if (referencePerSecond >= 0)
        std::printf("reference: transmission-remote -l once a second (%d runs) over the same library: %.0f bytes/s\n",
                    referenceRuns, referencePerSecond);
    else
        std::printf("reference: none (transmission-remote %s)\n", remoteTool ? "failed" : "is not installed");
    std::printf("BAR remote_idle_bytes_per_s_1000 %.0f < 20000\n", perSecond);
    return 0;
}
