// The worker's poll while a library downloads: 20 transfers of 1,000 files each fetching from a
// loopback seed, none selected, both sides held to 1 MB/s so that they are still downloading
// throughout. Per poll, Kelvor's worker job (the changes document and its decoding, as the store's
// poll runs it) against bare libtorrent downloading the same torrents in a session of its own:
// post_torrent_updates, its answer, and status() of each of its transfers. Medians over 20 polls,
// the two sides one after the other each second.

#include "bench/common/measure.h"
#include "engine/session_settings.h"
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "tests/support/seed_peer.h"
#include "tests/support/temporary_directory.h"
#include "tests/support/torrent_maker.h"

#include <libtorrent/alert_types.hpp>
#include <libtorrent/session.hpp>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace kelvor::bench;
using namespace kelvor::test;

namespace {

constexpr int kTransfers = 20;
constexpr int kFilesEach = 1000;
constexpr int kPolls = 20;
constexpr int kRate = 1'000'000;

// One poll of bare libtorrent: the changed transfers, then each transfer's status.
double barePoll(lt::session& session, const std::vector<lt::torrent_handle>& handles)
{
    const Clock::time_point start = Clock::now();
    session.post_torrent_updates();
    for (const Clock::time_point deadline = start + std::chrono::milliseconds(250); Clock::now() < deadline;) {
        session.wait_for_alert(std::chrono::milliseconds(50));
        std::vector<lt::alert*> alerts;
        session.pop_alerts(&alerts);
        bool answered = false;
        for (const lt::alert* alert : alerts)
            answered = answered || alert->type() == lt::state_update_alert::alert_type;
        if (answered)
            break;
    }
    for (const lt::torrent_handle& handle : handles)
        (void)handle.status();
    return millisecondsSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    TemporaryDirectory folder;
    SeedPeer seed;
    std::vector<MadeTorrent> torrents;
    for (int i = 0; i < kTransfers; ++i) {
        TorrentOptions options;
        options.name = "many-" + std::to_string(i);
        options.fileSizes.assign(kFilesEach, 4'000);
        torrents.push_back(makeTorrent(folder / "payload", options));
        seed.seed(torrents.back().info, torrents.back().savePath, {.skipCheck = true});
    }

    EngineError error;
    std::unique_ptr<KLVTorrentEngine> engine = KLVTorrentEngine::create(folder / "state", &error);
    if (!engine || !engine->setDownloadLimit(kRate, 0, &error)) {
        std::fprintf(stderr, "no engine: %s\n", error.description.c_str());
        return 1;
    }
    lt::settings_pack pack = SeedPeer::loopbackSettings();
    pack.set_int(lt::settings_pack::download_rate_limit, kRate);
    pack.set_int(lt::settings_pack::alert_mask, lt::alert_category::error | lt::alert_category::status);
    lt::session bare(pack);
    // Loopback peers count under the global limit here as in the engine.
    bare.set_peer_class_filter(kelvor::engine::globalPeerClassFilter());
    std::vector<lt::torrent_handle> bareHandles;
    for (const MadeTorrent& torrent : torrents) {
        const auto id = engine->addTorrentFile(torrent.torrentPath, folder / "kelvor", true, &error);
        if (!id || !engine->connectPeerHost("127.0.0.1", seed.port(), *id, &error)) {
            std::fprintf(stderr, "no download: %s\n", error.description.c_str());
            return 1;
        }
        lt::add_torrent_params params;
        params.ti = std::make_shared<lt::torrent_info>(*torrent.info);
        params.save_path = folder / "bare";
        lt::torrent_handle handle = bare.add_torrent(params);
        handle.connect_peer({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(seed.port())});
        bareHandles.push_back(handle);
    }

    EngineWorker worker;
    // The first document holds every transfer with its file list; what follows is the steady poll.
    for (int poll = 0; poll < 5; ++poll) {
        worker.fetchChanges(*engine);
        barePoll(bare, bareHandles);
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the poll's own pace
    }
    std::vector<double> kelvorMs;
    std::vector<double> bareMs;
    std::int64_t downloading = 0;
    for (int poll = 0; poll < kPolls; ++poll) {
        const Clock::time_point start = Clock::now();
        const WorkResult<EngineChanges> changes = worker.fetchChanges(*engine);
        kelvorMs.push_back(millisecondsSince(start));
        if (!changes.ok()) {
            std::fprintf(stderr, "the poll failed: %s\n", qPrintable(changes.error));
            return 1;
        }
        for (const TransferChange& change : changes.value->changed) {
            if (change.torrent.error) {
                std::fprintf(stderr, "not measured: %s is in error: %s\n", qPrintable(change.torrent.name),
                             qPrintable(*change.torrent.error));
                return 1;
            }
            downloading += change.torrent.state == TorrentState::downloading;
        }
        bareMs.push_back(barePoll(bare, bareHandles));
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (downloading == 0) {
        std::fprintf(stderr, "not measured: nothing was downloading\n");
        return 1;
    }
    const double ours = median(kelvorMs);
    const double theirs = median(bareMs);
    std::printf("%d transfers of %d files downloading from a loopback seed, none selected: worker poll %.2f ms, "
                "bare libtorrent's updates and status reads %.2f ms (medians of %d polls)\n",
                kTransfers, kFilesEach, ours, theirs, kPolls);
    std::printf("BAR downloading_poll_over_bare %.2f <= 1.5\n", ours / std::max(theirs, 0.01));
    engine->shutdown();
    return 0;
}
