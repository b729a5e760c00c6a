/*
 * Mixes packed colours and measures their contrast, then combines both to find a fill on which
 * text is readable.
 */
#include "ui/color_mix.h"

#include <algorithm>
#include <cmath>

quint32 mixColors(quint32 top, quint32 bottom, double amount)
{
    const double a = std::clamp(amount, 0.0, 1.0);
    quint32 mixed = 0;
    // Shifts 0, 8, 16 and 24 reach blue, green, red and alpha; 0xff over 0x00 at 0.2 gives 51.
    for (int shift = 0; shift <= 24; shift += 8) {
        const double upper = (top >> shift) & 0xff;
        const double lower = (bottom >> shift) & 0xff;
        const auto channel = static_cast<quint32>(std::lround(upper * a + lower * (1 - a)));
        mixed |= std::min<quint32>(channel, 0xff) << shift;
    }
    return mixed;
}

namespace {

double luminance(quint32 color)
{
    const auto linear = [](quint32 channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((color >> 16) & 0xff) + 0.7152 * linear((color >> 8) & 0xff) + 0.0722 * linear(color & 0xff);
}

}   // namespace

double contrastRatio(quint32 first, quint32 second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    // Adding 0.05 keeps the divisor above zero when the darker colour is black.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

quint32 readableFill(quint32 fill, quint32 text, double ratio)
{
    const quint32 target = luminance(text) > 0.5 ? 0xff000000 : 0xffffffff;
    // Small steps toward black or white: the first that is enough keeps the most of the hue.
    for (int step = 0; step <= 100; ++step) {
        // Step 0 is the fill itself, made opaque, so a fill that already has enough contrast keeps
        // its colour.
        const quint32 candidate = mixColors(target, fill | 0xff000000, step / 100.0);
        if (contrastRatio(candidate, text) >= ratio)
            return candidate;
    }
    // Reached when even pure black or white falls short of the ratio.
    return target;
}
