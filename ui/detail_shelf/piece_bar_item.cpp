#include "ui/detail_shelf/piece_bar_item.h"

#include <QPainter>

#include <cmath>

PieceBarItem::PieceBarItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
}

void PieceBarItem::setPieces(const QBitArray& pieces)
{
    if (m_pieces == pieces)
        return;
    const bool countChanged = m_pieces.size() != pieces.size();
    m_pieces = pieces;
    emit piecesChanged();
    if (countChanged)
        emit emphasisChanged(); // a span fits some counts and not others
    update();
}

void PieceBarItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void PieceBarItem::setEmptyColor(const QColor& color)
{
    if (m_emptyColor == color)
        return;
    m_emptyColor = color;
    emit colorChanged();
    update();
}

void PieceBarItem::setFrameColor(const QColor& color)
{
    if (m_frameColor == color)
        return;
    m_frameColor = color;
    emit colorChanged();
    update();
}

void PieceBarItem::setEmphasisFirst(int piece)
{
    if (m_emphasisFirst == piece)
        return;
    m_emphasisFirst = piece;
    emit emphasisChanged();
    update();
}

void PieceBarItem::setEmphasisLast(int piece)
{
    if (m_emphasisLast == piece)
        return;
    m_emphasisLast = piece;
    emit emphasisChanged();
    update();
}

namespace {

// The pieces column `column` stands for: first to last, last not included. Every piece lands in
// exactly one column; with fewer pieces than columns a piece spans several.
QPair<qsizetype, qsizetype> piecesOfColumn(int column, qsizetype count, int columns)
{
    const qsizetype first = qsizetype(column) * count / columns;
    qsizetype last = qsizetype(column + 1) * count / columns;
    if (last <= first)
        last = first + 1;
    return {first, last};
}

} // namespace

std::optional<QPair<int, int>> PieceBarItem::emphasisColumns(qsizetype count, int columns, int first, int last)
{
    if (columns <= 0 || first < 0 || last < first || last >= count)
        return std::nullopt;
    // Column starts only grow, so the span's columns are those from the first that reaches its
    // first piece to the last that starts at or before its last piece.
    int from = -1, to = -1;
    for (int column = 0; column < columns; ++column) {
        const auto [begin, end] = piecesOfColumn(column, count, columns);
        if (begin > last)
            break;
        if (end > first) {
            if (from < 0)
                from = column;
            to = column;
        }
    }
    if (from < 0)
        return std::nullopt;
    return qMakePair(from, to);
}

QList<double> PieceBarItem::columnShares(const QBitArray& pieces, int columns)
{
    QList<double> shares;
    const qsizetype count = pieces.size();
    if (columns <= 0 || count == 0)
        return shares;
    shares.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        const auto [first, last] = piecesOfColumn(column, count, columns);
        int present = 0;
        for (qsizetype piece = first; piece < last; ++piece)
            present += pieces.testBit(piece) ? 1 : 0;
        shares << double(present) / double(last - first);
    }
    return shares;
}

void PieceBarItem::paint(QPainter* painter)
{
    const int columns = int(std::floor(width()));
    if (columns <= 0 || height() <= 0)
        return;
    painter->fillRect(QRectF(0, 0, width(), height()), m_emptyColor);
    const QList<double> shares = columnShares(m_pieces, columns);
    const std::optional<QPair<int, int>> span = emphasisColumns(m_pieces.size(), columns, m_emphasisFirst, m_emphasisLast);
    // Outside the file's span the pieces still show, faintly, so the file's place reads at once.
    constexpr double kDimmed = 0.3;
    for (int column = 0; column < shares.size(); ++column) {
        if (shares[column] <= 0)
            continue;
        const bool inside = !span || (column >= span->first && column <= span->second);
        QColor shade = m_color;
        shade.setAlphaF(float(m_color.alphaF() * shares[column] * (inside ? 1.0 : kDimmed)));
        painter->fillRect(QRectF(column, 0, 1, height()), shade);
    }
    if (!span)
        return;
    // A frame around the span, drawn inside the bar so that it is never clipped: 1 px lines at
    // the top and bottom and at either end, merging into a solid mark for a span of one or two
    // columns.
    const qreal left = span->first, right = span->second + 1;
    const qreal w = right - left, h = height();
    painter->fillRect(QRectF(left, 0, w, 1), m_frameColor);
    painter->fillRect(QRectF(left, h - 1, w, 1), m_frameColor);
    painter->fillRect(QRectF(left, 0, 1, h), m_frameColor);
    painter->fillRect(QRectF(right - 1, 0, 1, h), m_frameColor);
}
