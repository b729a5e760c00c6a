pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// One folder of a transfer's file tree: disclosure, a three-state checkbox, name, total size and
// how many of its files are chosen. `row` is the list row of the file selection model; the row
// keeps no state of its own and asks the view for every change.
Item {
    id: folderRow

    required property var row

    signal discloseRequested()
    signal toggleRequested()

    implicitHeight: 32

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
            Layout.fillWidth: true
            Layout.leftMargin: folderRow.row.indent
            spacing: 6

            SymbolButton {
                objectName: "disclosureButton"
                Layout.preferredWidth: 14
                Layout.preferredHeight: 26
                symbol: folderRow.row.disclosureSymbol
                symbolSize: 10
                label: folderRow.row.disclosureName
                onClicked: folderRow.discloseRequested()
            }

            // The tooltip sits on a frame around the checkbox: a locked checkbox is disabled and
            // sees no hovering itself.
            Item {
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                HoverHandler { id: boxHover }
                ToolTip.text: folderRow.row.checkboxHelp
                ToolTip.visible: boxHover.hovered
                ToolTip.delay: 700

                SelectionCheckBox {
                    id: box
                    objectName: "folderCheckbox"
                    anchors.fill: parent
                    padding: 0
                    spacing: 0
                    focusPolicy: Qt.TabFocus
                    tristate: true
                    checkState: folderRow.row.checkState
                    enabled: !folderRow.row.locked
                    Accessible.name: folderRow.row.checkboxName
                    // A click never leaves the box mixed: mixed and unchecked go to checked.
                    nextCheckState: function() { return checkState === Qt.Checked ? Qt.Unchecked : Qt.Checked }
                    onClicked: {
                        folderRow.toggleRequested()
                        // The click changed the box by itself: show the model's state again, also when
                        // the click changed nothing there.
                        checkState = Qt.binding(() => folderRow.row.checkState)
                    }
                }
            }

            AbstractButton {
                objectName: "folderNameButton"
                Layout.fillWidth: true
                Layout.minimumHeight: 28
                padding: 0
                focusPolicy: Qt.NoFocus
                Accessible.name: folderRow.row.disclosureName
                ToolTip.text: folderRow.row.path
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: folderRow.discloseRequested()

                contentItem: RowLayout {
                    spacing: 8
                    Symbol {
                        Layout.preferredWidth: 15
                        Layout.preferredHeight: 13
                        name: "folder.fill"
                        size: 13
                        color: Theme.blue
                    }
                    Label {
                        objectName: "folderName"
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignLeft
                        Layout.fillWidth: true
                        text: folderRow.row.name
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        font.weight: Font.Medium
                        color: Theme.primary
                    }
                }
            }
        }

        Label {
            objectName: "folderSize"
            Layout.preferredWidth: 82
            horizontalAlignment: Text.AlignRight
            text: folderRow.row.sizeText
            maximumLineCount: 1
            font.pixelSize: Math.round(11 * Theme.fontScale)
            font.family: Theme.numericFamily
            color: Theme.primary
        }
        Label {
            objectName: "folderCount"
            Layout.preferredWidth: 152
            horizontalAlignment: Text.AlignLeft
            text: folderRow.row.countText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: Math.round(11 * Theme.fontScale)
            font.family: Theme.numericFamily
            color: Theme.secondary
        }
        Item {
            Layout.preferredWidth: 20
            Layout.preferredHeight: 1
        }
    }
}
