#include "ui/window_placement.h"

#include <algorithm>

QPoint positionOverOwner(QRect owner, QSize window, QRect available)
{
    const QPoint centred(owner.x() + (owner.width() - window.width()) / 2,
                         owner.y() + (owner.height() - window.height()) / 2);
    // A window larger than the area keeps its top left corner inside, where its title bar is.
    const int x = std::max(available.left(), std::min(centred.x(), available.right() + 1 - window.width()));
    const int y = std::max(available.top(), std::min(centred.y(), available.bottom() + 1 - window.height()));
    return {x, y};
}
