pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The panel below the list that describes the selected transfer.
Rectangle {
    id: shelf

    required property TransferStore store
    required property string transferID
    property bool showFiles: false
    // The section shown below the shelf ("files", "peers", …, or ""), and the transfer's details
    // for "Download in order"; null where there are none.
    property string section: ""
    property AbstractTransferDetails details: null

    signal revealRequested()
    signal showFilesToggled()
    signal sectionPicked(string section)
    // The tags button beside the folder: add tags to the transfer.
    signal tagsRequested()

    implicitHeight: content.implicitHeight + content.anchors.topMargin + content.anchors.bottomMargin
    implicitWidth: content.implicitWidth + 48
    color: Qt.alpha(Theme.primary, 0.02)

    DetailShelfPresenter {
        id: presenter
        store: shelf.store
        transferID: shelf.transferID
        showFiles: shelf.showFiles
    }

    component Metric: ColumnLayout {
        id: metric
        required property string label
        required property string value
        Layout.minimumWidth: 48
        spacing: 5

        Label {
            text: metric.label
            font.pixelSize: Math.round(10 * Theme.fontScale)
            color: Theme.secondary
        }
        Label {
            objectName: "metricValue"
            text: metric.value
            font.pixelSize: Math.round(12 * Theme.fontScale)
            font.weight: Font.Medium
            font.family: Theme.numericFamily
            color: Theme.primary
        }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 14
        anchors.bottomMargin: 8
        spacing: 6

        RowLayout {
            id: summary
            Layout.fillWidth: true
            spacing: 22

            // The name and the folder give up width first, down to nothing: the metrics and the
            // Files button stay in the window.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                spacing: 6

                NameLabel {
                    objectName: "shelfName"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    text: presenter.name
                    font.pixelSize: Math.round(12 * Theme.fontScale)
                    font.weight: Font.Medium
                    color: Theme.primary
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    spacing: 5

                    Label {
                        objectName: "shelfStatus"
                        Layout.minimumWidth: implicitWidth
                        text: presenter.statusText
                        maximumLineCount: 1
                        font.pixelSize: Math.round(10.5 * Theme.fontScale)
                        color: Theme.secondary
                    }
                    Label {
                        text: "·"
                        font.pixelSize: Math.round(10.5 * Theme.fontScale)
                        color: Theme.secondary
                    }
                    AbstractButton {
                        id: folderButton
                        objectName: "shelfFolderButton"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        // Whole pixels: layouts round widths down, which would cut a name that fits.
                        Layout.maximumWidth: implicitWidth
                        implicitWidth: Math.ceil(implicitContentWidth)
                        implicitHeight: implicitContentHeight
                        focusPolicy: Qt.TabFocus
                        contentItem: Label {
                            text: presenter.folderName
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            font.pixelSize: Math.round(10.5 * Theme.fontScale)
                            font.underline: folderButton.hovered
                            color: Theme.secondary
                        }
                        Accessible.name: presenter.folderName
                        ToolTip.text: qsTr("Show in File Manager")
                        ToolTip.visible: hovered
                        ToolTip.delay: 700
                        onClicked: shelf.revealRequested()
                    }
                }
            }

            Metric {
                objectName: "peersMetric"
                label: qsTr("Peers")
                value: presenter.peersText
            }
            Metric {
                objectName: "uploadedMetric"
                label: qsTr("Uploaded")
                value: presenter.uploadedText
            }
            Metric {
                objectName: "ratioMetric"
                label: qsTr("Ratio")
                value: presenter.ratioText
            }

            Button {
                id: limitsButton
                objectName: "transferLimitsButton"
                // selectedTorrent notifies on every poll; transfer() alone would not follow changes.
                readonly property var transfer: shelf.transferID === shelf.store.selectedID
                    ? shelf.store.selectedTorrent : shelf.store.transfer(shelf.transferID)
                readonly property bool limited: (transfer.downloadLimit || 0) > 0 || (transfer.uploadLimit || 0) > 0
                text: limited ? qsTr("Limited") : qsTr("Limits")
                font.pixelSize: Math.round(11 * Theme.fontScale)
                Accessible.name: qsTr("Speed limits of this transfer")
                ToolTip.text: qsTr("Speed limits of this transfer")
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: limitsPopup.open()

                Popup {
                    id: limitsPopup
                    objectName: "transferLimitsPopup"
                    y: limitsButton.height + 4
                    x: limitsButton.width - width
                    padding: 16
                    onAboutToShow: {
                        downloadLimit.value = Math.round((limitsButton.transfer.downloadLimit || 0) / 1000)
                        uploadLimit.value = Math.round((limitsButton.transfer.uploadLimit || 0) / 1000)
                    }

                    function apply() {
                        shelf.store.setTransferLimits(shelf.transferID, downloadLimit.value * 1000, uploadLimit.value * 1000)
                    }

                    contentItem: GridLayout {
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 8

                        Label {
                            Layout.columnSpan: 2
                            text: qsTr("Speed limits of this transfer")
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            font.weight: Font.Medium
                            color: Theme.primary
                        }
                        Label {
                            text: qsTr("↓ Download")
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            color: Theme.primary
                        }
                        SpinBox {
                            id: downloadLimit
                            objectName: "transferDownloadLimit"
                            Accessible.name: qsTr("Download limit of this transfer")
                            from: 0
                            to: 2147483
                            stepSize: 50
                            editable: true
                            textFromValue: (value, locale) => value === 0 ? qsTr("Unlimited") : qsTr("%1 KB/s").arg(value)
                            valueFromText: (text, locale) => { const n = parseInt(text); return isNaN(n) ? 0 : n }
                            onValueModified: limitsPopup.apply()
                        }
                        Label {
                            text: qsTr("↑ Upload")
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            color: Theme.primary
                        }
                        SpinBox {
                            id: uploadLimit
                            objectName: "transferUploadLimit"
                            Accessible.name: qsTr("Upload limit of this transfer")
                            from: 0
                            to: 2147483
                            stepSize: 50
                            editable: true
                            textFromValue: (value, locale) => value === 0 ? qsTr("Unlimited") : qsTr("%1 KB/s").arg(value)
                            valueFromText: (text, locale) => { const n = parseInt(text); return isNaN(n) ? 0 : n }
                            onValueModified: limitsPopup.apply()
                        }
                        Label {
                            Layout.columnSpan: 2
                            Layout.maximumWidth: 260
                            text: qsTr("The limits in Preferences still cap all transfers together.")
                            wrapMode: Text.Wrap
                            font.pixelSize: Math.round(10 * Theme.fontScale)
                            color: Theme.secondary
                        }
                    }
                }
            }

            // A toggle for the panel below, not a choice from a list: no frame of its own, a ground
            // while the files are shown, hovered or pressed, and the chevron saying where they are.
            AbstractButton {
                id: filesButton
                objectName: "filesButton"
                text: presenter.filesText
                focusPolicy: Qt.TabFocus
                font.pixelSize: Math.round(11 * Theme.fontScale)
                leftPadding: 10
                rightPadding: 8
                topPadding: 5
                bottomPadding: 5
                Accessible.role: Accessible.Button
                contentItem: RowLayout {
                    spacing: 6
                    Label {
                        text: filesButton.text
                        font.pixelSize: filesButton.font.pixelSize
                        font.weight: Font.Medium
                        color: Theme.primary
                    }
                    Symbol {
                        name: presenter.filesSymbol
                        size: 9
                        color: Theme.secondary
                    }
                }
                background: Rectangle {
                    implicitHeight: 26
                    radius: 6
                    color: Qt.alpha(Theme.primary, filesButton.pressed ? 0.14 : shelf.showFiles ? 0.08 : filesButton.hovered ? 0.06 : 0)
                    border.width: filesButton.visualFocus ? 2 : 0
                    border.color: Theme.accent
                }
                Accessible.name: presenter.filesText
                ToolTip.text: presenter.filesHelp
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: shelf.showFilesToggled()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            DetailSectionSwitch {
                objectName: "sectionSwitch"
                current: shelf.section
                onPicked: (section) => shelf.sectionPicked(section)
            }
            AbstractButton {
                id: tagsButton
                objectName: "shelfTagsButton"
                readonly property var tags: shelf.transferID === shelf.store.selectedID
                                            ? (shelf.store.selectedTorrent.tags || []) : []
                Layout.fillWidth: true
                Layout.minimumWidth: Math.min(implicitWidth, 120)
                Layout.maximumWidth: implicitWidth
                implicitWidth: Math.ceil(implicitContentWidth)
                implicitHeight: implicitContentHeight
                focusPolicy: Qt.TabFocus
                contentItem: Label {
                    elide: Text.ElideRight
                    text: tagsButton.tags.length > 0 ? tagsButton.tags.join(", ") : qsTr("Add Tags…")
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    font.pixelSize: Math.round(10.5 * Theme.fontScale)
                    font.underline: tagsButton.hovered
                    color: Theme.secondary
                }
                Accessible.name: tagsButton.tags.length > 0 ? qsTr("Tags: %1").arg(tagsButton.tags.join(", ")) : qsTr("Add Tags…")
                ToolTip.text: qsTr("Add tags")
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: shelf.tagsRequested()
            }
            Item { Layout.fillWidth: true }
            SelectionCheckBox {
                objectName: "downloadInOrderBox"
                topPadding: 0
                bottomPadding: 0
                text: qsTr("Download in order")
                enabled: shelf.details !== null && shelf.details.transferID === shelf.transferID
                checked: enabled && shelf.details.downloadInOrder
                font.pixelSize: Math.round(11 * Theme.fontScale)
                Accessible.name: qsTr("Download in order")
                ToolTip.text: qsTr("First and last pieces of each file first, then the rest from the start")
                ToolTip.visible: hovered
                ToolTip.delay: 700
                // The engine's answer sets the box: the next details say whether it took.
                onToggled: {
                    const wanted = checked
                    checked = Qt.binding(() => enabled && shelf.details.downloadInOrder)
                    shelf.details.setDownloadInOrder(wanted)
                }
            }
        }
    }
}
