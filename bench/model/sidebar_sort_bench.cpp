// The organised list at 5,000 transfers in 20 categories with 50 tags: the main-thread work of the
// sidebar's counts for a poll in which 10 transfers change (state, category, tags or rates), and
// re-sorting the visible list by another key until the list model holds the new order. Each is the
// median of many rounds; the whole poll of the list model is printed beside the counts' share for
// reference.

#include "model/views/main_window/sidebar_counts.h"
#include "model/views/main_window/sidebar_model.h"
#include "model/views/main_window/transfer_sort.h"
#include "model/views/main_window/visible_transfers_model.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTransfers = 5000;
constexpr int kChangesPerPoll = 10;

double since(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// For an even number of values this is the upper of the two middle ones: 200 polls give index 100.
// An empty list is not allowed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString categoryName(int n)
{
    // Of the numbers 0 to 19, five (3, 7, 11, 15 and 19) become names with a slash, such as
    // "Films/Part 3"; the other fifteen stay flat.
    return n % 4 == 3 ? QStringLiteral("Films/Part %1").arg(n) : QStringLiteral("Category %1").arg(n);
}

void relabel(TorrentSnapshot& torrent, QRandomGenerator& random)
{
    torrent.category = categoryName(int(random.bounded(20)));
    torrent.tags.clear();
    // Draws zero to three tags. A repeated draw is dropped and not replaced, so a transfer can end
    // up with fewer than it drew.
    for (int n = int(random.bounded(4)); n > 0; --n) {
        const QString tag = QStringLiteral("tag %1").arg(random.bounded(50));
        if (!torrent.tags.contains(tag))
            torrent.tags.append(tag);
    }
    // Sorting makes the same set of tags compare equal whatever order it was drawn in.
    std::sort(torrent.tags.begin(), torrent.tags.end());
}

QList<TorrentSnapshot> library(QRandomGenerator& random)
{
    constexpr TorrentState states[] = {TorrentState::downloading, TorrentState::seeding, TorrentState::paused};
    QList<TorrentSnapshot> torrents;
    for (int n = 0; n < kTransfers; ++n) {
        TorrentSnapshot torrent;
        // The index in hex, padded with zeros to 40 digits: 255 becomes 38 zeros followed by ff,
        // so each transfer has its own id.
        torrent.id = QStringLiteral("%1").arg(n, 40, 16, QLatin1Char('0'));
        torrent.name = QStringLiteral("Collection %1 - Disc %2").arg(random.bounded(100000)).arg(n % 7);
        torrent.state = states[n % 3];
        torrent.totalBytes = qint64(random.bounded(1 << 30));
        torrent.progress = random.bounded(1.0);
        torrent.downloadRate = random.bounded(100000);
        torrent.uploadRate = random.bounded(100000);
        torrent.ratio = random.bounded(3.0);
        torrent.etaSeconds = n % 5 ? qint64(random.bounded(100000)) : -1;
        // The remainder 1 is the one that picks seeding from the states above, so the seeding
        // transfers are the ones with a finish time.
        torrent.finishedAt = n % 3 == 1 ? 1'700'000'000 + n : 0;
        // Falls as the index grows, from 1,700,005,000 for the first transfer to 1,700,000,001 for
        // the last, so sorting by it ascending reverses the list.
        torrent.addedAt = 1'700'000'000.0 + (kTransfers - n);
        relabel(torrent, random);
        torrents.append(torrent);
    }
    return torrents;
}

// 10 transfers changed as a poll changes them.
void changeSome(QList<TorrentSnapshot>& torrents, QRandomGenerator& random)
{
    for (int change = 0; change < kChangesPerPoll; ++change) {
        // The same transfer can be drawn twice, so a poll changes at most ten transfers and
        // sometimes fewer.
        TorrentSnapshot& torrent = torrents[int(random.bounded(kTransfers))];
        // Ten changes split into three state switches (0, 4, 8), three relabellings (1, 5, 9) and
        // four rate rises (2, 3, 6, 7).
        switch (change % 4) {
        case 0: torrent.state = torrent.state == TorrentState::paused ? TorrentState::downloading : TorrentState::paused; break;
        case 1: relabel(torrent, random); break;
        default: torrent.downloadRate += 1000; break;
        }
    }
}

// Drives two sets of counts through the same polls: a standalone sidebar, so that counting can be
// timed alone, and the list model with the sidebar it owns. Returns the median of the first and
// writes that of the second to wholePoll.
double countsPerPoll(QRandomGenerator& random, double* wholePoll)
{
    QList<TorrentSnapshot> torrents = library(random);
    VisibleTransfersModel model;
    model.setTorrents(torrents);
    SidebarModel sidebar;
    // The full count happens once, before the timing; from here on the standalone counts are kept
    // up by differences alone.
    sidebar.counts().reset(torrents);
    sidebar.countsChanged();
    std::vector<double> counting;
    std::vector<double> polls;
    for (int poll = 0; poll < 200; ++poll) {
        // The copy shares its data until changeSome writes to it, so torrents still holds the
        // state before the poll, which change needs below.
        QList<TorrentSnapshot> next = torrents;
        changeSome(next, random);
        // What the list model does for the counts: the changed transfers, then the repaint of
        // the entries that changed.
        std::vector<std::pair<qsizetype, qsizetype>> changed;
        // Comparing by index is enough because changeSome neither moves, adds nor removes
        // transfers. The search stays outside the timer; the whole-poll figure covers whatever
        // setTorrents does itself.
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (!(next.at(i) == torrents.at(i)))
                changed.emplace_back(i, i);
        }
        const Clock::time_point start = Clock::now();
        for (const auto& [before, after] : changed)
            sidebar.counts().change(torrents.at(before), next.at(after));
        sidebar.countsChanged();
        counting.push_back(since(start));

        const Clock::time_point pollStart = Clock::now();
        model.setTorrents(next);
        polls.push_back(since(pollStart));
        // The new state becomes the next poll's "before". Skipping this would subtract stale
        // values from the counts.
        torrents = std::move(next);
    }
    // The counts must be right, or the figure means nothing.
    for (int row = 0; row < sidebar.rowCount(); ++row) {
        const SidebarEntry entry = *SidebarEntry::fromRawValue(sidebar.entryAt(row));
        // Counts afresh from the final list, independent of the incremental updates, so an error
        // that crept in during any of the 200 polls and lasted shows up here.
        const int direct = int(std::count_if(torrents.begin(), torrents.end(),
                                             [&](const TorrentSnapshot& t) { return isListedUnder(entry, t); }));
        if (sidebar.counts().count(entry) != direct || model.sidebar()->counts().count(entry) != direct) {
            std::fprintf(stderr, "the count of %s is wrong\n", qPrintable(sidebar.entryAt(row)));
            // Leaves before any figure is printed.
            std::exit(1);
        }
    }
    *wholePoll = median(polls);
    return median(counting);
}

