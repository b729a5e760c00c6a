// The pieces of the shelf's details that need no engine: the rows that change in place, the
// rate history's ring, and reading the engine's bitfield.

#include "model/rate_history.h"
#include "model/transfer_detail_rows.h"
#include "model/store/transfer_details.h"

#include "tests/model/model_printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

PeerRow peer(const char* address, qint64 down, qint64 up = 0)
{
    PeerRow row;
    row.id = QString::fromLatin1(address);
    row.downloadRate = down;
    row.uploadRate = up;
    return row;
}

QStringList addresses(const PeerListModel& model)
{
    QStringList out;
    for (const PeerRow& row : model.rows())
        out << row.id;
    return out;
}

} // namespace

TEST(TransferDetailRowsTest, peersStaySortedByRateThroughMovesInsertsAndRemovalsNeverAReset)
{
    PeerListModel model;
    // The tester follows the model's signals and aborts the test when they do not match its rows,
    // so a move or insert announced with wrong indexes fails here even if the final order is
    // right.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    struct Step {
        const char* name;
        QList<PeerRow> peers;
        QStringList order;
    };
    // One model goes through all the steps, so each list is a change from the one before. Upload
    // counts towards the rank as well: in the first step c, with 20 up and nothing down, stands
    // above a with 10 down. In the third step all rates are 5 and the address decides.
    const std::vector<Step> steps = {
        {"first list", {peer("a:1", 10), peer("b:2", 50), peer("c:3", 0, 20)}, {"b:2", "c:3", "a:1"}},
        {"a overtakes, d arrives", {peer("a:1", 90), peer("b:2", 50), peer("c:3", 0, 20), peer("d:4", 0)},
         {"a:1", "b:2", "c:3", "d:4"}},
        {"b leaves, equal rates by address", {peer("d:4", 5), peer("a:1", 5), peer("c:3", 5)},
         {"a:1", "c:3", "d:4"}},
        {"all gone", {}, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        model.apply(step.peers);
        EXPECT_EQ(addresses(model), step.order);
    }
    EXPECT_EQ(resets.count(), 0);
    // A peer that stays but gets a new rate, as a does going from 10 to 90, must be reported as
    // changed data and not only moved.
    EXPECT_GT(changes.count(), 0);
}

TEST(TransferDetailRowsTest, trackerRowChangesOnlyTheRolesThatChanged)
{
    TrackerListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    TrackerRow row{QStringLiteral("http://t/announce"), 0, QStringLiteral("updating"), {}, -1, -1, -1};
    model.apply({row});
    // The first apply inserts the row, which is not a data change, and the second brings an
    // identical row. Neither may emit dataChanged.
    model.apply({row});
    EXPECT_EQ(changes.count(), 0);
    row.status = QStringLiteral("error");
    row.message = QStringLiteral("torrent not registered");
    model.apply({row});
    ASSERT_EQ(changes.count(), 1);
    // The third argument of dataChanged is the list of roles. The comparison below also fixes
    // their order, status before message.
    const auto roles = changes.at(0).at(2).value<QList<int>>();
    EXPECT_EQ(roles, (QList<int>{TrackerListModel::StatusRole, TrackerListModel::MessageRole}));
    EXPECT_EQ(model.data(model.index(0), TrackerListModel::MessageRole).toString(), "torrent not registered");
}

TEST(RateHistoryTest, keepsTheLastTenMinutesOldestFirst)
{
    RateHistory history;
    EXPECT_EQ(history.size(), 0);
    EXPECT_EQ(history.peak(), 0.0f);
    // The samples count up from 0 and run 100 past the capacity, so samples 0 to 99 are pushed
    // out. The oldest one left is 100 and the newest is kCapacity + 99, which is also the peak.
    for (int second = 0; second < RateHistory::kCapacity + 100; ++second)
        history.add(second, second % 7 == 0 ? 1 : 0);
    ASSERT_EQ(history.size(), RateHistory::kCapacity);
    EXPECT_EQ(history.at(0).download, 100.0f);
    EXPECT_EQ(history.at(RateHistory::kCapacity - 1).download, float(RateHistory::kCapacity + 99));
    EXPECT_EQ(history.peak(), float(RateHistory::kCapacity + 99));
    EXPECT_FALSE(history.allZero());
    // A full round of zeros overwrites every earlier sample. allZero must then answer for what is
    // still held, not for what once passed through.
    for (int second = 0; second < RateHistory::kCapacity; ++second)
        history.add(0, 0);
    EXPECT_TRUE(history.allZero());
}

TEST(TransferDetailsDecodingTest, readsTheBitfieldFirstPieceInTheHighBitAndRefusesAMismatch)
{
    struct Case {
        const char* name;
        int count;
        const char* have;
        QString bits; // "1" for a piece that is there; empty when refused
    };
    // 8040 is 1000 0000 0100 0000 in binary: the first bit is piece 0 and the tenth is piece 9,
    // with the last six bits only filling up the second byte. Ten pieces therefore need two bytes,
    // and "80" alone is refused. Zero pieces with an empty string is a valid answer, not a
    // mismatch.
    const std::vector<Case> cases = {
        {"none", 0, "", ""},
        {"first and last of ten", 10, "8040", "1000000001"},
        {"all of eight", 8, "ff", "11111111"},
        {"too short", 10, "80", "refused"},
        {"not hexadecimal", 8, "zz", "refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each arg call fills the lowest numbered marker still left, so the values go in as count,
        // bitfield, last piece. The one file spans all the pieces, its range being inclusive at
        // both ends.
        const QByteArray json = QStringLiteral(R"({"id":"x","downloadInOrder":true,"pieces":{"count":%1,"have":"%2","files":[[0,%3]]}})")
                                    .arg(c.count).arg(QLatin1String(c.have)).arg(c.count - 1).toUtf8();
        const auto details = decodeTransferDetails(json);
        if (c.bits == QLatin1String("refused")) {
            EXPECT_FALSE(details);
            continue;
        }
        ASSERT_TRUE(details);
        EXPECT_TRUE(details->downloadInOrder);
        EXPECT_TRUE(details->hasPieces);
        // The answer holds pieces but no peers, and the details must tell a part that was not sent
        // from one that is empty.
        EXPECT_FALSE(details->hasPeers);
        QString bits;
        for (int piece = 0; piece < details->pieces.size(); ++piece)
            bits += details->pieces.testBit(piece) ? '1' : '0';
        EXPECT_EQ(bits, c.bits);
    }
}
