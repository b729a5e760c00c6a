/*
 * Checks that the transfer list turns each new full list into the smallest set of signals a view
 * needs. The tests hand apply a complete list of snapshots, the model compares it with the rows it
 * holds, and the result is read back through its roles while signal spies record how it got there.
 * Spies are created after the first apply, so that filling the model is not counted. The last
 * tests look at the values themselves, through toMap and the name role, including names with
 * control characters.
 */
#include "model/store/transfer_list_model.h"
#include "tests/store/store_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using kelvor::test::transferSnapshot;

namespace {

// The snapshots differ only in their id, so going from one list to another is purely a matter of
// rows coming, going and moving.
QList<TorrentSnapshot> rowsWithIDs(const QStringList& ids)
{
    QList<TorrentSnapshot> rows;
    for (const QString& id : ids)
        rows.append(transferSnapshot(id, TorrentState::downloading));
    return rows;
}

// Reads through data() and the role as a view would, so the order seen is the one the model
// presents.
QStringList idsIn(const TransferListModel& model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.data(model.index(row), TransferListModel::TorrentIDRole).toString());
    return ids;
}

} // namespace

TEST(TransferListModelTest, reachesEachNewOrderWithRowSignalsOnly)
{
    // The cases cover filling, emptying, removal at either end, a plain swap and an insert at the
    // front. The hardest is a,b,c,d to d,x,b,a: c leaves, x arrives and the others are reversed,
    // all in one apply, so each row operation has to allow for the indexes shifted by those before
    // it.
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{}, {"a", "b"}},
        {{"a", "b", "c"}, {"a", "c"}},
        {{"a", "b", "c"}, {"c"}},
        {{"a", "b"}, {"b", "a"}},
        {{"a", "b", "c", "d"}, {"d", "x", "b", "a"}},
        {{"a", "b", "c"}, {"new", "a", "b", "c"}},
        {{"a", "b", "c", "d", "e"}, {"e", "a", "c"}},
        {{"a"}, {}},
    };
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE((before.join(',') + " -> " + after.join(',')).toStdString());
        TransferListModel model;
        // Checks the model after every single signal, so a wrong index halfway through is caught
        // even when the final order comes out right.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.apply(rowsWithIDs(before));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
        model.apply(rowsWithIDs(after));
        EXPECT_EQ(idsIn(model), after);
        // A reset or layout change would also reach the right order, but on a reset views drop
        // their selection and current row. Only inserts, removals and moves are accepted.
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(layouts.count(), 0);
    }
}

// A view repaints only what changed: a transfer whose bytes grow must not report a new name, and
// one that did not change must not be touched at all.
TEST(TransferListModelTest, reportsOnlyTheRolesThatChanged)
{
    TransferListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<TorrentSnapshot> rows = rowsWithIDs({"a", "b"});
    model.apply(rows);

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    rows[1].completedBytes = 500;
    rows[1].state = TorrentState::seeding;
    model.apply(rows);
    // Two fields changed in one row, yet a single signal must carry them all, for row 1 only.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 1);
    QList<int> roles = changes[0][2].value<QList<int>>();
    // The order of the roles does not matter here, so both lists are sorted before they are
    // compared.
    std::sort(roles.begin(), roles.end());
    // Two changed fields make five roles, because the running flag and the two texts are worked
    // out from the snapshot. Leaving one out would keep a stale text on screen, while the name
    // must not appear.
    const QList<int> expected = {TransferListModel::TransferStateRole, TransferListModel::CompletedBytesRole,
                                 TransferListModel::IsRunningRole, TransferListModel::StatusTextRole,
                                 TransferListModel::ActivityTextRole};
    QList<int> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    EXPECT_EQ(roles, sortedExpected);

    changes.clear();
    model.apply(rows);
    EXPECT_EQ(changes.count(), 0);
}

TEST(TransferListModelTest, offersEveryFieldUnderItsRoleName)
{
    TorrentSnapshot torrent = transferSnapshot("abc", TorrentState::paused, 12.5,
                                               {TorrentFile{3, "dir/f.bin", 100, 40, false}});
    torrent.error = QStringLiteral("Disk full");
    const QVariantMap map = TransferListModel::toMap(torrent);
    EXPECT_EQ(map.value("torrentID").toString(), "abc");
    EXPECT_EQ(map.value("transferState").toString(), "paused");
    EXPECT_EQ(map.value("addedAt").toDouble(), 12.5);
    EXPECT_EQ(map.value("error").toString(), "Disk full");
    EXPECT_EQ(map.value("statusText").toString(), "Paused");
    EXPECT_FALSE(map.value("isRunning").toBool());
    const QVariantList files = map.value("files").toList();
    ASSERT_EQ(files.size(), 1);
    // The file is the only one in the list but keeps its own index, 3. Its position, 0, would
    // point at a different file of the torrent.
    EXPECT_EQ(files[0].toMap().value("index").toInt(), 3);
    EXPECT_EQ(files[0].toMap().value("wanted").toBool(), false);
}

// A magnet link names its transfer as it likes: what the views show of a name (the row, the detail
// shelf, the summary, the file selection) holds no raw control character that could break a line.
TEST(TransferListModelTest, viewsShowControlCharactersOfANameAsSymbols)
{
    TorrentSnapshot torrent = transferSnapshot("abc", TorrentState::downloading, 0,
                                               {TorrentFile{0, "folder/two\nlines.bin", 100, 0, true}});
    torrent.name = QString::fromUtf8("Name\r\nForged\x1b[2J");
    // Each control character becomes one visible symbol, so the carriage return and line feed give
    // two. Only the escape character itself is replaced; the "[2J" after it is ordinary text and
    // stays.
    const QString shown = QString::fromUtf8("Name␍␊Forged␛[2J");

    TransferListModel model;
    model.apply({torrent});
    // The row and the map are separate ways to the same name, so both are checked against the same
    // text.
    EXPECT_EQ(model.data(model.index(0), TransferListModel::NameRole).toString(), shown);
    EXPECT_EQ(TransferListModel::toMap(torrent).value("name").toString(), shown);
}
