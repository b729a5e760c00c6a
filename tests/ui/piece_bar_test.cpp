#include "ui/piece_bar_item.h"

#include <gtest/gtest.h>

namespace {

QBitArray bits(const char* pattern)
{
    const QByteArray text(pattern);
    QBitArray result(text.size());
    for (int i = 0; i < text.size(); ++i)
        result.setBit(i, text[i] == '1');
    return result;
}

} // namespace

TEST(PieceBarTest, columnsShareThePiecesTheyStandFor)
{
    struct Case {
        const char* name;
        QBitArray pieces;
        int columns;
        QList<double> shares;
    };
    const QList<Case> cases = {
        {"two pieces a column", bits("11100100"), 4, {1, 0.5, 0.5, 0}},
        {"uneven split keeps every piece in one column", bits("1111100"), 3, {1, 1, 1.0 / 3}},
        {"fewer pieces than columns", bits("10"), 4, {1, 1, 0, 0}},
        {"none present", bits("0000"), 2, {0, 0}},
        {"no pieces yet", QBitArray(), 5, {}},
        {"no width", bits("1"), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<double> shares = PieceBarItem::columnShares(c.pieces, c.columns);
        ASSERT_EQ(shares.size(), c.shares.size());
        for (int i = 0; i < shares.size(); ++i)
            EXPECT_DOUBLE_EQ(shares[i], c.shares[i]) << "column " << i;
    }
    // Every piece counted once: the present share weighted by column size adds up.
    QBitArray many(10'007);
    for (int piece = 0; piece < many.size(); piece += 3)
        many.setBit(piece);
    const QList<double> shares = PieceBarItem::columnShares(many, 733);
    double present = 0;
    for (int column = 0; column < 733; ++column)
        present += shares[column] * double((qsizetype(column + 1) * many.size() / 733) - (qsizetype(column) * many.size() / 733));
    EXPECT_NEAR(present, many.count(true), 1e-6);
}
