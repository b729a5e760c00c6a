import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// Kelvor's check box, in the file selection and everywhere else: an empty box with a border that
// reads at 3:1 on light and dark grounds (the style's own is about 1.3:1 on a dark one), filled with the accent when ticked or partly ticked, a ring around it while it
// has the keyboard focus, and a darker border under the pointer.
CheckBox {
    id: box

    indicator: Rectangle {
        readonly property bool filled: box.checkState !== Qt.Unchecked

        implicitWidth: 16
        implicitHeight: 16
        x: box.leftPadding
        y: box.topPadding + (box.availableHeight - height) / 2
        radius: 3
        color: filled ? (box.enabled ? (box.pressed ? Qt.darker(Theme.accentFill, 1.15) : Theme.accentFill) : Theme.disabled)
                      : (box.pressed ? Qt.alpha(Theme.primary, 0.12) : box.palette.base)
        border.width: filled ? 0 : 1
        border.color: !box.enabled ? Theme.disabled : box.hovered ? Theme.primary : Theme.control

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 5
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            visible: box.visualFocus
        }

        // A tick of two rounded strokes.
        Item {
            anchors.fill: parent
            visible: box.checkState === Qt.Checked
            Rectangle {
                x: 3.6
                y: 7.4
                width: 4.8
                height: 2
                radius: 1
                rotation: 45
                transformOrigin: Item.Left
                antialiasing: true
                color: Theme.onAccent
            }
            Rectangle {
                x: 6.2
                y: 11.2
                width: 8.6
                height: 2
                radius: 1
                rotation: -52
                transformOrigin: Item.Left
                antialiasing: true
                color: Theme.onAccent
            }
        }

        Rectangle {
            anchors.centerIn: parent
            visible: box.checkState === Qt.PartiallyChecked
            width: 8
            height: 2
            radius: 1
            color: Theme.onAccent
        }
    }
}
