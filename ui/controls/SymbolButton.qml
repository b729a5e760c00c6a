import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// A plain button that is only a symbol: no frame, its help text as tooltip, and a name for
// assistive technology, which an image alone does not have.
AbstractButton {
    id: button

    property string symbol
    property real symbolSize: 12
    property color symbolColor: Theme.secondary
    property string help
    property string label

    padding: 0
    focusPolicy: Qt.TabFocus
    implicitWidth: symbolSize
    implicitHeight: symbolSize
    opacity: enabled ? 1 : 0.4

    Accessible.role: Accessible.Button
    Accessible.name: label
    ToolTip.text: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.delay: 700

    // Keyboard users still see where they are.
    background: Rectangle {
        color: "transparent"
        radius: 3
        border.width: button.visualFocus ? 1 : 0
        border.color: Theme.accent
    }

    contentItem: Item {
        Symbol {
            anchors.centerIn: parent
            name: button.symbol
            size: button.symbolSize
            color: button.symbolColor
        }
    }
}
