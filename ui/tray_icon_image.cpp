#include "ui/tray_icon_image.h"

#include "ui/symbol_image_provider.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

// Below this size a rate would be unreadable: the glyph fills the square instead.
constexpr int smallestWithText = 22;

// The glyph's coverage as a mask, so that it can be painted in any colour.
QImage glyphMask(int side)
{
    QImage mask(side, side, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QSvgRenderer renderer(SymbolImageProvider::symbolFile(QStringLiteral("arrow.down.circle")));
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return mask;
}

QImage tinted(const QImage& mask, const QColor& color)
{
    QImage image = mask;
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// The largest bold font, in whole pixels, whose rendering of `text` fits `width` and `height`.
QFont fittingFont(const QString& text, qreal width, qreal height)
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    for (int pixels = int(height); pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= width && metrics.capHeight() <= height * 0.8)
            return font;
    }
    font.setPixelSize(4);
    return font;
}

}   // namespace

namespace TrayIconImage {

const QList<int>& sizes()
{
    static const QList<int> all = {16, 22, 24, 32, 48, 64};
    return all;
}

QImage draw(int size, const QString& rateText, const QColor& ink, const QColor& halo)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const bool withText = size >= smallestWithText && !rateText.isEmpty();
    // With text the glyph takes the upper part and the rate the band below it.
    const int glyphSide = withText ? int(size * 0.58) : size - 2 * qMax(1, size / 16);
    const QRectF glyphRect((size - glyphSide) / 2.0, withText ? 0.0 : (size - glyphSide) / 2.0, glyphSide, glyphSide);
    const QImage mask = glyphMask(glyphSide);

    // The halo: the glyph's coverage in the halo colour, shifted around it by a pixel.
    const QImage haloGlyph = tinted(mask, halo);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0)
                painter.drawImage(glyphRect.topLeft() + QPointF(dx, dy), haloGlyph);
        }
    }
    painter.drawImage(glyphRect.topLeft(), tinted(mask, ink));

    if (withText) {
        const qreal bandTop = glyphRect.bottom();
        const qreal bandHeight = size - bandTop;
        const QFont font = fittingFont(rateText, size - 2, bandHeight);
        const QFontMetricsF metrics(font);
        const qreal x = (size - metrics.horizontalAdvance(rateText)) / 2;
        const qreal baseline = bandTop + (bandHeight + metrics.capHeight()) / 2;
        QPainterPath path;
        path.addText(QPointF(x, baseline), font, rateText);
        painter.setPen(QPen(halo, qMax(2.0, size / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawPath(path);
    }
    painter.end();
    return image;
}

QIcon icon(const QString& rateText)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor ink = palette.color(QPalette::Active, QPalette::WindowText);
    QColor halo = palette.color(QPalette::Active, QPalette::Window);
    halo.setAlphaF(0.75);
    QIcon result;
    for (const int size : sizes())
        result.addPixmap(QPixmap::fromImage(draw(size, rateText, ink, halo)));
    return result;
}

}   // namespace TrayIconImage
