#include "ui/color_mix.h"
#include "ui/tray/tray_icon_image.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

// The share of the icon's opaque pixels that stand out from `panel` at 3:1 once drawn on it.
double shareStandingOut(const QImage& icon, const QColor& panel)
{
    QImage onPanel(icon.size(), QImage::Format_ARGB32_Premultiplied);
    onPanel.fill(panel);
    QPainter painter(&onPanel);
    painter.drawImage(0, 0, icon);
    painter.end();
    int opaque = 0;
    int standing = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) < 128)
                continue;
            ++opaque;
            if (contrastRatio(onPanel.pixel(x, y), panel.rgba()) >= 3.0)
                ++standing;
        }
    }
    return opaque == 0 ? 0 : double(standing) / opaque;
}

}   // namespace

// The panel's colour is not the application's: whatever palette Kelvor runs in, the glyph and the
// rate read on light and dark panels alike.
TEST(TrayIconImageTest, readsOnLightAndDarkPanels)
{
    const QPalette original = QGuiApplication::palette();
    struct Palette { const char* tag; QColor window; QColor text; };
    const QList<Palette> palettes = {{"light application", 0xeff0f1, 0x232629}, {"dark application", 0x2a2e32, 0xfcfcfc}};
    const QList<QColor> panels = {QColor(0xefefef), QColor(0xffffff), QColor(0x2a2e32), QColor(0x31363b), QColor(Qt::black)};
    for (const Palette& p : palettes) {
        QPalette palette(p.window, p.window);
        palette.setColor(QPalette::Window, p.window);
        palette.setColor(QPalette::WindowText, p.text);
        QGuiApplication::setPalette(palette);
        for (const QString& rate : {QString(), QStringLiteral("1.2M")}) {
            const QIcon icon = TrayIconImage::icon(rate);
            for (const int size : TrayIconImage::sizes()) {
                const QImage image = icon.pixmap(size).toImage();
                for (const QColor& panel : panels) {
                    SCOPED_TRACE(std::string(p.tag) + ", rate \"" + rate.toStdString() + "\", " + std::to_string(size)
                                 + " px, panel " + panel.name().toStdString());
                    // Half the picture or more: the white mark inside stands out from its ground
                    // rather than from the panel.
                    EXPECT_GE(shareStandingOut(image, panel), 0.5);
                }
            }
        }
    }
    QGuiApplication::setPalette(original);
}
