/*
 * Checks that the summary model keeps one row for each downloading transfer, in list order, as
 * whole new lists are handed to it. Lists are written as short strings of one-letter ids, and the
 * rows are read back into the same form for comparison. Signal spies then show how the model got
 * there: by row changes without a reset, and without signals when nothing differs.
 */
#include "model/views/tray/download_summary_model.h"

#include "tests/model/model_printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A list of transfers named by id; ids in upper case are downloading, others seeding.
QList<TorrentSnapshot> transfers(const QString& ids, qint64 rate = 0)
{
    QList<TorrentSnapshot> list;
    for (const QChar id : ids) {
        TorrentSnapshot t;
        t.id = id;
        t.name = QStringLiteral("Transfer ") + id;
        // Case is part of the id too, so "A" and "a" are two different transfers, not one in two
        // states.
        t.state = id.isUpper() ? TorrentState::downloading : TorrentState::seeding;
        t.downloadRate = rate;
        list.append(t);
    }
    return list;
}

// Ids are one character long, so the length of this string is also the number of rows.
QString idsIn(const DownloadSummaryModel& model)
{
    QString ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids += model.data(model.index(row), DownloadSummaryModel::TorrentIDRole).toString();
    return ids;
}

}   // namespace

TEST(DownloadSummaryModelTest, reachesEachNewListWithRowSignalsOnly)
{
    // before, after, the rows expected after
    const QList<std::tuple<QString, QString, QString>> cases = {
        {"", "ABC", "ABC"},   {"ABC", "AC", "AC"},  {"ABC", "CBA", "CBA"}, {"AB", "aB", "B"},
        {"AbC", "ABC", "ABC"}, {"ABCD", "DxA", "DA"}, {"AB", "", ""},       {"ABC", "EAF", "EAF"},
    };
    // In "ABCD" to "DxA", B and C go, D moves ahead of A, and x gets no row because it is seeding.
    for (const auto& [before, after, rows] : cases) {
        SCOPED_TRACE((before + " -> " + after).toStdString());
        DownloadSummaryModel model;
        // Attached before the first list so that it watches every row signal; in Fatal mode an
        // inconsistent one aborts the run.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setTorrents(transfers(before));
        // Created after the first fill, so only the step from before to after is counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.setTorrents(transfers(after));
        EXPECT_EQ(idsIn(model), rows);
        EXPECT_EQ(model.count(), rows.size());
        EXPECT_EQ(model.countText(), QString::number(rows.size()) + " downloading");
        EXPECT_EQ(resets.count(), 0);
    }
}

TEST(DownloadSummaryModelTest, changedTransfersUpdateTheirRowsOnly)
{
    DownloadSummaryModel model;
    model.setTorrents(transfers("AB", 1'000));
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy counts(&model, &DownloadSummaryModel::countChanged);
    model.setTorrents(transfers("AB", 1'000));
    EXPECT_EQ(changes.count(), 0);

    QList<TorrentSnapshot> next = transfers("AB", 1'000);
    // Finding metadata still counts as downloading, so B keeps its row and the count stays at 2
    // without a signal.
    next[1].state = TorrentState::metadata;
    next[1].downloadRate = 2'500'000;
    model.setTorrents(next);
    ASSERT_EQ(changes.count(), 1);
    // The first argument of dataChanged is the top left index, here B's row.
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(counts.count(), 0);

    const QModelIndex row = model.index(1);
    EXPECT_EQ(model.data(row, DownloadSummaryModel::NameRole), "Transfer B");
    EXPECT_EQ(model.data(row, DownloadSummaryModel::FindsMetadataRole), true);
    EXPECT_EQ(model.data(row, DownloadSummaryModel::RateTextRole), "2.5 MB/s");
    EXPECT_EQ(model.data(row, DownloadSummaryModel::PauseNameRole), "Pause Transfer B");
    EXPECT_EQ(model.data(row, DownloadSummaryModel::RemainingTextRole), "");
    EXPECT_EQ(model.pauseHelp(), "Pause download");
}

TEST(DownloadSummaryModelTest, footerShowsTheSessionRates)
{
    DownloadSummaryModel model;
    QSignalSpy rates(&model, &DownloadSummaryModel::ratesChanged);
    EXPECT_EQ(model.downloadRateText(), "0 B/s");
    model.setSessionRates(999, 2'000);
    // Repeating the same rates must not signal again.
    model.setSessionRates(999, 2'000);
    EXPECT_EQ(rates.count(), 1);
    EXPECT_EQ(model.downloadRateText(), "999 B/s");
    EXPECT_EQ(model.uploadRateText(), "2 KB/s");
}
