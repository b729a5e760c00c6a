// The list's orders: every key in both directions over one small library, ties kept in the
// order handed in, names in natural order, and a transfer lacking the value last either way.
#include "model/views/main_window/transfer_sort.h"
#include "model/views/main_window/visible_transfers_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

TorrentSnapshot transfer(const char* id, const char* name)
{
    TorrentSnapshot torrent;
    torrent.id = QString::fromLatin1(id);
    torrent.name = QString::fromUtf8(name);
    return torrent;
}

// Five transfers in the store's order (newest first); every key has a tie between two of them.
QList<TorrentSnapshot> library()
{
    TorrentSnapshot a = transfer("a", "file10");
    TorrentSnapshot b = transfer("b", "File9");
    TorrentSnapshot c = transfer("c", "file9");
    TorrentSnapshot d = transfer("d", "alpha");
    TorrentSnapshot e = transfer("e", "Zeta 2");
    a.addedAt = 50, b.addedAt = 40, c.addedAt = 40, d.addedAt = 20, e.addedAt = 10;
    a.totalBytes = 300, b.totalBytes = 100, c.totalBytes = 300, d.totalBytes = 200, e.totalBytes = 50;
    a.progress = 0.5, b.progress = 1, c.progress = 0.5, d.progress = 0.1, e.progress = 0;
    a.state = TorrentState::paused, b.state = TorrentState::seeding, c.state = TorrentState::downloading;
    d.state = TorrentState::paused, e.state = TorrentState::error;
    a.downloadRate = 5, b.downloadRate = 0, c.downloadRate = 9, d.downloadRate = 5, e.downloadRate = 0;
    a.uploadRate = 1, b.uploadRate = 7, c.uploadRate = 1, d.uploadRate = 0, e.uploadRate = 3;
    a.ratio = 0.2, b.ratio = 2, c.ratio = 0.2, d.ratio = 0, e.ratio = 1;
    a.finishedAt = 0, b.finishedAt = 900, c.finishedAt = 0, d.finishedAt = 500, e.finishedAt = 900;
    a.etaSeconds = 60, b.etaSeconds = -1, c.etaSeconds = 30, d.etaSeconds = 60, e.etaSeconds = -1;
    a.category = "Films/HD", b.category = "", c.category = "films", d.category = "Films/HD", e.category = "Music";
    return {a, b, c, d, e};
}

QString orderOf(const QList<TorrentSnapshot>& torrents, TransferSort sort)
{
    QList<qsizetype> rows;
    for (qsizetype i = 0; i < torrents.size(); ++i)
        rows.append(i);
    TransferSorter sorter(QLocale(QLocale::English, QLocale::UnitedStates));
    sorter.sort(rows, torrents, sort);
    QString ids;
    for (const qsizetype row : rows)
        ids += torrents.at(row).id;
    return ids;
}

struct SortCase {
    TransferSortKey key;
    const char* ascending;
    const char* descending;
};

} // namespace

TEST(TransferSortTest, eachKeyOrdersBothWaysAndTiesKeepTheirOrder)
{
    const SortCase cases[] = {
        {TransferSortKey::added, "edbca", "abcde"},
        // Natural order, letter case ignored: "File9" and "file9" tie and keep their order.
        {TransferSortKey::name, "dbcae", "eabcd"},
        {TransferSortKey::size, "ebdac", "acdbe"},
        {TransferSortKey::progress, "edacb", "bacde"},
        // downloading, seeding, paused, …, error: the order states are listed in.
        {TransferSortKey::state, "cbade", "eadbc"},
        {TransferSortKey::downloadRate, "beadc", "cadbe"},
        {TransferSortKey::uploadRate, "daceb", "beacd"},
        {TransferSortKey::ratio, "daceb", "beacd"},
        // Not finished, no ETA, no category: last in either direction.
        {TransferSortKey::finished, "dbeac", "bedac"},
        {TransferSortKey::eta, "cadbe", "adcbe"},
        {TransferSortKey::category, "cadeb", "eadcb"},
    };
    const QList<TorrentSnapshot> torrents = library();
    for (const SortCase& sortCase : cases) {
        const QString raw = transferSortKeyRawValue(sortCase.key);
        EXPECT_EQ(orderOf(torrents, {sortCase.key, true}), QString::fromLatin1(sortCase.ascending)) << raw.toStdString();
        EXPECT_EQ(orderOf(torrents, {sortCase.key, false}), QString::fromLatin1(sortCase.descending)) << raw.toStdString();
        EXPECT_EQ(transferSortKeyFromRawValue(raw), sortCase.key);
        EXPECT_FALSE(transferSortKeyTitle(sortCase.key).isEmpty());
    }
    EXPECT_EQ(transferSortKeyFromRawValue(u"Name"), std::nullopt);
}

TEST(TransferSortTest, naturalNameOrderPutsFile10AfterFile9)
{
    QList<TorrentSnapshot> torrents;
    for (const char* name : {"file10", "file2", "file9", "File1", "file100"})
        torrents.append(transfer(name, name));
    EXPECT_EQ(orderOf(torrents, {TransferSortKey::name, true}), "File1file2file9file10file100");
}

TEST(TransferSortTest, theListFollowsTheChosenOrderAndNewestFirstIsTheDefault)
{
    VisibleTransfersModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setTorrents(library());
    EXPECT_EQ(model.sortKey(), "added");
    EXPECT_FALSE(model.sortAscending());
    EXPECT_EQ(model.ids().join(""), "abcde");

    model.setSortKey("size");
    model.setSortAscending(true);
    EXPECT_EQ(model.ids().join(""), "ebdac");
    // A poll that changes a size moves that row only, into its place.
    QList<TorrentSnapshot> next = library();
    next[4].totalBytes = 1000;
    model.setTorrents(next);
    EXPECT_EQ(model.ids().join(""), "bdace");
    model.setSortKey("no such key");
    EXPECT_EQ(model.sortKey(), "added");
}
