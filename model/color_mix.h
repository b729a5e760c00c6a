#pragma once

#include <QtGlobal>

// Mixes two colours given as 0xAARRGGBB: `amount` (0 to 1) of `top` over `bottom`, channel by
// channel, alpha included. The theme's secondary colour is the window text mixed 70 % over the
// window colour, which keeps its contrast readable in light and dark palettes alike.
quint32 mixColors(quint32 top, quint32 bottom, double amount);
