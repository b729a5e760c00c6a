/*
 * Renders the bundled symbols and the application icon through their image providers and inspects
 * the pixels. The providers are called directly, without a QML engine. A further test collects the
 * symbol names the model's functions return and checks that each has a file, which ties the
 * model's names to the provider's list.
 */
#include "model/views/detail_shelf/detail_shelf_texts.h"
#include "model/views/main_window/main_window_texts.h"
#include "model/transfer_presenter.h"
#include "ui/app_icon_provider.h"
#include "ui/symbol_image_provider.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The share of pixels that are drawn, and whether every drawn pixel has `color`.
std::pair<double, bool> coverage(const QImage& image, QColor color)
{
    int drawn = 0;
    bool allInColor = true;
    // ARGB32 keeps colour unmultiplied by alpha, so opaque pixels compare directly with the asked
    // colour whatever format came in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QColor pixel = QColor::fromRgba(argb.pixel(x, y));
            if (pixel.alpha() == 0)
                continue;
            ++drawn;
            // Half-transparent edge pixels count as drawn, but their colour is not compared;
            // rounding at low alpha may shift it.
            if (pixel.alpha() == 255 && pixel.rgb() != color.rgb())
                allInColor = false;
        }
    }
    // The size must not be zero here; the caller asserts a non-null image first.
    return {double(drawn) / (argb.width() * argb.height()), allInColor};
}

}   // namespace

TEST(SymbolImageProviderTest, everySymbolDrawsInTheAskedColourAndSize)
{
    SymbolImageProvider provider;
    const QStringList names = SymbolImageProvider::symbolNames();
    // Adding or removing a symbol means changing this number. It also keeps an empty list from
    // passing the loop below unnoticed.
    ASSERT_EQ(names.size(), 29);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFile::exists(SymbolImageProvider::symbolFile(name)));
        QSize size;
        // %23 is the escaped '#' of the colour, as it stands in an image URL.
        const QImage image = provider.requestImage(name + "?color=%23c01c28", &size, QSize(32, 32));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(size, QSize(32, 32));
        const auto [share, inColor] = coverage(image, QColor(0xc01c28));
        // Of 32 × 32 = 1024 pixels at least 31 and at most 921 may be drawn, so a blank picture or
        // a filled square fails.
        EXPECT_GT(share, 0.03);
        EXPECT_LT(share, 0.9);
        EXPECT_TRUE(inColor);
    }
    QSize size;
    EXPECT_TRUE(provider.requestImage("no.such.symbol?color=%23000000", &size, QSize(16, 16)).isNull());
    EXPECT_FALSE(provider.requestImage("plus", &size, QSize(-1, -1)).isNull());   // no colour, own size
}

TEST(SymbolImageProviderTest, everySymbolTheModelNamesIsBundled)
{
    // The default snapshot gives one pause button symbol; it is asked again below once the state
    // is downloading.
    TorrentSnapshot t;
    QStringList used = {pauseButtonSymbol(t), pauseAllSymbol(true), pauseAllSymbol(false), detailsSymbol(true),
                        detailsSymbol(false), filesButtonSymbol(true), filesButtonSymbol(false)};
    for (const char* name : {"a.iso", "a.mkv", "a.zip", "a.mp3", "a.txt"}) {
        t.name = QString::fromLatin1(name);
        used.append(fileTypeSymbol(t));
    }
    // The name is still "a.txt"; now the snapshot lists two files as well.
    t.files = {TorrentFile{0}, TorrentFile{1}};
    used.append(fileTypeSymbol(t));
    t.state = TorrentState::downloading;
    used.append(pauseButtonSymbol(t));
    for (const QString& name : used) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(SymbolImageProvider::symbolFile(name).isEmpty());
    }
}

TEST(AppIconProviderTest, drawsTheIconAtEveryAskedSize)
{
    AppIconProvider provider;
    for (const int side : {24, 64, 88, 176}) {
        SCOPED_TRACE(side);
        QSize size;
        const QImage image = provider.requestImage("kelvor", &size, QSize(side, side));
        EXPECT_EQ(size, QSize(side, side));
        EXPECT_EQ(image.size(), QSize(side, side));
        // The centre and a corner together show that the icon fills the asked size and keeps its
        // shape.
        const QColor middle = QColor::fromRgba(image.pixel(side / 2, side / 2));
        EXPECT_GT(middle.alpha(), 0);   // not cropped to nothing, not tiled into a corner
        EXPECT_EQ(QColor::fromRgba(image.pixel(0, 0)).alpha(), 0);   // the rounded tile leaves the corner empty
    }
}
