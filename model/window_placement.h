#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// Where the main window goes when it is shown: where the user left it on this arrangement of
// screens, or, the first time, a size that suits the screen it opens on. Pure rules over rectangles
// (the screens' available areas, without panels), so they are tested without a display.

// One key per arrangement of screens ("1366x860+0+0,1920x1080+1366+0"), so that a laptop on its own
// and at its desk each keep their own place. Order does not matter.
QString screenSetupKey(const QList<QRect>& screens);

// The first start: three quarters of the screen's area each way, no smaller than `preferred` and no
// larger than the screen, centred on it.
QRect firstWindowGeometry(const QRect& screen, const QSize& preferred);

// The saved frame if enough of it lies on one of `screens` to be grabbed (its top edge with some
// width, where the title bar is), made to fit that screen (no larger, moved inside it); none when
// it would be off every screen or is not a frame at all.
std::optional<QRect> restoredWindowGeometry(const QRect& saved, const QList<QRect>& screens, const QSize& minimum);
