#pragma once

#include <QBitArray>
#include <QColor>
#include <QPair>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The pieces of a transfer as one bar at the item's width: each pixel column stands for the
// pieces that fall into it and is shaded by the share of them present, so a torrent of 100,000
// pieces still fits and a half-done column reads as half. With an emphasised span of pieces (one
// file's), the columns outside it are dimmed and the span is framed, at least a pixel wide however
// few pieces it holds.
class PieceBarItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PieceBar)
    Q_PROPERTY(QBitArray pieces READ pieces WRITE setPieces NOTIFY piecesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor emptyColor READ emptyColor WRITE setEmptyColor NOTIFY colorChanged)
    Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor NOTIFY colorChanged)
    // The first and last piece emphasised; -1 (or a span outside the pieces) for none.
    Q_PROPERTY(int emphasisFirst READ emphasisFirst WRITE setEmphasisFirst NOTIFY emphasisChanged)
    Q_PROPERTY(int emphasisLast READ emphasisLast WRITE setEmphasisLast NOTIFY emphasisChanged)
    // Whether a span is emphasised now.
    Q_PROPERTY(bool emphasised READ emphasised NOTIFY emphasisChanged)

public:
    explicit PieceBarItem(QQuickItem* parent = nullptr);

    const QBitArray& pieces() const { return m_pieces; }
    void setPieces(const QBitArray& pieces);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    QColor emptyColor() const { return m_emptyColor; }
    void setEmptyColor(const QColor& color);
    QColor frameColor() const { return m_frameColor; }
    void setFrameColor(const QColor& color);
    int emphasisFirst() const { return m_emphasisFirst; }
    void setEmphasisFirst(int piece);
    int emphasisLast() const { return m_emphasisLast; }
    void setEmphasisLast(int piece);
    bool emphasised() const { return emphasisColumns(m_pieces.size(), 1, m_emphasisFirst, m_emphasisLast).has_value(); }

    // The share of pieces present in each of `columns` columns.
    static QList<double> columnShares(const QBitArray& pieces, int columns);
    // The first and last column (inclusive) that stand for any of the pieces first..last of
    // `count`; none when the span is empty or not among the pieces.
    static std::optional<QPair<int, int>> emphasisColumns(qsizetype count, int columns, int first, int last);

    void paint(QPainter* painter) override;

signals:
    void piecesChanged();
    void colorChanged();
    void emphasisChanged();

private:
    QBitArray m_pieces;
    QColor m_color;
    QColor m_emptyColor;
    QColor m_frameColor;
    int m_emphasisFirst = -1;
    int m_emphasisLast = -1;
};
