// The main thread's share of one poll with a downloading transfer of 100,000 files selected and the
// detail shelf open: the store applies the snapshot (a file has grown, so its file list is a new
// one) and the views' readers of the selected transfer follow: the menu's state, the detail area's
// visibility test and the shelf's texts.

#include "bench/common/measure.h"
#include "bench/common/store_bench.h"
#include "model/views/detail_shelf/detail_shelf_presenter.h"
#include "model/views/main_window/menu_state_presenter.h"
#include "model/store/torrent_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <vector>

using namespace kelvor::bench;

namespace {

constexpr int kFiles = 100'000;
constexpr int kRounds = 31;

} // namespace

int main(int argc, char** argv)
{
    StoreBench bench(argc, argv);
    TorrentStore& store = bench.store;

    TorrentSnapshot large;
    large.id = QStringLiteral("large");
    large.name = QStringLiteral("A large transfer");
    large.state = TorrentState::downloading;
    large.savePath = QString::fromStdString(bench.home.path());
    for (int index = 0; index < kFiles; ++index)
        large.files.append(TorrentFile{index, QStringLiteral("folder %1/file %2.bin").arg(index / 100).arg(index), 1000, 0, true});
    large.totalBytes = qint64(kFiles) * 1000;

    // What QML's bindings do when selectedTorrent changes: each reads the property afresh.
    MenuStatePresenter menu;
    menu.setFeed(&store);
    QObject::connect(&store, &TorrentStore::selectedIDChanged, [&] { menu.setSelectedID(store.selectedID()); });
    DetailShelfPresenter shelf;
    shelf.setStore(&store);
    shelf.setTransferID(large.id);
    int shownDetails = 0;
    QObject::connect(&store, &TorrentStore::selectedTorrentChanged, [&] {
        shownDetails += store.property("selectedTorrent").toMap().value(QStringLiteral("torrentID")).isValid();
    });

    std::vector<double> times;
    EngineSnapshot snapshot;
    snapshot.listening = true;
    snapshot.torrents = {large};
    store.apply(snapshot);
    store.setSelectedID(large.id);
    for (int round = 0; round < kRounds + 3; ++round) {
        TorrentSnapshot& torrent = snapshot.torrents.first();
        // Downloading: one file has grown since the last poll, so the list is a new one.
        torrent.files[(round * 7919) % kFiles].completed += 1000;
        torrent.completedBytes += 1000;
        torrent.downloadedBytes += 1000;
        torrent.downloadRate = 1000 + round;
        snapshot.downloadRate = torrent.downloadRate;
        const Clock::time_point start = Clock::now();
        store.apply(snapshot);
        QCoreApplication::processEvents();
        const double elapsed = millisecondsSince(start);
        if (round >= 3)
            times.push_back(elapsed);
    }
    keep(shelf.filesText());
    if (shownDetails < kRounds || !shelf.exists()) {
        std::fprintf(stderr, "the views did not follow the selected transfer\n");
        return 1;
    }
    const double medianMs = median(times);
    std::printf("files %d, %d polls: main thread median %.3f ms per poll\n", kFiles, kRounds, medianMs);
    std::printf("BAR selected_100k_main_ms %.3f < 4\n", medianMs);
    return 0;
}
