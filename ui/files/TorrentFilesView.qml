import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The choice of which files of one transfer to download, below the detail shelf: a header with
// the filter, the folder tree, and a footer with the selection commands, the count and the
// buttons that hand the choice to the store. The choice itself is a draft in the store; this view
// keeps only its filter and expansion, and starts afresh for every transfer it is given.
// (No bound component behaviour in this file: Qt 6.4's Loader refuses to create bound components.)
Item {
    id: view

    required property TransferStore store
    required property string transferID
    // The shelf's details (TransferDetails), told the current file; null leaves files uncurrent.
    property AbstractTransferDetails details: null

    // The pane of the current transfer, for tests and screenshots.
    readonly property Item pane: paneLoader.item
    // The least height that still shows the header, one row of the list and the footer; the
    // window gives the view less than its implicit height only when it is short of room.
    readonly property real minimumHeight: paneLoader.item ? paneLoader.item.minimumHeight : 0

    implicitHeight: paneLoader.item ? paneLoader.item.implicitHeight : 0
    implicitWidth: paneLoader.item ? paneLoader.item.implicitWidth : 0

    // Another transfer gets a pane of its own, with no filter and every folder collapsed.
    onTransferIDChanged: {
        paneLoader.active = false
        paneLoader.active = true
    }

    Loader {
        id: paneLoader
        anchors.fill: parent
        sourceComponent: paneComponent
    }

    Component {
        id: paneComponent

        ColumnLayout {
            id: pane
            spacing: 0

            readonly property alias files: files
            readonly property int baseFont: Math.round(11 * Theme.fontScale)
            // Only the list gives way when height is short, down to one row.
            readonly property real minimumHeight: implicitHeight
                - (list.visible ? list.Layout.preferredHeight - list.Layout.minimumHeight : 0)

            FileSelectionModel {
                id: files
                drafts: view.store.fileDrafts
                saving: view.store.savingFileSelection
                onDraftEdited: (id, hasDraft, indices) => {
                    if (hasDraft)
                        view.store.setFileDraft(id, indices)
                    else
                        view.store.removeFileDraft(id)
                }
                onApplyRequested: (id, indices, resume) => view.store.applyFileSelection(indices, id, resume)
            }

            FileSelectionFeed {
                store: view.store
                transferID: view.transferID
                model: files
            }

            // A transfer without files yet.
            Label {
                objectName: "filesMessage"
                Layout.fillWidth: true
                Layout.margins: 20
                visible: !files.hasFiles && text.length > 0
                text: files.emptyMessage
                wrapMode: Text.Wrap
                font.pixelSize: pane.baseFont
                color: Theme.secondary
            }

            RowLayout {
                objectName: "filesHeader"
                Layout.fillWidth: true
                Layout.preferredHeight: 32
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                visible: files.hasFiles
                spacing: 12

                SymbolButton {
                    objectName: "expandAllButton"
                    Layout.preferredWidth: 14
                    Layout.preferredHeight: 22
                    visible: files.hasFolders
                    symbol: files.expandAllSymbol
                    symbolSize: 12
                    help: files.expandAllText
                    label: files.expandAllText
                    onClicked: files.toggleAllFolders()
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6

                    Symbol {
                        name: "magnifyingglass"
                        size: 12
                        color: Theme.secondary
                    }
                    TextField {
                        id: filterField
                        objectName: "filterField"
                        Layout.fillWidth: true
                        leftPadding: 0
                        rightPadding: 0
                        // No frame in the header; a line under the text while it has the focus.
                        background: Item {
                            Rectangle {
                                anchors.left: parent.left
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                height: 2
                                radius: 1
                                color: Theme.accent
                                visible: filterField.activeFocus
                            }
                        }
                        text: files.search
                        placeholderText: files.filterPlaceholder
                        placeholderTextColor: Theme.secondary
                        color: Theme.primary
                        font.pixelSize: pane.baseFont
                        selectByMouse: true
                        Accessible.name: files.filterName
                        onTextEdited: files.search = text
                        Keys.onEscapePressed: (event) => {
                            event.accepted = files.search.length > 0
                            files.search = ""
                        }
                    }
                    SymbolButton {
                        objectName: "clearFilterButton"
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 22
                        visible: files.search.length > 0
                        symbol: "xmark.circle.fill"
                        symbolSize: 12
                        label: files.clearFilterName
                        onClicked: {
                            files.search = ""
                            filterField.forceActiveFocus()
                        }
                    }
                }

                Label {
                    Layout.preferredWidth: 82
                    horizontalAlignment: Text.AlignRight
                    text: files.sizeTitle
                    font.pixelSize: pane.baseFont
                    color: Theme.secondary
                }
                Label {
                    Layout.preferredWidth: 152
                    horizontalAlignment: Text.AlignLeft
                    text: files.progressTitle
                    font.pixelSize: pane.baseFont
                    color: Theme.secondary
                }
                Item {
                    Layout.preferredWidth: 20
                    Layout.preferredHeight: 1
                }
            }

            Divider { visible: files.hasFiles }

            ListView {
                id: list
                objectName: "fileList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: files.listHeight
                Layout.minimumHeight: Math.min(files.listHeight, 32)
                Layout.maximumHeight: files.listHeight
                visible: files.hasFiles && !files.noMatches
                clip: true
                model: files
                boundsBehavior: Flickable.StopAtBounds
                Accessible.role: Accessible.List
                Accessible.name: files.listName
                // Shown whenever there is more than fits; decided by the row count, which changes at
                // once, where heights settle a moment apart (the list's own height only matters
                // when a short window squeezes it below its usual height).
                ScrollBar.vertical: ListScrollBar {
                    objectName: "fileListScrollBar"
                    policy: list.count * 32 > Math.min(files.listHeight, list.height) ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }

                // Each list row becomes a folder or a file row; only the rows in sight exist.
                delegate: Item {
                    id: entry
                    required property var model
                    required property bool isFolder
                    width: ListView.view.width
                    height: 32

                    Loader {
                        anchors.fill: parent
                        sourceComponent: entry.isFolder ? folderRow : fileRow
                    }
                    Component {
                        id: folderRow
                        FolderRow {
                            row: entry.model
                            onDiscloseRequested: files.disclose(row.path)
                            onToggleRequested: files.toggleFolder(row.path)
                        }
                    }
                    Component {
                        id: fileRow
                        FileRow {
                            row: entry.model
                            skippedText: files.skippedText
                            revealHelp: files.revealHelp
                            current: view.details !== null && view.details.selectedFile === row.fileIndex
                            onCurrentToggled: {
                                if (view.details)
                                    view.details.selectFile(current ? -1 : row.fileIndex, row.path)
                            }
                            onSelectedEdited: (checked) => files.setFile(row.fileIndex, checked)
                            onRevealRequested: view.store.revealFile(files.transferID, row.fileIndex)
                        }
                    }
                }
            }

            Label {
                objectName: "noMatchingFiles"
                Layout.fillWidth: true
                Layout.minimumHeight: 52
                visible: files.noMatches
                text: files.noMatchesText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: pane.baseFont
                color: Theme.secondary
            }

            Divider { visible: files.hasFiles }

            RowLayout {
                objectName: "filesFooter"
                Layout.fillWidth: true
                Layout.preferredHeight: 37
                Layout.leftMargin: 18
                Layout.rightMargin: 18
                visible: files.hasFiles
                enabled: files.footerEnabled
                spacing: 10

                FooterButton {
                    objectName: "selectAllButton"
                    visible: files.selectionButtonsShown
                    enabled: files.selectAllEnabled
                    text: files.selectAllText
                    onClicked: files.selectAll()
                }
                FooterButton {
                    objectName: "clearAllButton"
                    visible: files.selectionButtonsShown
                    enabled: files.clearAllEnabled
                    text: files.clearAllText
                    onClicked: files.clearAll()
                }
                Label {
                    objectName: "selectionCount"
                    text: files.countText
                    maximumLineCount: 1
                    font.pixelSize: pane.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                }
                DestinationSpace {
                    id: footerSpace
                    folder: files.savePath
                    needed: files.selectedBytesToFetch
                }
                Label {
                    objectName: "selectionSpace"
                    Layout.fillWidth: true
                    text: footerSpace.lineText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: pane.baseFont
                    font.family: Theme.numericFamily
                    color: footerSpace.fits ? Theme.secondary : Theme.red
                }
                FooterButton {
                    objectName: "revertButton"
                    visible: files.hasDraft
                    text: files.revertText
                    onClicked: files.discardDraft()
                }
                FooterButton {
                    objectName: "applyButton"
                    visible: files.hasDraft
                    enabled: files.applyEnabled
                    text: files.applyText
                    ToolTip.text: files.applyHelp
                    ToolTip.visible: hovered
                    ToolTip.delay: 700
                    onClicked: files.apply()
                }
                ProminentButton {
                    objectName: "downloadSelectedButton"
                    visible: files.downloadSelectedShown
                    enabled: files.downloadSelectedEnabled
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    topPadding: 4
                    bottomPadding: 4
                    leftPadding: 12
                    rightPadding: 12
                    text: files.downloadSelectedText
                    onClicked: files.downloadSelected()
                }
            }
        }
    }

    component Divider: Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: Qt.alpha(Theme.primary, 0.1)
    }

    // The footer's small push buttons.
    component FooterButton: Button {
        font.pixelSize: Math.round(11 * Theme.fontScale)
        topPadding: 4
        bottomPadding: 4
        leftPadding: 10
        rightPadding: 10
    }
}
