// The main thread's share of looking inside one transfer, per poll: a transfer of 10,000 pieces
// with 25 peers whose rates all change every poll (so every row moves or changes), a few new
// pieces each time, and the rate history fed by the poll. The details are decoded from the
// engine's own document on the worker's side, as in the application; only applying them and the
// history are on the main thread, and only that is timed. The rows are made up rather than taken
// from live peers, so that each poll changes every one of them.

#include "bench/common/measure.h"
#include "model/torrent_store.h"
#include "model/transfer_details.h"
#include "platform/preferences.h"
#include "tests/support/temporary_directory.h"

#include <QCoreApplication>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kPieces = 10'000;
constexpr int kPeers = 25;
constexpr int kRounds = 101;

// The engine's details document for one poll.
std::string detailsDocument(int round)
{
    std::string json = R"({"id":"watched","downloadInOrder":false,"peers":[)";
    for (int peer = 0; peer < kPeers; ++peer) {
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

} // namespace

int main(int argc, char** argv)
{
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    TemporaryDirectory home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        ::setenv(variable, home.path().c_str(), 1);
    TemporaryDirectory stateFolder;
    ::setenv("KELVOR_STATE_DIRECTORY", stateFolder.path().c_str(), 1);
    QCoreApplication app(argc, argv);
    std::unique_ptr<QSettings> settings = Preferences::openStandard();
    TorrentStore store(*settings, nullptr);
    TransferDetails details(store);

    std::vector<TransferDetailsData> polls;
    for (int round = 0; round < kRounds; ++round) {
        auto decoded = decodeTransferDetails(QByteArray::fromStdString(detailsDocument(round)));
        if (!decoded) {
            std::fprintf(stderr, "the details document did not decode\n");
            return 1;
        }
        polls.push_back(std::move(*decoded));
    }
    std::vector<double> times;
    for (const TransferDetailsData& poll : polls) {
        const Clock::time_point start = Clock::now();
        details.onSnapshot();
        details.applyDetails(poll);
        times.push_back(millisecondsSince(start));
    }
    std::printf("pieces %d, peers %d, polls %d: main thread per poll median %.3f ms\n", kPieces, kPeers,
                kRounds, median(times));
    std::printf("BAR shelf_details_main_ms %.3f < 4\n", median(times));
    return 0;
}
