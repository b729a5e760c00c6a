pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The row of filter buttons above the list. It only shows `filter` (the view's) and reports the
// button the user chose (`chosen`): the view decides, so a filter reset elsewhere ("Show all
// transfers", the hand-over to the file selection) shows here at once.
Item {
    id: bar

    required property var filters
    property string filter: ""

    signal chosen(string filter)

    implicitHeight: buttons.implicitHeight + 24
    implicitWidth: buttons.implicitWidth + 36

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
                // Not checkable: a click must not set `checked` by itself and so cut it loose
                // from the view's filter.
                checked: bar.filter === modelData
                leftPadding: 12
                rightPadding: 12
                topPadding: 6
                bottomPadding: 6
                focusPolicy: Qt.TabFocus
                // The filters are keyed by their English names; the button shows the translation.
                text: qsTranslate("TransferFilter", modelData)
                Accessible.role: Accessible.Button
                Accessible.name: text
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
                    color: Qt.alpha(Theme.primary, button.pressed ? 0.12 : button.checked ? 0.08 : button.hovered ? 0.045 : 0)
                    border.width: button.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }
                onClicked: bar.chosen(modelData)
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
