#pragma once

#include <QtGlobal>

// Mixes two colours given as 0xAARRGGBB: `amount` (0 to 1) of `top` over `bottom`, channel by
// channel, alpha included. The theme's secondary colour is the window text mixed 70 % over the
// window colour, which keeps its contrast readable in light and dark palettes alike.
quint32 mixColors(quint32 top, quint32 bottom, double amount);

// The contrast ratio of two opaque colours (0xAARRGGBB, alpha ignored) as accessibility
// guidelines define it: 1 for equal colours up to 21 for black on white. Text wants 4.5, the
// parts of a control that show it 3.
double contrastRatio(quint32 first, quint32 second);

// `fill` darkened or lightened, hue kept, as little as it takes for `text` on it to reach `ratio`
// (toward black under a light text, toward white under a dark one). Accent colours of desktop
// schemes are often too light for white text on them.
quint32 readableFill(quint32 fill, quint32 text, double ratio);
