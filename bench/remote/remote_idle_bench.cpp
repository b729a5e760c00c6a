// The remote client idle over a serving console's library of 1,000 seeding transfers:
//   remote_idle_bytes_per_s_1000  bytes per second on the wire, both directions (HTTP headers and
//                                 bodies as the TCP stream carries them), while the client polls
//                                 every second for 60 s after its first full list, the library
//                                 settled (nothing recently active).
// The bytes are counted by a relay on loopback between the client and the console. No reference
// is printed: no other remote client here polls on its own the way a window does.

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
    explicit CountingRelay(quint16 target)
        : m_target(target)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* client = m_server.nextPendingConnection()) {
                auto* upstream = new QTcpSocket(client);
                upstream->connectToHost(QHostAddress::LocalHost, m_target);
                auto pass = [this](QTcpSocket* from, QTcpSocket* to) {
                    const QByteArray bytes = from->readAll();
                    m_bytes += bytes.size();
                    to->write(bytes);
                };
                connect(client, &QTcpSocket::readyRead, upstream, [=] {
                    if (upstream->state() == QAbstractSocket::ConnectedState)
                        pass(client, upstream);
                });
                connect(upstream, &QTcpSocket::connected, client, [=] { pass(client, upstream); });
                connect(upstream, &QTcpSocket::readyRead, client, [=] { pass(upstream, client); });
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

void runFor(int seconds)
{
    waitFor([] { return false; }, seconds);
}

} // namespace

int main(int argc, char** argv)
{
    test::TemporaryDirectory root;
    const std::string payload = root.path() + "/payload";
    const std::string home = root.path() + "/home";
    const std::string state = root.path() + "/state";
    std::filesystem::create_directories(home);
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
        engine->shutdown();
    }

    const int port = test::freeLoopbackPort();
    const std::string config = root.path() + "/serve.conf";
    std::ofstream(config) << "[serve]\naddress=127.0.0.1\nport=" << port << "\n";
    QProcess console;
    console.setProcessChannelMode(QProcess::MergedChannels);
    console.setStandardOutputFile(QString::fromStdString(root.path() + "/console.log"));
    console.start(QStringLiteral(KELVOR_CONSOLE_PROGRAM), {"--serve", "--config", QString::fromStdString(config)});

    CountingRelay relay{quint16(port)};
    RemoteSession session({QUrl(QStringLiteral("http://127.0.0.1:%1/transmission/rpc").arg(relay.port())), {}, {}},
                          nullptr);
    session.setRetryDelays({1});
    session.open();
    const auto allSeeding = [&] {
        if (session.torrents().size() != kTransfers)
            return false;
        return std::all_of(session.torrents().cbegin(), session.torrents().cend(),
                           [](const TorrentSnapshot& t) { return t.state == TorrentState::seeding; });
    };
    if (!waitFor([&] { return allSeeding() || console.state() == QProcess::NotRunning; }, 300) || !allSeeding()) {
        std::fprintf(stderr, "the client did not see all %d transfers seeding (%s)\n", kTransfers,
                     session.statusText().toLocal8Bit().constData());
        console.kill();
        console.waitForFinished(10000);
        return 1;
    }
    // The server counts a change as recent for a minute; after it nothing is.
    runFor(65);
    relay.reset();
    QElapsedTimer measured;
    measured.start();
    runFor(60);
    const double seconds = double(measured.elapsed()) / 1000.0;
    const double perSecond = double(relay.bytes()) / seconds;
    const bool stayed = session.state() == RemoteSession::State::connected && session.torrents().size() == kTransfers;
    console.terminate();
    console.waitForFinished(60000);
    if (!stayed) {
        std::fprintf(stderr, "the client lost the library while idle (%s)\n",
                     session.statusText().toLocal8Bit().constData());
        return 1;
    }
    std::printf("remote client idle over %d seeding transfers: %lld bytes in %.1f s\n", kTransfers,
                static_cast<long long>(relay.bytes()), seconds);
    std::printf("BAR remote_idle_bytes_per_s_1000 %.0f < 20000\n", perSecond);
    return 0;
}
