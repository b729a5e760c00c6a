// The main thread's share of looking inside one transfer, per poll, with real peers: a real store
// and its engine download a transfer of 10,000 pieces from 24 libtorrent sessions seeding it on
// 127.0.0.1, under a download limit that keeps the data (and so every peer's rate and the pieces)
// moving for the whole run. The shelf's details follow the store's own polls through the worker,
// as in the application, first with the peers section open and then with the pieces section. Per
// poll, only the main thread's part is timed: the details' work when the snapshot arrives (the
// rate history and the request) and applying the engine's answer when it comes back (everything
// done in the event that resumes the request). The bar is the slower section's median.
//
// Then the same apply with made-up rows in which every peer's rate changes every poll, the worst
// case of row moves, for comparison.

#include "bench/common/measure.h"
#include "bench/common/temporary_home.h"
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/torrent_store.h"
#include "model/store/transfer_details.h"
#include "platform/preferences.h"
#include "tests/support/seed_peer.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kPieces = 10'000;
constexpr int kPieceSize = 16 * 1024;
constexpr int kSeeds = 24;
constexpr int kPeersShown = 20;
constexpr int kPeerPolls = 21;
constexpr int kPiecePolls = 15;
// 2 MB/s over the run's ~40 s is about half the payload: the transfer never completes meanwhile.
constexpr std::int64_t kDownloadLimit = 2'000'000;
constexpr int kMadeUpPeers = 25;
constexpr int kMadeUpRounds = 101;

// Times what the main thread does in the event that resumes a details request: the event during
// which the details say they were updated.
class TimingApplication : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0)
            return QCoreApplication::notify(receiver, event);
        ++m_depth;
        updated = false;
        const Clock::time_point start = Clock::now();
        const bool handled = QCoreApplication::notify(receiver, event);
        if (updated)
            applyMs += millisecondsSince(start);
        --m_depth;
        return handled;
    }

    bool updated = false; // set by the details' detailsUpdated during the current event
    double applyMs = 0;   // summed since the last poll was counted

private:
    int m_depth = 0;
};

void fail(const std::string& message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(1);
}

template <typename T>
T await(QFuture<T> future, const char* what)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 60'000))
        fail(std::string(what) + " did not finish within a minute");
    return future.result();
}

// The engine's details document for one poll, made up.
std::string madeUpDocument(int round)
{
    std::string json = R"({"id":"watched","downloadInOrder":false,"peers":[)";
    for (int peer = 0; peer < kMadeUpPeers; ++peer) {
        if (peer > 0)
            json += ',';
        json += R"({"address":"127.0.0.1:)" + std::to_string(40000 + peer) +
                R"(","client":"libtorrent/2.0.8.0","kind":"TCP","flags":["outgoing","seed","has pieces we want"],)" +
                R"("downloadRate":)" + std::to_string((peer * 7919 + round * 104729) % 900'000) +
                R"(,"uploadRate":0,"progress":1})";
    }
    json += R"(],"pieces":{"count":)" + std::to_string(kPieces) + R"(,"have":")";
    const int have = (round * 37) % kPieces;
    for (int byte = 0; byte < (kPieces + 7) / 8; ++byte)
        json += byte * 8 + 8 <= have ? "ff" : "00";
    json += R"(","files":[[0,)" + std::to_string(kPieces - 1) + "]]}}";
    return json;
}

