#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the tray summary opens on desktops that let a window place itself: at the pointer (the
// tray gives no geometry of its item), opening toward the middle of the screen, so that a panel at
// any edge keeps it in view, and held inside the screen's available area.
QPoint summaryPosition(QPoint pointer, QSize window, QRect available);
