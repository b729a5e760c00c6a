/*
 * Checks that a Theme follows the application's palette and font while it is alive, and that the
 * family chosen for numbers has digits of equal width. The Theme tests create the object first,
 * change the application-wide palette or font, and read the derived values straight back, so they
 * rely on the change having reached the Theme by the time setPalette or setFont returns. Both
 * settings belong to the whole process, so the fixture puts them back after each test.
 */
#include "ui/color_mix.h"
#include "ui/theme.h"
#include "ui/theme_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QPalette paletteOf(QColor window, QColor text, QColor highlight)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

// Restores the application palette and font whatever a test did to them.
class ThemeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QGuiApplication::setPalette(m_palette);
        QGuiApplication::setFont(m_font);
    }

private:
    // Both are read while the fixture is constructed, which gtest does anew for each test before
    // its body runs, so they hold the values from before that test's changes.
    QPalette m_palette = QGuiApplication::palette();
    QFont m_font = QGuiApplication::font();
};

}   // namespace

TEST_F(ThemeTest, followsTheApplicationPalette)
{
    struct Case { const char* tag; QPalette palette; bool dark; QColor teal; QColor red; };
    const QList<Case> cases = {
        {"light", paletteOf(QColor(0xefefef), QColor(Qt::black), QColor(0x308cc6)), false, 0x0b7a72, 0xc01c28},
        {"dark", paletteOf(0x2a2e32, 0xfcfcfc, 0x3daee9), true, 0x4fd1c5, 0xff7b7b},
        {"breeze-like light", paletteOf(0xeff0f1, 0x232629, 0x3daee9), false, 0x0b7a72, 0xc01c28},
    };
    Theme theme;
    QSignalSpy changes(&theme, &Theme::paletteChanged);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // One Theme and one spy serve all cases, so the count is reset to make the check below
        // speak of this palette alone.
        changes.clear();
        QGuiApplication::setPalette(c.palette);
        EXPECT_GE(changes.count(), 1);
        const QColor window = c.palette.color(QPalette::Window);
        const QColor text = c.palette.color(QPalette::WindowText);
        EXPECT_EQ(theme.isDark(), c.dark);
        EXPECT_EQ(theme.primary(), text);
        EXPECT_EQ(theme.accent(), c.palette.color(QPalette::Highlight));
        EXPECT_EQ(theme.secondary(), QColor::fromRgba(mixColors(text.rgba(), window.rgba(), 0.7)));
        EXPECT_EQ(theme.teal(), c.teal);
        EXPECT_EQ(theme.red(), c.red);
        EXPECT_EQ(theme.roles().value("teal").value<QColor>(), c.teal);
        EXPECT_EQ(theme.roles().value("secondary").value<QColor>(), theme.secondary());
        // What shows a control reads at 3:1, what is disabled plainly less, and the accent
        // ground of a prominent button carries its text at 4.5:1.
        EXPECT_GE(contrastRatio(theme.control().rgba(), window.rgba()), 3.0);
        EXPECT_LE(contrastRatio(theme.disabled().rgba(), window.rgba()), 3.0);
        EXPECT_GE(contrastRatio(theme.disabled().rgba(), window.rgba()), 1.5);
        // paletteOf sets no HighlightedText, so the expected colour is the one a default palette
        // supplies.
        EXPECT_EQ(theme.onAccent(), c.palette.color(QPalette::HighlightedText));
        EXPECT_GE(contrastRatio(theme.accentFill().rgba(), theme.onAccent().rgba()), 4.5);
        EXPECT_GE(contrastRatio(theme.accentText().rgba(), window.rgba()), 4.5);
    }
}

TEST_F(ThemeTest, fontScaleAndDigitFamilyFollowTheApplicationFont)
{
    Theme theme;
    QSignalSpy changes(&theme, &Theme::fontChanged);
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(26);
    QGuiApplication::setFont(font);
    EXPECT_GE(changes.count(), 1);
    // 26 px over a base of 13 px gives exactly 2.0.
    EXPECT_DOUBLE_EQ(theme.fontScale(), 2.0);
    if (QFontDatabase::families().contains(QStringLiteral("Noto Sans"))) {
        EXPECT_TRUE(hasEqualWidthDigits(font));
        EXPECT_EQ(theme.numericFamily(), "Noto Sans");
    }
    QFont points(QStringLiteral("Noto Sans"), 10);
    // A size in points has to be turned into pixels first: 10 pt at 96 dpi is 13.33 px, and over
    // 13 that is about 1.03. The tolerance leaves room for a somewhat different screen resolution.
    EXPECT_NEAR(fontScaleFor(points), 10.0 * 96 / 72 / 13, 0.2);
}

TEST(ThemeFontsTest, proportionalDigitsFallBackToAnEqualWidthFamily)
{
    // Whichever family the machine substitutes, the answer must have digits of equal width.
    for (const QString& family : {QStringLiteral("Cantarell"), QStringLiteral("Noto Sans"), QStringLiteral("Serif")}) {
        SCOPED_TRACE(family.toStdString());
        QFont ui(family);
        ui.setPixelSize(13);
        QFont chosen(numericFamilyFor(ui));
        chosen.setPixelSize(13);
        EXPECT_TRUE(hasEqualWidthDigits(chosen)) << numericFamilyFor(ui).toStdString();
    }
}
