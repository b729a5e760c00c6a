pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The choice of what the shelf shows below it: one segment per section, at most one lit. Picking
// the lit one again folds the section away.
Rectangle {
    id: sectionSwitch

    // "files", "peers", "trackers", "pieces", "activity", or "" for none.
    property string current: ""
    signal picked(string section)

    implicitWidth: segments.implicitWidth + 2
    implicitHeight: segments.implicitHeight + 2
    radius: 6
    color: "transparent"
    border.width: 1
    border.color: Qt.alpha(Theme.primary, 0.14)
    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Transfer details")

    RowLayout {
        id: segments
        anchors.centerIn: parent
        spacing: 0

        Repeater {
            model: [
                { key: "files", label: qsTr("Files") },
                { key: "peers", label: qsTr("Peers") },
                { key: "trackers", label: qsTr("Trackers") },
                { key: "pieces", label: qsTr("Pieces") },
                { key: "activity", label: qsTr("Activity") }
            ]

            AbstractButton {
                id: segment
                required property var modelData
                required property int index
                readonly property bool lit: sectionSwitch.current === modelData.key

                objectName: "section_" + modelData.key
                text: modelData.label
                checkable: true
                checked: lit
                focusPolicy: Qt.TabFocus
                leftPadding: 10
                rightPadding: 10
                topPadding: 1
                bottomPadding: 1
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                contentItem: Label {
                    text: segment.text
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    font.weight: segment.lit ? Font.DemiBold : Font.Normal
                    color: segment.lit ? Theme.primary : Theme.secondary
                }
                background: Rectangle {
                    implicitHeight: 20
                    radius: 5
                    color: segment.lit ? Qt.alpha(Theme.accent, 0.16)
                                       : Qt.alpha(Theme.primary, segment.pressed ? 0.12 : segment.hovered ? 0.06 : 0)
                    border.width: segment.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }
                // The binding above keeps the lit state; a click only says what was picked.
                onClicked: {
                    checked = Qt.binding(() => segment.lit)
                    sectionSwitch.picked(lit ? "" : modelData.key)
                }
            }
        }
    }
}
