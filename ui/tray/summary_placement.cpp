#include "ui/tray/summary_placement.h"

#include <algorithm>

QPoint summaryPosition(QPoint pointer, QSize window, QRect available)
{
    if (available.isEmpty())
        return pointer;
    const QPoint centre = available.center();
    int x = pointer.x() <= centre.x() ? pointer.x() : pointer.x() - window.width();
    int y = pointer.y() <= centre.y() ? pointer.y() : pointer.y() - window.height();
    // A window larger than the area keeps its top-left corner inside it.
    x = std::max(available.left(), std::min(x, available.right() + 1 - window.width()));
    y = std::max(available.top(), std::min(y, available.bottom() + 1 - window.height()));
    return {x, y};
}
