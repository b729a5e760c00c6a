/*
 * Measures the UI font it is given to derive a text scale and a family for digits. The functions
 * keep no state, so a font change takes effect only when they are called again.
 */
#include "ui/theme_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

qreal fontScaleFor(const QFont& uiFont)
{
    qreal pixels = uiFont.pixelSize();
    // A font sized in points reports a pixel size of -1, so its size is converted: 10 pt at 96 dpi
    // is 10 * 96 / 72 = 13.3 pixels, a scale of about 1.03.
    if (pixels <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
        pixels = uiFont.pointSizeF() * dpi / 72;
    }
    return pixels > 0 ? pixels / 13 : 1;
}

bool hasEqualWidthDigits(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return qFuzzyCompare(metrics.horizontalAdvance(QStringLiteral("0000000000")),
                         metrics.horizontalAdvance(QStringLiteral("1111111111")));
}

QString numericFamilyFor(const QFont& uiFont)
{
    const QString uiFamily = QFontInfo(uiFont).family();
    if (hasEqualWidthDigits(uiFont))
        return uiFamily;
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : {QStringLiteral("Noto Sans"), QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("Liberation Sans")}) {
        if (installed.contains(candidate))
            return candidate;
    }
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}
