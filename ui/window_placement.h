#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a window opened on behalf of another goes: centred over its owner, and moved (never
// resized) so that it stays inside the available area of the owner's screen.
QPoint positionOverOwner(QRect owner, QSize window, QRect available);
