/*
 * Checks the colour helpers by value: how mixColors weighs two ARGB colours, and how contrastRatio
 * and readableFill keep text legible on a fill. The fill cases measure readableFill's result with
 * contrastRatio, so the ratio is pinned first.
 */
#include "ui/color_mix.h"

#include <QList>

#include <gtest/gtest.h>

TEST(ColorMixTest, mixesEveryChannel)
{
    // `amount` is the share of `top`: white over 0x2a at 0.7 gives 178.5 + 12.6 = 191.1, so 0xbf.
    struct Case { quint32 top; quint32 bottom; double amount; quint32 mixed; };
    const QList<Case> cases = {
        {0xff000000, 0xffffffff, 0.7, 0xff4d4d4d},   // black text on white: 30 % of 255 is 76.5
        {0xffffffff, 0xff2a2e32, 0.7, 0xffbfc0c2},
        {0xff102030, 0x00000000, 1.0, 0xff102030},
        {0xff102030, 0x80405060, 0.0, 0x80405060},
        {0xff102030, 0x80405060, 2.0, 0xff102030},   // amounts are held to [0, 1]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(mixColors(c.top, c.bottom, c.amount), c.mixed);
    }
}

TEST(ColorMixTest, contrastAndReadableFills)
{
    // Black on white is the largest ratio there is, (1 + 0.05) / (0 + 0.05) = 21; equal colours
    // give 1.
    EXPECT_NEAR(contrastRatio(0xff000000, 0xffffffff), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0xff777777, 0xff777777), 1.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0xffffffff, 0xff3daee9), contrastRatio(0xff3daee9, 0xffffffff), 1e-9);

    struct Case { const char* tag; quint32 fill; quint32 text; };
    const QList<Case> cases = {
        {"light accent under white", 0xff3daee9, 0xffffffff},
        {"light accent under near-white", 0xff3daee9, 0xfffcfcfc},
        {"dark accent under black", 0xff1d3557, 0xff000000},
        {"already readable", 0xff1c6bc4, 0xffffffff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const quint32 fill = readableFill(c.fill, c.text, 4.5);
        EXPECT_GE(contrastRatio(fill, c.text), 4.5);
        // The upper bound matters too: a fill pushed straight to black or white would pass the
        // first check.
        if (contrastRatio(c.fill, c.text) >= 4.5)
            EXPECT_EQ(fill, c.fill);   // nothing changes that needs no change
        else
            EXPECT_LT(contrastRatio(fill, c.text), 5.0);   // and no more than it takes
    }
}
