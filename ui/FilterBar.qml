pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The row of filter buttons above the list; `filter` holds the chosen button's text.
Item {
    id: bar

    required property var filters
    property string filter: ""

    implicitHeight: buttons.implicitHeight + 24
    implicitWidth: buttons.implicitWidth + 36

    ButtonGroup { id: group }

    Row {
        id: buttons
        anchors.left: parent.left
        anchors.leftMargin: 18
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        Repeater {
            model: bar.filters

            AbstractButton {
                id: button
                required property string modelData
                objectName: "filter:" + modelData
                checkable: true
                checked: bar.filter === modelData
                ButtonGroup.group: group
                leftPadding: 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                focusPolicy: Qt.TabFocus
                text: modelData
                Accessible.role: Accessible.Button
                Accessible.name: modelData
                Accessible.selectable: true
                Accessible.selected: checked
                contentItem: Label {
                    text: button.text
                    font.pixelSize: Math.round(12 * Theme.fontScale)
                    font.weight: button.checked ? Font.Medium : Font.Normal
                    color: button.checked ? Theme.primary : Theme.secondary
                }
                background: Rectangle {
                    radius: 6
                    color: button.checked ? Qt.alpha(Theme.primary, 0.065) : "transparent"
                }
                onClicked: bar.filter = modelData
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.alpha(Theme.primary, 0.1)
    }
}
