/*
 * Draws two rate histories as lines scaled to one shared peak, with a fill under the first. The
 * setters skip equal values, store new ones, signal the change and ask for a repaint; paint() then
 * works from the stored state alone. The peak is worked out when samples arrive, so painting does
 * not scan for it.
 */
#include "ui/detail_shelf/rate_graph_item.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

RateGraphItem::RateGraphItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RateGraphItem::setSamples(const QList<qreal>& samples)
{
    if (m_samples == samples)
        return;
    m_samples = samples;
    // Starting at 0 leaves an empty list with a peak of 0, for which paint() draws only the grid.
    m_peak = 0;
    for (qreal value : m_samples)
        m_peak = std::max(m_peak, value);
    emit samplesChanged();
    update();
}

void RateGraphItem::setCapacity(int capacity)
{
    // At least 2, because paint() divides the width by capacity - 1.
    capacity = std::max(2, capacity);
    if (m_capacity == capacity)
        return;
    m_capacity = capacity;
    emit samplesChanged();
    update();
}

void RateGraphItem::setDownloadColor(const QColor& color)
{
    if (m_downloadColor == color)
        return;
    m_downloadColor = color;
    emit colorsChanged();
    update();
}

void RateGraphItem::setUploadColor(const QColor& color)
{
    if (m_uploadColor == color)
        return;
    m_uploadColor = color;
    emit colorsChanged();
    update();
}

void RateGraphItem::setGridColor(const QColor& color)
{
    if (m_gridColor == color)
        return;
    m_gridColor = color;
    emit colorsChanged();
    update();
}

void RateGraphItem::paint(QPainter* painter)
{
    const qreal w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // A baseline and a middle line, so the height reads as a share of the peak.
    painter->setPen(QPen(m_gridColor, 1));
    // Half a pixel up, so the 1-wide line covers h - 1 to h and is not cut off at the edge.
    painter->drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
    QPen dashed(m_gridColor, 1, Qt::DashLine);
    painter->setPen(dashed);
    painter->drawLine(QPointF(0, h / 2), QPointF(w, h / 2));

    const int count = int(std::min<qsizetype>(m_samples.size() / 2, m_capacity));
    if (count < 2 || m_peak <= 0)
        return;
    // With 1300 values and a capacity of 600 there are 650 pairs, so the oldest 50 are skipped.
    const qsizetype skip = m_samples.size() / 2 - count;
    const qreal step = w / (m_capacity - 1);
    const qreal top = 2, usable = h - 1 - top;
    for (int direction = 0; direction < 2; ++direction) {
        QPainterPath line;
        for (int index = 0; index < count; ++index) {
            const qreal value = m_samples[(skip + index) * 2 + direction];
            // The newest point sits at x = w. With w = 599 and capacity 600 the step is 1, so 100
            // samples run from 500 to 599. The peak lands at y = 2, zero at h - 1.
            const QPointF point(w - (count - 1 - index) * step, h - 1 - usable * value / m_peak);
            if (index == 0)
                line.moveTo(point);
            else
                line.lineTo(point);
        }
        const QColor color = direction == 0 ? m_downloadColor : m_uploadColor;
        // The download under a light fill: it is the rate most people watch.
        if (direction == 0) {
            // A copy, so the closing edges are filled but not stroked.
            QPainterPath area = line;
            area.lineTo(w, h - 1);
            area.lineTo(w - (count - 1) * step, h - 1);
            area.closeSubpath();
            QColor fill = color;
            fill.setAlphaF(0.12f);
            painter->fillPath(area, fill);
        }
        painter->setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(line);
    }
}
