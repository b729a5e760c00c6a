/*
 * Checks the arithmetic that maps a torrent's pieces onto the columns of a bar. columnShares gives
 * the present share of each column's pieces, emphasisColumns the columns that a span of pieces
 * covers. Tables pin the edge cases, then larger uneven sizes check that no piece is lost or
 * counted twice and that both functions agree on where a piece lies.
 */
#include "ui/detail_shelf/piece_bar_item.h"

#include <gtest/gtest.h>

namespace {

// Character i stands for piece i; anything but '1' leaves the piece absent.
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
    // Column c starts at piece c * count / columns, rounded down. Seven pieces in three columns
    // split at 0, 2, 4 and 7, so the last column holds three pieces, one of them present: 1/3.
    // With no pieces or no columns the list is empty.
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
    // 10,007 pieces over 733 columns leave 13 or 14 in each, so a plain average of the shares
    // would not do.
    for (int piece = 0; piece < many.size(); piece += 3)
        many.setBit(piece);
    const QList<double> shares = PieceBarItem::columnShares(many, 733);
    double present = 0;
    // The weight is the column's own piece count, from the same rounded-down edges; share times
    // weight gives back its present pieces.
    for (int column = 0; column < 733; ++column)
        present += shares[column] * double((qsizetype(column + 1) * many.size() / 733) - (qsizetype(column) * many.size() / 733));
    EXPECT_NEAR(present, many.count(true), 1e-6);
}

TEST(PieceBarTest, anEmphasisedSpanCoversTheColumnsOfItsPiecesAndAtLeastOne)
{
    // `first` and `last` are pieces and `expected` columns, both ends included. Piece 9,999 of
    // 10,000 in 700 columns falls at 699.93, so in column 699.
    struct Case {
        const char* name;
        qsizetype count;
        int columns;
        int first, last;
        std::optional<QPair<int, int>> expected;
    };
    // A span that runs past the last piece gives no columns at all; it is not cut to fit.
    const QList<Case> cases = {
        {"two pieces a column, span on column edges", 8, 4, 2, 5, QPair<int, int>(1, 2)},
        {"span starting mid-column", 8, 4, 3, 3, QPair<int, int>(1, 1)},
        {"the whole torrent", 8, 4, 0, 7, QPair<int, int>(0, 3)},
        {"fewer pieces than columns: a piece spans several", 2, 4, 1, 1, QPair<int, int>(2, 3)},
        {"one piece of many still one column", 10'000, 700, 9'999, 9'999, QPair<int, int>(699, 699)},
        {"first piece of many", 10'000, 700, 0, 0, QPair<int, int>(0, 0)},
        {"no span", 8, 4, -1, -1, std::nullopt},
        {"span past the pieces", 8, 4, 6, 8, std::nullopt},
        {"reversed", 8, 4, 5, 2, std::nullopt},
        {"no pieces", 0, 4, 0, 0, std::nullopt},
        {"no width", 8, 0, 0, 7, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PieceBarItem::emphasisColumns(c.count, c.columns, c.first, c.last), c.expected);
    }
    // Each piece is emphasised exactly in the columns whose shares count it.
    const qsizetype count = 1'237;
    // 1,237 pieces over 333 columns put 3 or 4 in each, so column edges fall unevenly.
    const int columns = 333;
    for (int piece = 0; piece < count; piece += 41) {
        const auto span = PieceBarItem::emphasisColumns(count, columns, piece, piece);
        ASSERT_TRUE(span);
        // With a single piece present, a share above zero marks exactly the columns that count it.
        QBitArray one(count);
        one.setBit(piece);
        const QList<double> shares = PieceBarItem::columnShares(one, columns);
        for (int column = 0; column < columns; ++column) {
            const bool counted = shares[column] > 0;
            EXPECT_EQ(counted, column >= span->first && column <= span->second) << piece << " " << column;
        }
    }
}