double sortChange(QRandomGenerator& random, double* slowestKey)
{
    VisibleTransfersModel model;
    model.setTorrents(library(random));
    std::vector<double> changes;
    double slowest = 0;
    // The direction flips each round, so a key met again is sorted the other way from last time.
    for (int round = 0; round < 5; ++round) {
        for (const TransferSortKey key : allTransferSortKeys()) {
            const Clock::time_point start = Clock::now();
            model.setSort({key, round % 2 == 0});
            const double elapsed = since(start);
            // Checked after the clock is read, so it adds nothing to the measured time.
            if (model.count() != kTransfers)
                std::exit(1);
            changes.push_back(elapsed);
            slowest = std::max(slowest, elapsed);
        }
    }
    *slowestKey = slowest;
    return median(changes);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The fixed seed makes runs repeatable. Both measurements draw from this one generator in
    // turn, so changing the draws in countsPerPoll also changes the library that sortChange sorts.
    QRandomGenerator random(5000);
    double wholePoll = 0;
    const double counts = countsPerPoll(random, &wholePoll);
    std::printf("sidebar counts: %d transfers, 20 categories, 50 tags, %d changing per poll: counts %.3f ms "
                "(the list model's whole poll %.2f ms)\n", kTransfers, kChangesPerPoll, counts, wholePoll);
    double slowest = 0;
    const double sort = sortChange(random, &slowest);
    std::printf("re-sorting %d visible transfers by another key: median %.2f ms, slowest %.2f ms\n", kTransfers, sort,
                slowest);
    std::printf("BAR sidebar_counts_5000_main_ms %.3f < 1\n", counts);
    // The slowest change counts: the first sort by name makes every name's collation key.
    std::printf("BAR sort_change_5000_ms %.2f < 50\n", slowest);
    return 0;
}
