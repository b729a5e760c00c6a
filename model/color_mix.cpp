/*
 * Blends two packed colours one byte at a time, with the same weight for each channel.
 */
#include "model/color_mix.h"

#include <algorithm>
#include <cmath>

quint32 mixColors(quint32 top, quint32 bottom, double amount)
{
    const double a = std::clamp(amount, 0.0, 1.0);
    quint32 mixed = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double upper = (top >> shift) & 0xff;
        const double lower = (bottom >> shift) & 0xff;
        // Rounds to the nearest value: 255 over 0 at 0.5 is 127.5 and becomes 128.
        const auto channel = static_cast<quint32>(std::lround(upper * a + lower * (1 - a)));
        mixed |= std::min<quint32>(channel, 0xff) << shift;
    }
    return mixed;
}
