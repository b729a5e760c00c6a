import QtQuick
import QtQuick.Controls

// A menu as wide as its widest item. Qt Quick Controls 6.4 keeps a menu at its style's width and
// lays a longer title over the item's shortcut text; translated titles are often longer.
Menu {
    id: menu

    width: {
        let widest = 0
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return Math.max(menu.implicitWidth, widest + menu.leftPadding + menu.rightPadding)
    }
}
