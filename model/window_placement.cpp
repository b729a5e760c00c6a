/*
 * Computes a key, a first placement or a corrected placement from rectangles alone, with no state
 * kept between calls. Coordinates may be negative, as for a screen to the left of the primary one.
 */
#include "model/window_placement.h"

#include <QStringList>

#include <algorithm>

namespace {

// How much of the top edge must be on a screen for the window to be grabbed and moved.
constexpr int kGrabbableWidth = 100;
constexpr int kGrabbableHeight = 30;

QString rectText(const QRect& rect)
{
    // A negative number brings its own minus, so only the others get a plus: 800x600 at -800, 0
    // gives "800x600-800+0".
    return QStringLiteral("%1x%2%3%4%5%6")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x() < 0 ? QString() : QStringLiteral("+"))
        .arg(rect.x())
        .arg(rect.y() < 0 ? QString() : QStringLiteral("+"))
        .arg(rect.y());
}

}   // namespace

QString screenSetupKey(const QList<QRect>& screens)
{
    QStringList parts;
    for (const QRect& screen : screens)
        parts.append(rectText(screen));
    parts.sort();
    return parts.join(QLatin1Char(','));
}

QRect firstWindowGeometry(const QRect& screen, const QSize& preferred)
{
    // On a 1366x768 screen with 1200x700 preferred, three quarters is 1024x576, so the result is
    // 1200x700 at 83, 34.
    const int width = std::min(screen.width(), std::max(preferred.width(), screen.width() * 3 / 4));
    const int height = std::min(screen.height(), std::max(preferred.height(), screen.height() * 3 / 4));
    return QRect(screen.x() + (screen.width() - width) / 2, screen.y() + (screen.height() - height) / 2, width,
                 height);
}

std::optional<QRect> restoredWindowGeometry(const QRect& saved, const QList<QRect>& screens, const QSize& minimum)
{
    // A frame between half the minimum and the minimum passes here and is grown to the minimum
    // below.
    if (!saved.isValid() || saved.width() < minimum.width() / 2 || saved.height() < minimum.height() / 2)
        return std::nullopt;
    const QRect titleBar(saved.x(), saved.y(), saved.width(), kGrabbableHeight);
    for (const QRect& screen : screens) {
        const QRect onScreen = titleBar.intersected(screen);
        // A window narrower than 100 has to show its whole width instead, as it could never reach
        // 100.
        if (onScreen.width() < std::min(kGrabbableWidth, saved.width()) || onScreen.height() < kGrabbableHeight)
            continue;
        QRect fitted(saved.topLeft(), saved.size().boundedTo(screen.size()).expandedTo(minimum.boundedTo(screen.size())));
        // QRect::right() is left + width - 1, hence the + 1. Fitting the size first keeps clamp's
        // lower bound from exceeding its upper one: 1800 wide at x 500 on a 1366 wide screen at 0
        // becomes 1366 wide at 0.
        fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() - fitted.width() + 1));
        fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() - fitted.height() + 1));
        return fitted;
    }
    return std::nullopt;
}
