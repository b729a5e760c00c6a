// Choosing an IP filter file of 1,000,000 ranges: the time from the choice until the engine has the
// filter in force (read, parsed, handed over, applied), and the main thread's longest stall
// meanwhile, seen as the largest gap between the ticks of a 1 ms timer on it.

#include "bench/common/measure.h"
#include "bench/common/store_bench.h"
#include "model/store/torrent_store.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace kelvor::bench;

namespace {

constexpr int kRanges = 1'000'000;

// PeerGuardian lines, one range of two addresses every four from 1.0.0.0 on: none overlap, so the
// filter keeps every one.
bool writeFilter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text;
    text.reserve(kRanges * 40);
    for (int i = 0; i < kRanges; ++i) {
        const quint32 first = 0x01000000u + quint32(i) * 4;
        const quint32 last = first + 1;
        const auto dotted = [](quint32 a) {
            return QByteArray::number(a >> 24) + '.' + QByteArray::number((a >> 16) & 255) + '.'
                + QByteArray::number((a >> 8) & 255) + '.' + QByteArray::number(a & 255);
        };
        text += "Range " + QByteArray::number(i) + ':' + dotted(first) + '-' + dotted(last) + '\n';
    }
    return file.write(text) == text.size();
}

// Runs the event loop until `condition` holds or `timeoutMs` passes, never sleeping: QTest's
// waits sleep between rounds, which would read as stalls of the main thread.
template <typename Condition>
bool runUntil(Condition condition, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setInterval(1);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return condition();
}

} // namespace

int main(int argc, char** argv)
{
    StoreBench bench(argc, argv);
    TorrentStore& store = bench.store;
    const QString path = QString::fromStdString(bench.home.path()) + QStringLiteral("/level1.p2p");
    if (!writeFilter(path)) {
        std::fprintf(stderr, "the filter file could not be written\n");
        return 1;
    }
    store.start();
    if (!QTest::qWaitFor([&] { return store.isReady() && !store.isBusy(); }, 120'000)) {
        std::fprintf(stderr, "the store did not start: %s\n", store.errorMessage().toStdString().c_str());
        return 1;
    }

    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.restart();
    });

    NetworkPreferences* network = store.network();
    const QString expected = QStringLiteral("address ranges banned from");
    sinceTick.start();
    ticks.start();
    const Clock::time_point start = Clock::now();
    network->setValue(QStringLiteral("ipFilterPath"), path);
    // Read once the count shows; in force once the engine's queue has run the hand-over.
    const bool applied = runUntil(
        [&] { return !network->ipFilterLoading() && network->ipFilterState().contains(expected) && !store.isBusy(); },
        60'000);
    const double loadMs = millisecondsSince(start);
    ticks.stop();
    if (!applied) {
        std::fprintf(stderr, "the filter was not applied: %s\n", network->ipFilterState().toStdString().c_str());
        return 1;
    }
    std::printf("%s\n", network->ipFilterState().toStdString().c_str());
    // The timer's own interval is not a stall.
    const double stallMs = std::max(0.0, double(longestGapNs) / 1e6 - 1.0);
    std::printf("BAR ip_filter_load_1m_ms %.1f < 1500\n", loadMs);
    std::printf("BAR ip_filter_main_stall_ms %.2f < 16\n", stallMs);

    bool stopped = false;
    QObject::connect(&store, &TorrentStore::stopped, [&stopped] { stopped = true; });
    store.requestStop();
    if (!QTest::qWaitFor([&] { return stopped; }, 120'000)) {
        std::fprintf(stderr, "the store did not stop\n");
        return 1;
    }
    return 0;
}
