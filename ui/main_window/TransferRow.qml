pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// One line of the transfer list: content symbol, name and completion, a thin progress bar, two
// status lines and a pause button. Every text comes from the model's roles.
Item {
    id: row

    required property string torrentID
    required property string name
    required property string symbol
    required property real progress
    required property bool showsPercent
    required property string percentText
    required property string accessiblePercent
    required property string tint
    required property string progressText
    required property string detailText
    required property bool seeding
    required property string pauseSymbol
    required property string pauseLabel
    required property string contextPauseText
    required property bool heldForFiles
    required property bool waitingForData
    property bool selected: false

    signal selectRequested()
    // Ctrl+click and Shift+click: the row joins or leaves the chosen ones, or extends them.
    signal toggleSelectionRequested()
    signal extendSelectionRequested()
    signal toggleRequested()
    signal contextMenuRequested(point position)

    // The padded row and the separator below it.
    implicitHeight: content.implicitHeight + 30 + 1
    implicitWidth: content.implicitWidth + 48

    Accessible.role: Accessible.ListItem
    Accessible.name: row.name
    Accessible.selectable: true
    Accessible.selected: row.selected
    Accessible.onPressAction: row.selectRequested()

    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 1
        visible: row.selected || rowHover.hovered
        color: row.selected ? Qt.alpha(Theme.accent, 0.075) : Qt.alpha(Theme.primary, 0.03)
    }
    HoverHandler { id: rowHover }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.alpha(Theme.primary, 0.1)
    }

    TapHandler {
        objectName: "rowTap"
        acceptedModifiers: Qt.NoModifier
        onTapped: row.selectRequested()
    }
    TapHandler {
        acceptedModifiers: Qt.ControlModifier
        onTapped: row.toggleSelectionRequested()
    }
    TapHandler {
        acceptedModifiers: Qt.ShiftModifier
        onTapped: row.extendSelectionRequested()
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => row.contextMenuRequested(eventPoint.position)
    }

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 15
        anchors.bottomMargin: 15 + 1
        spacing: 14

        Rectangle {
            Layout.preferredWidth: 29
            Layout.preferredHeight: 34
            radius: 5
            color: row.palette.base
            border.width: 1
            border.color: Qt.alpha(Theme.primary, 0.08)

            Symbol {
                anchors.centerIn: parent
                name: row.symbol
                size: 16
                color: Theme.secondary
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 7

            RowLayout {
                Layout.fillWidth: true
                spacing: 22

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    NameLabel {
                        objectName: "rowName"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        text: row.name
                        font.pixelSize: Math.round(13 * Theme.fontScale)
                        font.weight: Font.Medium
                        color: Theme.primary
                    }
                    Label {
                        objectName: "rowPercent"
                        Layout.leftMargin: 4
                        visible: row.showsPercent
                        text: row.percentText
                        font.pixelSize: Math.round(10 * Theme.fontScale)
                        font.family: Theme.numericFamily
                        color: Theme.secondary
                    }
                }

                Rectangle {
                    objectName: "rowProgress"
                    Layout.preferredWidth: 180
                    Layout.preferredHeight: 3
                    Layout.alignment: Qt.AlignVCenter
                    radius: height / 2
                    color: Qt.alpha(Theme.primary, 0.08)
                    Accessible.role: Accessible.ProgressBar
                    Accessible.name: qsTr("Progress")
                    Accessible.description: row.accessiblePercent

                    Rectangle {
                        objectName: "rowProgressFill"
                        width: parent.width * row.progress
                        height: parent.height
                        radius: height / 2
                        color: Theme.roles[row.tint] ?? Theme.accent
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    objectName: "rowProgressText"
                    text: row.progressText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Math.round(10.5 * Theme.fontScale)
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 16
                }
                Label {
                    objectName: "rowDetailText"
                    text: row.detailText
                    maximumLineCount: 1
                    font.pixelSize: Math.round(10.5 * Theme.fontScale)
                    font.family: Theme.numericFamily
                    color: row.seeding ? Theme.teal : Theme.secondary
                }
            }
        }

        ToolButton {
            objectName: "rowPauseButton"
            Layout.preferredWidth: 25
            Layout.preferredHeight: 28
            focusPolicy: Qt.NoFocus
            padding: 0
            icon.source: "image://symbol/" + row.pauseSymbol
            icon.width: 11
            icon.height: 11
            icon.color: Theme.secondary
            display: AbstractButton.IconOnly
            Accessible.name: row.pauseLabel
            ToolTip.text: row.pauseLabel
            ToolTip.visible: hovered
            ToolTip.delay: 700
            onClicked: row.toggleRequested()
        }
    }
}
