import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The sheet in which the user adds one transfer: a magnet link or a torrent file, the folder to
// save into and what happens once it is added. The window makes it afresh each time the store asks
// for it and drops it when it closes; the rules live in AddSheetModel, the add in the store.
Dialog {
    id: sheet

    required property TransferStore store
    readonly property alias model: sheetModel
    // The store's answer to the add in flight carries this ticket; 0 while none is in flight.
    property int ticket: 0
    // During "Add All": the tickets still in flight, each with its source, and the sources that failed.
    property var batchTickets: ({})
    property var batchFailures: []
    // AddSheetModel's modes: 0 is a magnet link, 1 a torrent file.
    readonly property bool magnetMode: sheetModel.mode === 0

    function submit() {
        const request = sheetModel.submitRequest()
        if (request.source === undefined)
            return
        sheet.ticket = sheet.store.addTransferInCategory(request.source, request.destination, request.start,
                                                         request.chooseFiles, request.category)
    }

    function submitAll() {
        const requests = sheetModel.submitAllRequests()
        if (requests.length === 0)
            return
        const tickets = {}
        for (const request of requests)
            tickets[sheet.store.addTransferInCategory(request.source, request.destination, request.start,
                                                      request.chooseFiles, request.category)] = request.source
        sheet.batchFailures = []
        sheet.batchTickets = tickets
    }

    function cancel() {
        if (sheetModel.cancel())
            sheet.close()
    }

    function pickTorrentFile() {
        torrentPanel.open(sheetModel.torrentFile)
    }

    function pickDestination() {
        folderPanel.open(sheetModel.destination)
    }

    // Scrolls the sheet's content so that all of `item` (a part of it) is in sight, or as much
    // of its top as fits.
    function scrollIntoSight(item) {
        if (!item)
            return
        if (scroller.contentHeight <= scroller.height) {
            scroller.contentY = 0
            return
        }
        const place = item.mapToItem(body, 0, 0)
        const margin = 8
        const top = place.y - margin
        const bottom = place.y + item.height + margin
        let y = scroller.contentY
        if (bottom > y + scroller.height)
            y = bottom - scroller.height
        if (top < y)
            y = top
        scroller.contentY = Math.max(0, Math.min(y, scroller.contentHeight - scroller.height))
    }

    // Whether the focused item is a part of the scrolled content.
    function inBody(item) {
        for (let at = item; at; at = at.parent) {
            if (at === body)
                return true
        }
        return false
    }

    function focusMagnetField() {
        if (sheet.magnetMode)
            magnetField.forceActiveFocus()
    }

    objectName: "addTransferView"
    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    width: 440 * Math.max(1, Theme.fontScale)
    // In a window lower than the sheet, the sheet keeps inside it and its content scrolls.
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 16 : implicitHeight)
    padding: 26
    // 20 between the content and the footer's divider, as between the sheet's sections.
    bottomPadding: 20
    // Escape is the Cancel key, which does nothing while an add is in flight.
    closePolicy: Popup.NoAutoClose

    // The window's Ctrl+Q stops at a modal sheet; the sheet hands it on, so Quit works here too.
    Shortcut {
        sequence: "Ctrl+Q"
        enabled: sheet.opened
        onActivated: {
            const window = sheet.contentItem.Window.window
            if (window && window.quitAction)
                window.quitAction.trigger()
        }
    }

    // File ▸ Open Torrent File… is out of reach behind the modal sheet, but its key still works
    // here: the chosen file reaches the open sheet as a handed-over source.
    Shortcut {
        sequence: "Ctrl+O"
        enabled: sheet.opened
        onActivated: sheet.store.chooseTorrentFile()
    }

    AddSheetModel {
        id: sheetModel
        isReady: sheet.store.isReady
        onErrorClearRequested: sheet.store.errorMessage = ""
        onMagnetFocusRequested: if (sheet.opened) sheet.focusMagnetField()
    }

    FilePanel {
        id: torrentPanel
        kind: FilePanel.TorrentFile
        title: qsTr("Choose a torrent file")
        onChosen: (path) => sheetModel.torrentFilePicked(path)
    }

    FilePanel {
        id: folderPanel
        kind: FilePanel.Folder
        title: qsTr("Choose where to save your download")
        prompt: qsTr("Choose folder")
        onChosen: (path) => sheetModel.destinationPicked(path)
    }

    // A control the keyboard moves to comes into sight, and so does an error as it appears (it
    // sits at the end of the content: in a short window it would be out of sight, and the primary
    // button would seem to do nothing).
    Connections {
        target: body.Window.window
        function onActiveFocusItemChanged() {
            const focused = body.Window.window ? body.Window.window.activeFocusItem : null
            if (focused && sheet.focusFollowed && sheet.inBody(focused)) {
                sheet.revealError = false
                sheet.scrollIntoSight(focused)
            }
        }
    }
    // From the message's arrival until the user moves on, the error line stays in sight while the
    // content settles around it (the message wraps, the sheet's height changes).
    property bool revealError: false
    // Set once the sheet has put the focus where it starts: later moves are the user's.
    property bool focusFollowed: false
    function showError() {
        if (!revealError)
            return
        scrollToError()
        // Once more when the bindings and layouts that the change set off have settled.
        Qt.callLater(sheet.scrollToError)
    }
    function scrollToError() {
        if (revealError && errorLine.visible && errorLine.height > 0)
            scrollIntoSight(errorLine)
    }

    Connections {
        target: sheet.store
        function onErrorMessageChanged() {
            sheet.revealError = sheet.store.errorMessage.length > 0
            sheet.showError()
        }
        function onIncomingSourceChanged() { sheetModel.receiveIncomingSource(sheet.store.incomingSource) }
        function onAddFinished(ticket, success) {
            if (sheet.batchTickets[ticket] !== undefined) {
                if (!success)
                    sheet.batchFailures.push(sheet.batchTickets[ticket])
                delete sheet.batchTickets[ticket]
                if (Object.keys(sheet.batchTickets).length === 0 && sheetModel.finishAddAll(sheet.batchFailures))
                    sheet.close()
                return
            }
            if (ticket !== sheet.ticket)
                return
            sheet.ticket = 0
            if (sheetModel.finishAdd(success))
                sheet.close()
        }
    }

    Component.onCompleted: {
        sheetModel.show(store.defaultDownloadDirectory, store.incomingSources)
        revealError = store.errorMessage.length > 0
        open()
    }
    onOpened: {
        focusMagnetField()
        focusFollowed = true
        showError()
    }
    onClosed: store.showAddSheet = false

    component Caption: Label {
        font.pixelSize: Math.round(12 * Theme.fontScale)
        font.weight: Font.Medium
        color: Theme.primary
    }

    // A row on a faint rounded ground: a symbol, a text cut in the middle and a "Choose…" button.
    component ChoiceRow: Rectangle {
        id: choiceRow
        property alias symbol: rowSymbol.name
        property alias text: rowText.text
        property alias textColor: rowText.color
        property alias spacing: rowLayout.spacing
        signal chooseRequested()

        implicitHeight: rowLayout.implicitHeight + 20
        radius: 7
        color: Qt.alpha(Theme.primary, 0.035)

        RowLayout {
            id: rowLayout
            anchors.fill: parent
            anchors.margins: 10
            Symbol {
                id: rowSymbol
                color: Theme.secondary
                opacity: choiceRow.enabled ? 1 : 0.5
            }
            NameLabel {
                id: rowText
                objectName: choiceRow.objectName + "Text"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.rightMargin: 4
                opacity: choiceRow.enabled ? 1 : 0.6
                font.pixelSize: Math.round(12 * Theme.fontScale)
            }
            Button {
                id: rowButton
                objectName: choiceRow.objectName + "Choose"
                text: qsTr("Choose…")
                font.pixelSize: Math.round(12 * Theme.fontScale)
                topPadding: 3
                bottomPadding: 3
                onClicked: choiceRow.chooseRequested()
            }
        }
    }

    Flickable {
        id: scroller
        // Reaching into the sheet's right margin, where the scroll bar then sits off the content.
        width: sheet.availableWidth + 16
        height: sheet.contentItem.height
        implicitWidth: body.implicitWidth
        implicitHeight: body.implicitHeight
        contentWidth: body.width
        contentHeight: body.implicitHeight
        onHeightChanged: sheet.showError()
        onContentHeightChanged: sheet.showError()
        clip: interactive
        interactive: contentHeight > height + 1
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ListScrollBar {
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
            Accessible.name: qsTr("Add transfer")

            // Return is the default key wherever the focus is in the sheet (a field, the "When added"
            // choice, a button); submit() does nothing unless the sheet can submit.
            Keys.onReturnPressed: sheet.submit()
            Keys.onEnterPressed: sheet.submit()
            Keys.onEscapePressed: sheet.cancel()

            ColumnLayout {
                id: column
                width: parent.width
                spacing: 20

                RowLayout {
                    spacing: 13
                    Rectangle {
                        Layout.preferredWidth: 45
                        Layout.preferredHeight: 45
                        radius: 12
                        color: Qt.alpha(Theme.accent, 0.08)
                        Symbol {
                            anchors.centerIn: parent
                            name: "arrow.down.to.line"
                            size: 24
                            color: Theme.accent
                        }
                    }
                    ColumnLayout {
                        spacing: 4
                        RowLayout {
                            spacing: 10
                            Label {
                                text: qsTr("Add transfer")
                                font.pixelSize: Math.round(18 * Theme.fontScale)
                                font.weight: Font.DemiBold
                                color: Theme.primary
                            }
                            // Which of the sources handed over together is shown.
                            Label {
                                objectName: "positionText"
                                visible: text.length > 0
                                text: sheetModel.positionText
                                font.pixelSize: Math.round(12 * Theme.fontScale)
                                font.weight: Font.Medium
                                color: Theme.secondary
                            }
                        }
                        Label {
                            text: qsTr("A new arrival for your library.")
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            color: Theme.secondary
                        }
                    }
                }

                // Two segments on one ground; the chosen one is filled with the accent, also while
                // an add is in flight and the choice cannot change. The segments only show the
                // model's mode (a handed-over torrent file switches it too), so they are not
                // checkable by themselves.
                Rectangle {
                    id: sourceKind
                    objectName: "sourceKind"
                    enabled: !sheetModel.adding
                    implicitWidth: segments.implicitWidth + 4
                    implicitHeight: segments.implicitHeight + 4
                    radius: 7
                    color: Qt.alpha(Theme.primary, 0.05)
                    border.width: 1
                    border.color: Qt.alpha(Theme.primary, 0.14)
                    Accessible.role: Accessible.Grouping
                    Accessible.name: qsTr("Transfer source")

                    Row {
                        id: segments
                        x: 2
                        y: 2
                        spacing: 2

                        Repeater {
                            model: [qsTr("Magnet link"), qsTr("Torrent file")]
                            delegate: AbstractButton {
                                id: segment
                                required property string modelData
                                required property int index
                                objectName: "sourceKind:" + ["Magnet link", "Torrent file"][index]   // English whatever the language
                                text: modelData
                                checked: sheetModel.mode === index
                                focusPolicy: Qt.TabFocus
                                leftPadding: 14
                                rightPadding: 14
                                topPadding: 5
                                bottomPadding: 5
                                font.pixelSize: Math.round(12 * Theme.fontScale)
                                Accessible.role: Accessible.Button
                                Accessible.name: modelData
                                Accessible.checkable: true
                                Accessible.checked: checked
                                contentItem: Label {
                                    text: segment.text
                                    font.pixelSize: segment.font.pixelSize
                                    font.weight: segment.checked ? Font.Medium : Font.Normal
                                    horizontalAlignment: Text.AlignHCenter
                                    color: segment.checked ? Theme.onAccent : segment.enabled ? Theme.primary : Theme.disabled
                                }
                                background: Rectangle {
                                    radius: 5
                                    color: segment.checked ? (segment.enabled ? Theme.accentFill : Qt.alpha(Theme.accentFill, 0.7))
                                         : Qt.alpha(Theme.primary, segment.pressed ? 0.12 : segment.hovered ? 0.06 : 0)
                                    border.width: segment.visualFocus ? 2 : 0
                                    border.color: segment.checked ? Theme.onAccent : Theme.accent
                                }
                                onClicked: {
                                    sheetModel.mode = index
                                    sheet.focusMagnetField()
                                }
                            }
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumHeight: 69
                    Layout.alignment: Qt.AlignTop
                    spacing: 8

                    Caption {
                        objectName: "sourceCaption"
                        text: sheetModel.sourceCaption
                    }

                    TextField {
                        id: magnetField
                        objectName: "magnetField"
                        Layout.fillWidth: true
                        visible: sheet.magnetMode
                        enabled: !sheetModel.adding
                        text: sheetModel.magnet
                        placeholderText: "magnet:?xt=urn:btih:…"
                        placeholderTextColor: Theme.secondary
                        font.pixelSize: Math.round(12 * Theme.fontScale)
                        selectByMouse: true
                        Accessible.name: qsTr("Magnet link")
                        onTextEdited: sheetModel.magnet = text
                    }

                    AbstractButton {
                        id: pasteButton
                        objectName: "pasteButton"
                        visible: sheet.magnetMode
                        enabled: !sheetModel.adding
                        text: qsTr("Paste from clipboard")
                        Accessible.role: Accessible.Link
                        Accessible.name: text
                        contentItem: Label {
                            text: pasteButton.text
                            font.pixelSize: Math.round(11 * Theme.fontScale)
                            font.underline: pasteButton.hovered && pasteButton.enabled
                            color: pasteButton.enabled ? Theme.accentText : Theme.disabled
                        }
                        onClicked: sheetModel.pasteMagnet(ClipboardReader.text())
                    }

                    ChoiceRow {
                        objectName: "torrentFileRow"
                        Layout.fillWidth: true
                        visible: !sheet.magnetMode
                        enabled: !sheetModel.adding
                        spacing: 10
                        symbol: "doc"
                        text: sheetModel.torrentFileText
                        textColor: sheetModel.hasTorrentFile ? Theme.primary : Theme.secondary
                        onChooseRequested: sheet.pickTorrentFile()
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    RowLayout {
                        objectName: "categoryRow"
                        Layout.fillWidth: true
                        visible: categoryChoice.count > 1
                        spacing: 8
                        Label {
                            text: qsTr("Category")
                            color: Theme.primary
                        }
                        ComboBox {
                            id: categoryChoice
                            objectName: "categoryChoice"
                            Layout.fillWidth: true
                            enabled: !sheetModel.adding
                            // "None" first, then the library's categories by name.
                            model: [qsTr("None")].concat(Object.keys(sheet.store.categories).sort())
                            currentIndex: Math.max(0, model.indexOf(sheetModel.category))
                            Accessible.name: qsTr("Category")
                            onActivated: (index) => {
                                const name = index === 0 ? "" : model[index]
                                sheetModel.chooseCategory(name, name.length > 0 ? (sheet.store.categories[name] || "") : "")
                            }
                        }
                    }

                    Caption { text: qsTr("Save to") }

                    ChoiceRow {
                        objectName: "destinationRow"
                        Layout.fillWidth: true
                        enabled: !sheetModel.adding
                        spacing: 9
                        symbol: "folder"
                        text: sheetModel.destinationText
                        textColor: Theme.primary
                        onChooseRequested: sheet.pickDestination()
                    }

                    DestinationSpace {
                        id: destinationSpace
                        folder: sheetModel.destination
                        torrentFile: sheet.magnetMode ? "" : sheetModel.torrentFile
                    }
                    Label {
                        objectName: "destinationSpace"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: destinationSpace.text
                        font.pixelSize: Math.round(11 * Theme.fontScale)
                        color: Theme.secondary
                    }
                    Label {
                        objectName: "destinationSpaceWarning"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: destinationSpace.warning
                        wrapMode: Text.Wrap
                        font.pixelSize: Math.round(11 * Theme.fontScale)
                        color: Theme.red
                    }

                    RowLayout {
                        Layout.topMargin: 5
                        spacing: 8
                        Label {
                            text: qsTr("When added")
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            color: Theme.primary
                            opacity: startModeBox.enabled ? 1 : 0.5
                        }
                        ComboBox {
                            id: startModeBox
                            objectName: "startModeBox"
                            enabled: !sheetModel.adding
                            model: sheetModel.startModeTexts
                            currentIndex: sheetModel.startMode
                            font.pixelSize: Math.round(12 * Theme.fontScale)
                            implicitContentWidthPolicy: ComboBox.WidestText
                            Accessible.name: qsTr("When added")
                            onActivated: (index) => sheetModel.startMode = index
                            // A closed combo box takes Return for itself and does nothing with it; here
                            // it stays the sheet's default key. With the list open it picks the entry.
                            Keys.onReturnPressed: (event) => startModeBox.returnPressed(event)
                            Keys.onEnterPressed: (event) => startModeBox.returnPressed(event)
                            function returnPressed(event) {
                                if (popup.visible)
                                    event.accepted = false
                                else
                                    sheet.submit()
                            }
                        }
                    }

                    Label {
                        objectName: "chooseFilesNote"
                        Layout.fillWidth: true
                        visible: sheetModel.showsNote
                        text: sheetModel.noteText
                        wrapMode: Text.Wrap
                        font.pixelSize: Math.round(10 * Theme.fontScale)
                        color: Theme.secondary
                    }
                }

                RowLayout {
                    id: errorLine
                    objectName: "errorLine"
                    Layout.fillWidth: true
                    visible: sheet.store.errorMessage.length > 0
                    spacing: 5
                    // Laid out only after the message arrives: shown then.
                    onHeightChanged: sheet.showError()
                    onYChanged: sheet.showError()
                    Symbol {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 1
                        name: "exclamationmark.circle"
                        size: Math.round(11 * Theme.fontScale)
                        color: Theme.red
                    }
                    Label {
                        objectName: "errorText"
                        Layout.fillWidth: true
                        text: sheet.store.errorMessage
                        wrapMode: Text.Wrap
                        font.pixelSize: Math.round(11 * Theme.fontScale)
                        color: Theme.red
                    }
                }

            }
        }
    }

    // The divider and the buttons stay in view when the content above them scrolls.
    footer: FocusScope {
        implicitHeight: footerColumn.implicitHeight + sheet.padding
        Keys.onReturnPressed: sheet.submit()
        Keys.onEnterPressed: sheet.submit()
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

                BusyIndicator {
                    objectName: "addingIndicator"
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28
                    // Kept in the layout, so that the footer keeps its height; it shows only while running.
                    running: sheetModel.adding
                }
                // For sources handed over together: on the left, apart from the sheet's own answer.
                Button {
                    objectName: "skipButton"
                    visible: sheetModel.addAllTitle.length > 0
                    text: qsTr("Skip")
                    enabled: !sheetModel.adding
                    onClicked: sheetModel.skip()
                }
                Button {
                    objectName: "addAllButton"
                    visible: sheetModel.addAllTitle.length > 0
                    text: sheetModel.addAllTitle
                    enabled: sheetModel.canSubmit
                    onClicked: sheet.submitAll()
                }
                Item { Layout.fillWidth: true }
                // Laid out in the order the desktop puts dialog buttons in.
                DialogButtonBox {
                    padding: 0
                    spacing: 8
                    background: null
                    Button {
                        objectName: "cancelButton"
                        text: qsTr("Cancel")
                        enabled: !sheetModel.adding
                        DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                        onClicked: sheet.cancel()
                    }
                    ProminentButton {
                        objectName: "primaryButton"
                        text: sheetModel.primaryTitle
                        enabled: sheetModel.canSubmit
                        DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                        onClicked: sheet.submit()
                    }
                }
            }
        }
    }
}
