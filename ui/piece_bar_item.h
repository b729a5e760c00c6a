#pragma once

#include <QBitArray>
#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The pieces of a transfer as one bar at the item's width: each pixel column stands for the
// pieces that fall into it and is shaded by the share of them present, so a torrent of 100,000
// pieces still fits and a half-done column reads as half.
class PieceBarItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PieceBar)
    Q_PROPERTY(QBitArray pieces READ pieces WRITE setPieces NOTIFY piecesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor emptyColor READ emptyColor WRITE setEmptyColor NOTIFY colorChanged)

public:
    explicit PieceBarItem(QQuickItem* parent = nullptr);

    const QBitArray& pieces() const { return m_pieces; }
    void setPieces(const QBitArray& pieces);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor emptyColor() const { return m_emptyColor; }
    void setEmptyColor(const QColor& color);

    // The share of pieces present in each of `columns` columns.
    static QList<double> columnShares(const QBitArray& pieces, int columns);

    void paint(QPainter* painter) override;

signals:
    void piecesChanged();
    void colorChanged();

private:
    QBitArray m_pieces;
    QColor m_color;
    QColor m_emptyColor;
};
