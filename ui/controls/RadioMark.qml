import QtQuick
import org.kelvor.Kelvor

// The mark of a menu item that is one of exclusive choices: a ring, filled in its middle while the
// item is the chosen one (a check box would say the choices can be combined).
Rectangle {
    id: mark

    property bool checked: false
    property color tint: Theme.primary

    objectName: "radioMark"
    implicitWidth: 14
    implicitHeight: 14
    radius: width / 2
    color: "transparent"
    border.width: 1
    border.color: Qt.alpha(mark.tint, 0.6)

    Rectangle {
        anchors.centerIn: parent
        width: 6
        height: 6
        radius: 3
        color: mark.tint
        visible: mark.checked
    }
}
