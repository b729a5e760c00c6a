/*
 * Paints a bit array as a horizontal bar, one column per whole pixel of width. columnShares()
 * reduces the pieces to a share per column, and paint() uses that share as opacity over the empty
 * colour.
 */
#include "ui/piece_bar_item.h"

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
    m_pieces = pieces;
    emit piecesChanged();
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

QList<double> PieceBarItem::columnShares(const QBitArray& pieces, int columns)
{
    QList<double> shares;
    const qsizetype count = pieces.size();
    if (columns <= 0 || count == 0)
        return shares;
    shares.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        // Every piece lands in exactly one column; with fewer pieces than columns a piece spans
        // several.
        qsizetype first = qsizetype(column) * count / columns;
        // Ten pieces in 4 columns give the ranges 0-2, 2-5, 5-7 and 7-10, each end excluded. The
        // cast comes first so the product is computed in the wider type.
        qsizetype last = qsizetype(column + 1) * count / columns;
        // Three pieces in 6 columns would give empty ranges; widening to one piece shows each
        // piece in two columns and avoids dividing by zero below.
        if (last <= first)
            last = first + 1;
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
    for (int column = 0; column < shares.size(); ++column) {
        if (shares[column] <= 0)
            continue;
        QColor shade = m_color;
        // Two of three pieces present give two thirds of the colour's own alpha.
        shade.setAlphaF(float(m_color.alphaF() * shares[column]));
        painter->fillRect(QRectF(column, 0, 1, height()), shade);
    }
}
