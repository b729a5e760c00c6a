import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// A scroll bar that is there whenever there is more to see, not only while hovered or moving,
// with a handle that stands out at 3:1 from light and dark grounds alike, and grows under the
// pointer.
ScrollBar {
    id: bar

    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    minimumSize: 0.08

    contentItem: Rectangle {
        implicitWidth: bar.hovered || bar.pressed ? 8 : 6
        implicitHeight: implicitWidth
        radius: width / 2
        color: bar.pressed ? Theme.primary : bar.hovered ? Theme.secondary : Theme.control

        Behavior on implicitWidth { NumberAnimation { duration: 120 } }
    }
}
