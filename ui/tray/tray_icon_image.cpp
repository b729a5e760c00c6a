#include "ui/tray/tray_icon_image.h"


#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace {

// Below this size a rate would be unreadable: the glyph fills the square instead.
constexpr int smallestWithText = 22;

// The panel behind the icon may be light or dark, and it is not the application's palette: the
// glyph and the rate sit on a blue ground that stands out at 3:1 or more from white, black and
// the usual light and dark panels alike, in white, which reads at 3.7:1 on it.
const QColor ground(0x35, 0x84, 0xe4);
const QColor edge(0x1a, 0x5f, 0xb4);
const QColor mark(Qt::white);

// The largest bold font, in whole pixels, whose rendering of `text` fits `width` and `height`.
QFont fittingFont(const QString& text, qreal width, qreal height)
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    for (int pixels = int(height); pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= width && metrics.capHeight() <= height * 0.72)
            return font;
    }
    font.setPixelSize(4);
    return font;
}

// The download glyph in `box`: a disc with an arrow pointing down into a line-less tray.
void drawGlyph(QPainter& painter, const QRectF& box)
{
    const qreal unit = box.width() / 16;
    painter.setPen(QPen(edge, qMax(1.0, unit * 0.6)));
    painter.setBrush(ground);
    painter.drawEllipse(box.adjusted(unit * 0.5, unit * 0.5, -unit * 0.5, -unit * 0.5));
    QPainterPath arrow;
    const QPointF origin = box.topLeft();
    arrow.moveTo(origin + QPointF(8 * unit, 4.2 * unit));
    arrow.lineTo(origin + QPointF(8 * unit, 11.2 * unit));
    arrow.moveTo(origin + QPointF(4.9 * unit, 8.3 * unit));
    arrow.lineTo(origin + QPointF(8 * unit, 11.4 * unit));
    arrow.lineTo(origin + QPointF(11.1 * unit, 8.3 * unit));
    painter.setPen(QPen(mark, qMax(1.5, unit * 1.8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
}

}   // namespace

namespace TrayIconImage {

const QList<int>& sizes()
{
    static const QList<int> all = {16, 22, 24, 32, 48, 64};
    return all;
}

QImage draw(int size, const QString& rateText)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const bool withText = size >= smallestWithText && !rateText.isEmpty();
    // With text the glyph takes the upper part and the rate a pill below it.
    const qreal glyphSide = withText ? std::round(size * 0.56) : size;
    drawGlyph(painter, QRectF((size - glyphSide) / 2, 0, glyphSide, glyphSide));

    if (withText) {
        const qreal bandTop = glyphSide + 1;
        const QRectF band(0, bandTop, size, size - bandTop);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground);
        painter.drawRoundedRect(band, band.height() / 3, band.height() / 3);
        const QFont font = fittingFont(rateText, size - 3, band.height());
        const QFontMetricsF metrics(font);
        const qreal x = (size - metrics.horizontalAdvance(rateText)) / 2;
        const qreal baseline = band.top() + (band.height() + metrics.capHeight()) / 2;
        QPainterPath path;
        path.addText(QPointF(x, baseline), font, rateText);
        painter.setBrush(mark);
        painter.drawPath(path);
    }
    painter.end();
    return image;
}

QIcon icon(const QString& rateText)
{
    QIcon result;
    for (const int size : sizes())
        result.addPixmap(QPixmap::fromImage(draw(size, rateText)));
    return result;
}

}   // namespace TrayIconImage
