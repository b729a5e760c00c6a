import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The sheet in which the user makes a torrent of their own file or folder. The window makes it
// afresh each time File ▸ Create Torrent… is chosen; the rules and the hashing live in
// CreateTorrentModel, which also hands the result to the store.
Dialog {
    id: sheet

    required property TransferStore store
    readonly property alias model: sheetModel

    function submit() {
        if (sheetModel.doneText.length > 0)
            sheet.close()
        else
            sheetModel.create()
    }

    function cancel() {
        if (sheetModel.cancel())
            sheet.close()
    }

    // The outcome is written below the form: in a short window it would stay out of sight.
    function bringIntoView(item) {
        const bottom = item.mapToItem(body, 0, item.height).y
        if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.max(0, Math.min(scroller.contentHeight - scroller.height, bottom - scroller.height + 8))
    }

    objectName: "createTorrentView"
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 480 * Math.max(1, Theme.fontScale)
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 16 : implicitHeight)
    padding: 26
    bottomPadding: 20
    // Escape is the Cancel key: while hashing it stops the hashing and keeps the sheet.
    closePolicy: Popup.NoAutoClose

    CreateTorrentModel {
        id: sheetModel
        store: sheet.store
    }

    FilePanel {
        id: filePanel
        kind: FilePanel.AnyFile
        title: qsTr("Choose a file to share")
        prompt: qsTr("Choose file")
        onChosen: (path) => sheetModel.sourcePath = path
    }
    FilePanel {
        id: folderPanel
        kind: FilePanel.Folder
        title: qsTr("Choose a folder to share")
        prompt: qsTr("Choose folder")
        onChosen: (path) => sheetModel.sourcePath = path
    }
    FilePanel {
        id: outputPanel
        kind: FilePanel.SaveTorrent
        title: qsTr("Save the torrent as")
        prompt: qsTr("Save")
        onChosen: (path) => sheetModel.outputPath = path
    }

    Component.onCompleted: open()

    // Asked before a file already at the output path is replaced.
    AlertDialog {
        id: replaceDialog
        objectName: "replaceDialog"
        heading: qsTr("Replace the file?")
        readonly property bool asking: sheetModel.replaceQuestion.length > 0
        onAskingChanged: asking ? open() : close()
        onRejected: sheetModel.keepExisting()
        onOpened: keepButton.forceActiveFocus()

        Label {
            objectName: "replaceMessage"
            width: parent.width
            text: sheetModel.replaceQuestion
            textFormat: Text.PlainText
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }

        footer: DialogButtonBox {
            leftPadding: 24
            rightPadding: 24
            topPadding: 0
            bottomPadding: 20
            spacing: 8
            background: null
            Button {
                id: keepButton
                objectName: "keepExistingButton"
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: sheetModel.keepExisting()
            }
            Button {
                objectName: "replaceButton"
                text: qsTr("Replace")
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: sheetModel.replaceExisting()
            }
        }
    }

    component Caption: Label {
        font.pixelSize: Math.round(12 * Theme.fontScale)
        font.weight: Font.Medium
        color: Theme.primary
    }

    component Note: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(10 * Theme.fontScale)
        color: Theme.secondary
    }

    // A path on a faint rounded ground with the buttons that choose it.
    component PathRow: Rectangle {
        id: pathRow
        property alias symbol: rowSymbol.name
        property alias text: rowText.text
        property alias textColor: rowText.color
        default property alias buttons: buttonRow.data

        implicitHeight: rowLayout.implicitHeight + 20
        radius: 7
        color: Qt.alpha(Theme.primary, 0.035)

        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.margins: 10
            spacing: 9
            Symbol {
                id: rowSymbol
                color: Theme.secondary
                opacity: pathRow.enabled ? 1 : 0.5
            }
            Label {
                id: rowText
                objectName: pathRow.objectName + "Text"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                elide: Text.ElideMiddle
                maximumLineCount: 1
                opacity: pathRow.enabled ? 1 : 0.6
                font.pixelSize: Math.round(12 * Theme.fontScale)
            }
            Row {
                id: buttonRow
                spacing: 6
            }
        }
    }

    component SmallButton: Button {
        font.pixelSize: Math.round(12 * Theme.fontScale)
        topPadding: 3
        bottomPadding: 3
    }

    component AddressArea: ScrollView {
        id: addressArea
        property alias text: area.text
        property alias placeholderText: area.placeholderText
        property string accessibleName
        property alias area: area
        signal edited(string text)
        Layout.fillWidth: true
        Layout.preferredHeight: Math.round(64 * Theme.fontScale)
        padding: 1
        // A text area in a scroll view draws no frame of its own: this one looks like the fields.
        background: Rectangle {
            color: addressArea.palette.base
            radius: 2
            border.color: area.activeFocus ? Theme.accent : Qt.alpha(Theme.primary, 0.25)
        }
        TextArea {
            id: area
            wrapMode: TextEdit.NoWrap
            // An example, not data: plainly lighter than the addresses typed.
            placeholderTextColor: Theme.placeholder
            font.pixelSize: Math.round(12 * Theme.fontScale)
            selectByMouse: true
            Accessible.name: addressArea.accessibleName
            onTextChanged: addressArea.edited(text)
        }
    }

    Flickable {
        id: scroller
        objectName: "createScroller"
        width: sheet.availableWidth + 16
        height: sheet.contentItem.height
        implicitWidth: body.implicitWidth
        implicitHeight: body.implicitHeight
        contentWidth: body.width
        contentHeight: body.implicitHeight
        clip: interactive
        interactive: contentHeight > height + 1
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            policy: scroller.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        FocusScope {
            id: body
            focus: true
            implicitWidth: column.implicitWidth
            implicitHeight: column.implicitHeight
            width: sheet.availableWidth
            height: implicitHeight
            Accessible.role: Accessible.Dialog
            Accessible.name: qsTr("Create torrent")
            Keys.onEscapePressed: sheet.cancel()

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 16

                RowLayout {
                    spacing: 13
                    Rectangle {
                        Layout.preferredWidth: 45
                        Layout.preferredHeight: 45
                        radius: 12
                        color: Qt.alpha(Theme.accent, 0.08)
                        Symbol {
                            anchors.centerIn: parent
                            name: "arrow.up"
                            size: 24
                            color: Theme.accent
                        }
                    }
                    ColumnLayout {
                        spacing: 4
                        Label {
                            text: qsTr("Create torrent")
                            font.pixelSize: Math.round(18 * Theme.fontScale)
                            font.weight: Font.DemiBold
                            color: Theme.primary
                        }
                        Label {
                            text: qsTr("Share your own files.")
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            color: Theme.secondary
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    enabled: !sheetModel.creating
                    Caption { text: qsTr("Files to share") }
                    PathRow {
                        objectName: "sourceRow"
                        Layout.fillWidth: true
                        symbol: "folder"
                        text: sheetModel.sourceText
                        textColor: sheetModel.sourcePath.length > 0 ? Theme.primary : Theme.secondary
                        SmallButton {
                            objectName: "chooseFileButton"
                            text: qsTr("File…")
                            Accessible.name: qsTr("Choose a file to share")
                            onClicked: filePanel.open(sheetModel.sourcePath)
                        }
                        SmallButton {
                            objectName: "chooseFolderButton"
                            text: qsTr("Folder…")
                            Accessible.name: qsTr("Choose a folder to share")
                            onClicked: folderPanel.open(sheetModel.sourcePath)
                        }
                    }
                    SelectionCheckBox {
                        objectName: "skipHiddenBox"
                        text: qsTr("Leave out hidden and temporary files")
                        checked: sheetModel.skipHidden
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        onToggled: sheetModel.skipHidden = checked
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    enabled: !sheetModel.creating
                    Caption { text: qsTr("Trackers") }
                    AddressArea {
                        objectName: "trackersField"
                        text: sheetModel.trackers
                        placeholderText: qsTr("e.g. %1").arg("udp://tracker.example:6969/announce")
                        accessibleName: qsTr("Trackers")
                        onEdited: (text) => sheetModel.trackers = text
                    }
                    Note { text: qsTr("One address per line. A blank line starts the next tier, tried when every tracker above has failed.") }
                    Caption { text: qsTr("Web seeds") }
                    AddressArea {
                        objectName: "webSeedsField"
                        text: sheetModel.webSeeds
                        placeholderText: qsTr("e.g. %1").arg("https://files.example/share/")
                        accessibleName: qsTr("Web seeds")
                        onEdited: (text) => sheetModel.webSeeds = text
                    }
                    Caption { text: qsTr("Comment") }
                    TextField {
                        objectName: "commentField"
                        Layout.fillWidth: true
                        text: sheetModel.comment
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        selectByMouse: true
                        Accessible.name: qsTr("Comment")
                        onTextEdited: sheetModel.comment = text
                    }
                    Caption { text: qsTr("Source") }
                    TextField {
                        objectName: "trackerSourceField"
                        Layout.fillWidth: true
                        text: sheetModel.trackerSource
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        selectByMouse: true
                        Accessible.name: qsTr("Source")
                        onTextEdited: sheetModel.trackerSource = text
                    }
                    Note { text: qsTr("Some private trackers ask for their name here, which gives the torrent an identity of its own there.") }
                }

                GridLayout {
                    Layout.fillWidth: true
                    enabled: !sheetModel.creating
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8
                    Label {
                        text: qsTr("Piece size")
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        color: Theme.primary
                    }
                    ComboBox {
                        objectName: "pieceSizeBox"
                        model: sheetModel.pieceSizeTexts
                        currentIndex: sheetModel.pieceSizeIndex
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        implicitContentWidthPolicy: ComboBox.WidestText
                        Accessible.name: qsTr("Piece size")
                        onActivated: (index) => sheetModel.pieceSizeIndex = index
                    }
                    Label {
                        text: qsTr("Kind")
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        color: Theme.primary
                    }
                    ComboBox {
                        objectName: "kindBox"
                        model: sheetModel.kindTexts
                        currentIndex: sheetModel.kind
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        implicitContentWidthPolicy: ComboBox.WidestText
                        Accessible.name: qsTr("Kind")
                        onActivated: (index) => sheetModel.kind = index
                    }
                }
                Note {
                    objectName: "pieceSizeNote"
                    text: sheetModel.pieceSizeNote
                }
                SelectionCheckBox {
                    objectName: "privateBox"
                    enabled: !sheetModel.creating
                    text: qsTr("Private: peers only from these trackers")
                    checked: sheetModel.isPrivate
                    font.pixelSize: Math.round(12 * Theme.fontScale)
                    onToggled: sheetModel.isPrivate = checked
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    enabled: !sheetModel.creating
                    Caption { text: qsTr("Save torrent as") }
                    PathRow {
                        objectName: "outputRow"
                        Layout.fillWidth: true
                        symbol: "doc"
                        text: sheetModel.outputText
                        textColor: sheetModel.outputPath.length > 0 ? Theme.primary : Theme.secondary
                        SmallButton {
                            objectName: "chooseOutputButton"
                            text: qsTr("Choose…")
                            Accessible.name: qsTr("Choose where to save the torrent")
                            onClicked: outputPanel.open(sheetModel.outputPath)
                        }
                    }
                    SelectionCheckBox {
                        objectName: "addToLibraryBox"
                        text: qsTr("Add to the library and start seeding")
                        checked: sheetModel.addToLibrary
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        onToggled: sheetModel.addToLibrary = checked
                    }
                }

                ColumnLayout {
                    objectName: "progressArea"
                    Layout.fillWidth: true
                    visible: sheetModel.creating
                    spacing: 4
                    ProgressBar {
                        objectName: "progressBar"
                        Layout.fillWidth: true
                        from: 0
                        to: 1
                        value: sheetModel.progress
                        Accessible.name: qsTr("Hashing progress")
                    }
                    Note {
                        objectName: "progressText"
                        text: sheetModel.progressText
                    }
                }

                Note {
                    objectName: "problemText"
                    visible: sheetModel.sourcePath.length > 0 && sheetModel.problem.length > 0 && !sheetModel.creating
                    text: sheetModel.problem
                }
                Label {
                    id: errorLabel
                    objectName: "errorText"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: sheetModel.errorText
                    onTextChanged: if (sheetModel.errorText.length > 0) Qt.callLater(sheet.bringIntoView, errorLabel)
                    wrapMode: Text.Wrap
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    color: Theme.red
                }
                Label {
                    id: doneLabel
                    objectName: "doneText"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: sheetModel.doneText
                    onTextChanged: if (sheetModel.doneText.length > 0) Qt.callLater(sheet.bringIntoView, doneLabel)
                    wrapMode: Text.Wrap
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    color: Theme.teal
                }
            }
        }
    }

    footer: FocusScope {
        implicitHeight: footerColumn.implicitHeight + sheet.padding
        Keys.onEscapePressed: sheet.cancel()

        ColumnLayout {
            id: footerColumn
            x: sheet.leftPadding
            width: parent.width - sheet.leftPadding - sheet.rightPadding
            spacing: 20

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.alpha(Theme.primary, 0.1)
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                DialogButtonBox {
                    padding: 0
                    spacing: 8
                    background: null
                    Button {
                        objectName: "cancelButton"
                        text: sheetModel.creating ? qsTr("Stop") : qsTr("Cancel")
                        visible: sheetModel.doneText.length === 0
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                        onClicked: sheet.cancel()
                    }
                    Button {
                        objectName: "primaryButton"
                        text: sheetModel.doneText.length > 0 ? qsTr("Done") : sheetModel.primaryTitle
                        highlighted: true
                        enabled: sheetModel.doneText.length > 0 || sheetModel.canCreate
                        DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                        onClicked: sheet.submit()
                    }
                }
            }
        }
    }
}