double madeUpMedian(TorrentStore& store)
{
    TransferDetails details(store);
    std::vector<TransferDetailsData> polls;
    for (int round = 0; round < kMadeUpRounds; ++round) {
        auto decoded = decodeTransferDetails(QByteArray::fromStdString(madeUpDocument(round)));
        if (!decoded)
            fail("the made-up details document did not decode");
        polls.push_back(std::move(*decoded));
    }
    std::vector<double> times;
    for (const TransferDetailsData& poll : polls) {
        const Clock::time_point start = Clock::now();
        details.onSnapshot();
        details.applyDetails(poll);
        times.push_back(millisecondsSince(start));
    }
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    TemporaryDirectory stateFolder;
    const TemporaryHome home(stateFolder.path());
    TimingApplication app(argc, argv);

    TemporaryDirectory payload;
    TemporaryDirectory downloads;
    const MadeTorrent torrent = makeTorrent(payload.path(), {.name = "watched.bin",
                                                            .fileSizes = {std::int64_t(kPieces) * kPieceSize},
                                                            .pieceSize = kPieceSize});
    if (torrent.info->num_pieces() != kPieces)
        fail("the torrent has " + std::to_string(torrent.info->num_pieces()) + " pieces");
    std::vector<std::unique_ptr<SeedPeer>> seeds;
    try {
        for (int seed = 0; seed < kSeeds; ++seed) {
            seeds.push_back(std::make_unique<SeedPeer>());
            seeds.back()->seed(torrent.info, torrent.savePath, {.skipCheck = true});
        }
    } catch (const std::exception& error) {
        fail(std::string("a seed did not start: ") + error.what());
    }

    std::unique_ptr<QSettings> settings = Preferences::openStandard();
    TorrentStore store(*settings, nullptr);
    store.start();
    if (!QTest::qWaitFor([&] { return store.isReady() && !store.isBusy(); }, 60'000))
        fail("the store did not start: " + store.errorMessage().toStdString());

    std::vector<int> ports;
    for (const auto& seed : seeds)
        ports.push_back(seed->port());
    const std::string path = torrent.torrentPath, destination = downloads.path();
    const WorkDone added = await(store.worker().perform<std::monostate>([&](KLVTorrentEngine& engine) {
        EngineError error;
        const auto id = engine.addTorrentFile(path, destination, true, &error);
        if (!id || !engine.setDownloadLimit(kDownloadLimit, 0, &error))
            return WorkDone::failure(QString::fromStdString(error.description));
        for (const int port : ports) {
            if (!engine.connectPeerHost("127.0.0.1", port, *id, &error))
                return WorkDone::failure(QString::fromStdString(error.description));
        }
        return workDone();
    }), "adding the transfer");
    if (!added.ok())
        fail("the transfer was not added: " + added.error.toStdString());
    const QString id = QString::fromStdString(torrent.id);

    // Timing hooks around the details' own reaction to a poll: Qt calls a signal's slots in the
    // order they were connected, so the details' slot runs between these two.
    Clock::time_point snapshotStart;
    double snapshotMs = 0;
    bool polled = false;
    QObject::connect(&store, &TorrentStore::torrentsChanged, [&] { snapshotStart = Clock::now(); });
    TransferDetails details(store);
    QObject::connect(&store, &TorrentStore::torrentsChanged, [&] {
        snapshotMs = millisecondsSince(snapshotStart);
        polled = true;
    });
    QObject::connect(&details, &TransferDetails::detailsUpdated, [&] { app.updated = true; });
    details.setTransferID(id);

    // One section's polls: each counts its snapshot reaction and the answer applied since the
    // previous poll; a poll whose answer is still out counts nothing for it.
    int piecesAtStart = 0;
    const auto measure = [&](const char* section, int polls, const std::function<bool()>& shown) {
        details.setSection(QString::fromLatin1(section));
        if (!QTest::qWaitFor(shown, 30'000))
            fail(std::string("the ") + section + " section never showed what it should within 30 s (" +
                 std::to_string(details.peers()->rowCount()) + " peers, " + std::to_string(details.pieceCount()) +
                 " pieces)");
        piecesAtStart = int(details.pieces().count(true));
        std::vector<double> times;
        // Past the first poll: it began before the section was in full view.
        polled = false;
        if (!QTest::qWaitFor([&] { return polled; }, 5'000))
            fail("the store stopped polling");
        app.applyMs = 0;
        int rows = std::numeric_limits<int>::max();
        for (int poll = 0; poll < polls; ++poll) {
            polled = false;
            if (!QTest::qWaitFor([&] { return polled; }, 5'000))
                fail("the store stopped polling");
            times.push_back(snapshotMs + app.applyMs);
            app.applyMs = 0;
            rows = std::min(rows, details.peers()->rowCount());
        }
        return std::make_pair(median(times), rows);
    };
    const auto [peersMs, fewestPeers] = measure("peers", kPeerPolls, [&] {
        const auto& rows = details.peers()->rows();
        return rows.size() >= kPeersShown &&
               std::count_if(rows.begin(), rows.end(), [](const PeerRow& row) { return row.downloadRate > 0; }) > 0;
    });
    const auto [piecesMs, ignored] = measure("pieces", kPiecePolls, [&] { return details.pieceCount() == kPieces; });
    const int piecesHave = int(details.pieces().count(true));
    if (piecesHave <= piecesAtStart)
        fail("no piece came in during the pieces polls");
    if (fewestPeers < kPeersShown)
        fail("only " + std::to_string(fewestPeers) + " peers were shown at some poll");
    if (piecesHave >= kPieces)
        fail("the transfer completed during the run: the pieces no longer moved");

    const double madeUp = madeUpMedian(store);

    bool stopped = false;
    QObject::connect(&store, &TorrentStore::stopped, [&stopped] { stopped = true; });
    store.requestStop();
    if (!QTest::qWaitFor([&] { return stopped; }, 60'000))
        std::fprintf(stderr, "the store did not stop within a minute\n");

    std::printf("pieces %d, seeds on 127.0.0.1 %d (at least %d peers shown at every poll); pieces here %d of %d "
                "at the end (%d at the start of the pieces polls)\n",
                kPieces, kSeeds, fewestPeers, piecesHave, kPieces, piecesAtStart);
    std::printf("main thread per poll median: peers section %.3f ms (%d polls), pieces section %.3f ms (%d polls)\n",
                peersMs, kPeerPolls, piecesMs, kPiecePolls);
    std::printf("made-up rows, every rate changing every poll (%d peers): %.3f ms\n", kMadeUpPeers, madeUp);
    std::printf("BAR shelf_details_main_ms %.3f < 4\n", std::max(peersMs, piecesMs));
    return 0;
}
