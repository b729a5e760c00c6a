/*
 * Checks mixing two ARGB colours, where the amount is the top colour's share in every channel,
 * alpha included.
 */
#include "model/color_mix.h"

#include <QList>

#include <gtest/gtest.h>

TEST(ColorMixTest, mixesEveryChannel)
{
    struct Case { quint32 top; quint32 bottom; double amount; quint32 mixed; };
    // Second row, red: 0.7 × 255 + 0.3 × 42 = 191.1, giving 0xbf.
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
