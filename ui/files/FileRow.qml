pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// One file of a transfer: checkbox, name, size, progress or "Skipped", percent and the button
// that shows it in the file manager. `row` is the list row of the file selection model; the row
// keeps no state of its own and asks the view for every change. A click on the row outside its
// controls makes it the current file (the one the piece bar picks out), or no longer current.
Item {
    id: fileRow

    required property var row
    // The view's fixed texts, which come from its model like every other text.
    required property string skippedText
    required property string revealHelp
    property bool current: false

    signal selectedEdited(bool checked)
    signal revealRequested()
    signal currentToggled()

    implicitHeight: 32
    Accessible.selected: current

    // Under the controls, so the checkbox and the button keep their own clicks.
    MouseArea {
        objectName: "fileRowArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: fileRow.currentToggled()
    }
    Rectangle {
        objectName: "currentFileHighlight"
        anchors.fill: parent
        visible: fileRow.current
        color: Qt.alpha(Theme.accent, 0.1)
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.alpha(Theme.primary, 0.1)
        opacity: 0.45
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 12

        RowLayout {
            objectName: "fileLeading"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: fileRow.row.indent
            spacing: 8

            HoverHandler { id: leadingHover }
            ToolTip.text: fileRow.row.path
            ToolTip.visible: leadingHover.hovered && !boxHover.hovered
            ToolTip.delay: 700

            // The checkbox's tooltip sits on a frame around it: a locked checkbox is disabled and
            // sees no hovering itself.
            Item {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                HoverHandler { id: boxHover }
                ToolTip.text: fileRow.row.checkboxHelp
                ToolTip.visible: boxHover.hovered
                ToolTip.delay: 700

                SelectionCheckBox {
                    objectName: "fileCheckbox"
                    anchors.fill: parent
                    padding: 0
                    spacing: 0
                    focusPolicy: Qt.TabFocus
                    checked: fileRow.row.checked
                    enabled: !fileRow.row.locked
                    Accessible.name: fileRow.row.checkboxName
                    onClicked: {
                        fileRow.selectedEdited(checked)
                        // The click changed the box by itself: show the model's state again, also when
                        // the click changed nothing there.
                        checked = Qt.binding(() => fileRow.row.checked)
                    }
                }
            }
            Symbol {
                Layout.preferredWidth: 15
                Layout.preferredHeight: 13
                name: "doc"
                size: 13
                color: Theme.secondary
            }
            Label {
                objectName: "fileName"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignLeft
                Layout.fillWidth: true
                text: fileRow.row.name
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pixelSize: Math.round(12 * Theme.fontScale)
                color: Theme.primary
            }
        }

        Label {
            objectName: "fileSize"
            Layout.preferredWidth: 82
            horizontalAlignment: Text.AlignRight
            text: fileRow.row.sizeText
            maximumLineCount: 1
            font.pixelSize: Math.round(11 * Theme.fontScale)
            font.family: Theme.numericFamily
            color: Theme.primary
        }

        Item {
            objectName: "fileProgressColumn"
            Layout.preferredWidth: 152
            Layout.fillHeight: true
            HoverHandler { id: progressHover }
            ToolTip.text: fileRow.row.progressHelp
            ToolTip.visible: progressHover.hovered
            ToolTip.delay: 700

            RowLayout {
                anchors.centerIn: parent
                spacing: 8

                Item {
                    Layout.preferredWidth: 104
                    Layout.preferredHeight: 16

                    ProgressBar {
                        id: bar
                        objectName: "fileProgress"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !fileRow.row.skipped
                        from: 0
                        to: 1
                        value: fileRow.row.fraction
                        readonly property color tint: Theme.roles[fileRow.row.barTint] ?? Theme.accent
                        Accessible.name: fileRow.row.progressName
                        background: Rectangle {
                            implicitHeight: 4
                            radius: 2
                            color: Qt.alpha(Theme.primary, 0.1)
                        }
                        contentItem: Item {
                            implicitHeight: 4
                            Rectangle {
                                width: bar.visualPosition * parent.width
                                height: parent.height
                                radius: 2
                                color: bar.tint
                            }
                        }
                    }
                    Label {
                        objectName: "fileSkipped"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        visible: fileRow.row.skipped
                        text: fileRow.skippedText
                        font.pixelSize: Math.round(11 * Theme.fontScale)
                        color: Theme.secondary
                    }
                }
                Label {
                    objectName: "filePercent"
                    Layout.preferredWidth: 40
                    horizontalAlignment: Text.AlignRight
                    text: fileRow.row.percentText
                    maximumLineCount: 1
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                }
            }
        }

        SymbolButton {
            objectName: "revealButton"
            Layout.preferredWidth: 20
            Layout.preferredHeight: 24
            symbol: "magnifyingglass"
            symbolSize: 12
            enabled: fileRow.row.revealEnabled
            help: fileRow.revealHelp
            label: fileRow.row.revealName
            onClicked: fileRow.revealRequested()
        }
    }
}
