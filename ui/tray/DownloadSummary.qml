pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The tray item's summary: the downloading transfers with their progress and a pause button
// each, the session's rates and a way back to the main window. A small borderless window, made
// afresh each time it opens; the tray controller places it and closes it.
KelvorWindow {
    id: root

    required property TransferStore store
    required property DownloadSummaryModel summary

    // "Open Kelvor" was chosen.
    signal openRequested()
    // Escape was pressed.
    signal dismissed()
    // Ctrl+Q was pressed: quit, as from the main window.
    signal quitRequested()

    readonly property int rowHeight: 72
    readonly property int visibleRows: Math.min(root.summary.count, 5)

    title: "Kelvor"
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: Math.round(324 * Math.max(1, Theme.fontScale))
    height: column.implicitHeight + 2
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    Shortcut {
        sequences: [StandardKey.Cancel]
        onActivated: root.dismissed()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.quitRequested()
    }

    // Without a frame the window needs an edge of its own.
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: Qt.alpha(Theme.primary, 0.2)
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 14
            spacing: 8

            KelvorIcon {
                size: 24
            }
            Label {
                objectName: "summaryTitle"
                text: "Kelvor"
                font.pixelSize: Math.round(13 * Theme.fontScale)
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            Item {
                Layout.fillWidth: true
            }
            Label {
                objectName: "summaryCount"
                text: root.summary.countText
                font.pixelSize: Math.round(13 * Theme.fontScale)
                font.family: Theme.numericFamily
                color: Theme.secondary
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        ListView {
            id: list
            objectName: "summaryList"
            Layout.fillWidth: true
            Layout.preferredHeight: root.rowHeight * root.visibleRows
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.summary
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Downloading transfers")
            ScrollBar.vertical: ListScrollBar {
                objectName: "summaryScrollBar"
            }

            delegate: Item {
                id: row

                required property string torrentID
                required property string name
                required property bool findsMetadata
                required property real progress
                required property string percentText
                required property string rateText
                required property string remainingText
                required property string pauseName

                width: ListView.view.width
                height: root.rowHeight
                Accessible.role: Accessible.ListItem
                Accessible.name: row.name

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 14
                    anchors.rightMargin: 14
                    spacing: 12

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                        spacing: 5

                        NameLabel {
                            objectName: "summaryRowName"
                            Layout.fillWidth: true
                            Layout.minimumWidth: 0
                            text: row.name
                            font.pixelSize: Math.round(13 * Theme.fontScale)
                            font.weight: Font.Medium
                            color: Theme.primary
                        }
                        Label {
                            objectName: "summaryRowMetadata"
                            visible: row.findsMetadata
                            text: qsTr("Finding metadata…")
                            font.pixelSize: Math.round(10 * Theme.fontScale)
                            color: Theme.secondary
                        }
                        ProgressBar {
                            objectName: "summaryRowProgress"
                            Layout.fillWidth: true
                            Layout.preferredHeight: 6
                            visible: !row.findsMetadata
                            from: 0
                            to: 1
                            value: row.progress
                            Accessible.name: qsTr("Progress")
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            visible: !row.findsMetadata
                            spacing: 8

                            Label {
                                objectName: "summaryRowPercent"
                                text: row.percentText
                                font.pixelSize: Math.round(10 * Theme.fontScale)
                                font.family: Theme.numericFamily
                                color: Theme.secondary
                            }
                            Label {
                                objectName: "summaryRowRate"
                                text: row.rateText
                                font.pixelSize: Math.round(10 * Theme.fontScale)
                                font.family: Theme.numericFamily
                                color: Theme.secondary
                            }
                            Item {
                                Layout.fillWidth: true
                            }
                            Label {
                                objectName: "summaryRowRemaining"
                                visible: row.remainingText.length > 0
                                text: row.remainingText
                                font.pixelSize: Math.round(10 * Theme.fontScale)
                                font.family: Theme.numericFamily
                                color: Theme.secondary
                            }
                        }
                    }

                    ToolButton {
                        objectName: "summaryRowPause"
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        padding: 0
                        display: AbstractButton.IconOnly
                        icon.source: "image://symbol/pause.fill"
                        icon.width: 12
                        icon.height: 12
                        icon.color: Theme.secondary
                        Accessible.name: row.pauseName
                        ToolTip.text: root.summary.pauseHelp
                        ToolTip.visible: hovered
                        ToolTip.delay: 700
                        onClicked: root.store.togglePause(row.torrentID)
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 12

            RowLayout {
                spacing: 3
                Symbol {
                    name: "arrow.down"
                    size: 9
                    color: Theme.secondary
                }
                Label {
                    objectName: "summaryDownloadRate"
                    text: root.summary.downloadRateText
                    font.pixelSize: Math.round(10 * Theme.fontScale)
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                    Accessible.name: qsTr("Download speed %1").arg(text)
                }
            }
            RowLayout {
                spacing: 3
                Symbol {
                    name: "arrow.up"
                    size: 9
                    color: Theme.secondary
                }
                Label {
                    objectName: "summaryUploadRate"
                    text: root.summary.uploadRateText
                    font.pixelSize: Math.round(10 * Theme.fontScale)
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                    Accessible.name: qsTr("Upload speed %1").arg(text)
                }
            }
            Item {
                Layout.fillWidth: true
            }
            Button {
                objectName: "summaryOpenButton"
                text: qsTr("Open Kelvor")
                font.pixelSize: Math.round(11 * Theme.fontScale)
                onClicked: root.openRequested()
            }
        }
    }
}
