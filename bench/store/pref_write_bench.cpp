// The main thread's time of one preference change, as the user makes them: a speed limit (each
// keystroke in the editor) and a download folder (each add, each folder choice). The writes reach
// the real preferences file of a temporary home.

#include "bench/common/measure.h"
#include "bench/common/store_bench.h"
#include "model/store/torrent_store.h"
#include "platform/preferences.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelvor::bench;

namespace {

constexpr int kRounds = 51;

} // namespace

int main(int argc, char** argv)
{
    StoreBench bench(argc, argv);
    TorrentStore& store = bench.store;
    store.start();
    if (!QTest::qWaitFor([&] { return store.isReady() && !store.isBusy(); }, 120'000)) {
        std::fprintf(stderr, "the store did not start: %s\n", store.errorMessage().toStdString().c_str());
        return 1;
    }

    std::vector<double> limitTimes;
    std::vector<double> folderTimes;
    for (int round = 0; round < kRounds; ++round) {
        const SpeedLimits limits{SpeedLimit{true, double(100 + round), SpeedUnit::kilobytes}, SpeedLimit{}};
        Clock::time_point start = Clock::now();
        store.setLimits(limits);
        limitTimes.push_back(millisecondsSince(start));

        const QString folder = QStringLiteral("%1/folder %2").arg(QString::fromStdString(bench.home.path())).arg(round);
        start = Clock::now();
        store.setDefaultDownloadDirectory(folder);
        folderTimes.push_back(millisecondsSince(start));
        // Between changes the event loop runs, as it does between keystrokes.
        QTest::qWait(5);
    }

    bool stopped = false;
    QObject::connect(&store, &TorrentStore::stopped, [&stopped] { stopped = true; });
    store.requestStop();
    if (!QTest::qWaitFor([&] { return stopped; }, 120'000)) {
        std::fprintf(stderr, "the store did not stop\n");
        return 1;
    }
    QFile file(Preferences::standardFileName());
    if (!file.open(QIODevice::ReadOnly) || !file.readAll().contains("folder 50")) {
        std::fprintf(stderr, "the last change is not in the file\n");
        return 1;
    }
    const double limitMedian = median(limitTimes);
    const double folderMedian = median(folderTimes);
    std::printf("%d changes each: speed limit median %.4f ms, download folder median %.4f ms\n", kRounds,
                limitMedian, folderMedian);
    std::printf("BAR pref_write_main_ms %.4f < 1\n", std::max(limitMedian, folderMedian));
    return 0;
}
