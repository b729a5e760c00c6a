import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The add transfer sheet as the main window's content shows it, against a recording store; its
// open panels are answered through Fixtures.panels.
KelvorTestCase {
    id: test
    name: "AddTransferView"
    width: 790
    height: 550

    readonly property string magnet: "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=Sintel"
    readonly property string downloads: "/home/ada/Downloads"

    Component {
        id: viewComponent
        ContentView {
            id: view
            width: 790
            height: 550
            addSheet: Component {
                AddTransferView { store: view.store }
            }
        }
    }

    function init() {
        Fixtures.clearWarnings()
        const panels = Fixtures.panels
        while (panels.openCount > 0)
            panels.cancel()
        panels.clearRequests()
    }

    // The window with its sheet open; `incoming` is what the window hands to the sheet.
    function openSheet(incoming, options) {
        options = options || {}
        const store = Fixtures.store()
        store.testSetReady(options.ready !== false, false, "Connected")
        if (options.destination !== undefined)
            store.defaultDownloadDirectory = options.destination
        const view = createTemporaryObject(viewComponent, test, { store: store })
        verify(view)
        view.openAddSheet(incoming || "")
        const sheet = sheetOf(view)
        verify(sheet, "no sheet")
        tryCompare(sheet, "opened", true)
        return { store: store, view: view, sheet: sheet, model: sheet.model }
    }

    function sheetOf(view) { return findChild(view, "addSheetSlot").item }
    function part(sheet, name) {
        const found = findChild(sheet.contentItem, name) || findChild(sheet.footer, name)
        verify(found, "no " + name)
        return found
    }
    function primary(sheet) { return part(sheet, "primaryButton") }
    function addCalls(store) { return store.testCalls.filter((call) => call.startsWith("addTransfer:")) }

    function test_magnetTextIsTrimmedOnlyWhenSubmitted_data() {
        return [
            { tag: "white space only", typed: "   ", enabled: false },
            { tag: "padded link", typed: "  " + magnet + "  ", enabled: true, submitted: magnet },
            { tag: "not a link", typed: "hello", enabled: true, submitted: "hello" },
        ]
    }
    function test_magnetTextIsTrimmedOnlyWhenSubmitted(data) {
        const s = openSheet("")
        const field = part(s.sheet, "magnetField")
        compare(field.activeFocus, true)
        for (const character of data.typed)
            keyClick(character)
        compare(field.text, data.typed)
        compare(s.model.magnet, data.typed)   // kept exactly as typed
        compare(primary(s.sheet).enabled, data.enabled)
        mouseClick(primary(s.sheet))
        compare(addCalls(s.store), data.enabled ? ["addTransfer:" + data.submitted + ":" + downloads + ":start:all"] : [])
    }

    function test_handedOverText_data() {
        return [
            { tag: "capital scheme", text: "  MAGNET:?xt=urn:btih:ABC\n", mode: 0, magnet: "MAGNET:?xt=urn:btih:ABC", caption: "Magnet link" },
            { tag: "pasted from a chat", text: "\u200b\t\n\u00a0magnet:?xt=urn:btih:ABC \r\n", mode: 0, magnet: "magnet:?xt=urn:btih:ABC", caption: "Magnet link" },
            { tag: "padded path", text: "\n /tmp/ubuntu.torrent\t", mode: 1, file: "/tmp/ubuntu.torrent", shown: "ubuntu.torrent", caption: "Torrent file" },
            { tag: "file URL", text: "file:///home/ada/My%20Films/sintel.torrent", mode: 1, file: "/home/ada/My Films/sintel.torrent", shown: "sintel.torrent", caption: "Torrent file" },
            { tag: "file URL of no path", text: "file:", mode: 1, file: "", shown: "Choose a .torrent file", caption: "Torrent file" },
            { tag: "path", text: "/tmp/ubuntu.torrent", mode: 1, file: "/tmp/ubuntu.torrent", shown: "ubuntu.torrent", caption: "Torrent file" },
            { tag: "relative text", text: "sintel.torrent", mode: 1, file: "sintel.torrent", shown: "sintel.torrent", caption: "Torrent file" },
        ]
    }
    // Whether the window hands the text over when the sheet opens or while it is open.
    function test_handedOverText(data) {
        for (const whileOpen of [false, true]) {
            const s = openSheet(whileOpen ? "" : data.text)
            if (whileOpen)
                s.view.openAddSheet(data.text)
            const what = data.tag + (whileOpen ? " while open" : " at opening")
            compare(s.model.mode, data.mode, what)
            compare(part(s.sheet, "sourceCaption").text, data.caption, what)
            compare(part(s.sheet, "magnetField").visible, data.mode === 0, what)
            compare(part(s.sheet, "torrentFileRow").visible, data.mode === 1, what)
            if (data.mode === 0) {
                compare(part(s.sheet, "magnetField").text, data.magnet, what)
                compare(part(s.sheet, "magnetField").activeFocus, true, what)
            } else {
                compare(s.model.torrentFile, data.file, what)
                compare(part(s.sheet, "torrentFileRowText").text, data.shown, what)
                compare(primary(s.sheet).enabled, data.file.length > 0, what)
            }
            s.view.destroy()
        }
    }

    function test_switchingKindsKeepsBothContents() {
        const s = openSheet("/tmp/sintel.torrent")
        mouseClick(part(s.sheet, "sourceKind:Magnet link"))
        compare(s.model.mode, 0)
        compare(part(s.sheet, "magnetField").activeFocus, true)
        keyClick(Qt.Key_M)
        compare(s.model.magnet, "m")
        mouseClick(part(s.sheet, "sourceKind:Torrent file"))
        compare(part(s.sheet, "torrentFileRowText").text, "sintel.torrent")
        compare(part(s.sheet, "sourceKind:Torrent file").checked, true)
        compare(part(s.sheet, "sourceKind:Magnet link").checked, false)
        s.view.openAddSheet(magnet)   // a handed-over link leaves the file alone
        mouseClick(part(s.sheet, "sourceKind:Torrent file"))
        compare(s.model.torrentFile, "/tmp/sintel.torrent")
        mouseClick(part(s.sheet, "sourceKind:Magnet link"))
        compare(part(s.sheet, "magnetField").text, magnet)
    }

    function test_sourceHandedOverDuringAnAddWaitsForIt_data() {
        return [{ tag: "add succeeded", success: true }, { tag: "add failed", success: false }]
    }
    function test_sourceHandedOverDuringAnAddWaitsForIt(data) {
        const s = openSheet(magnet)
        mouseClick(primary(s.sheet))
        compare(s.model.adding, true)
        s.view.openAddSheet("/tmp/first.torrent")
        s.view.openAddSheet("/tmp/second.torrent")   // both wait: nothing handed over is dropped
        compare(s.model.mode, 0)
        compare(part(s.sheet, "magnetField").text, magnet)
        compare(part(s.sheet, "positionText").text, "1 of 3")
        s.store.testFinishAdd(1, data.success, "This transfer is already in Kelvor.")
        compare(s.model.adding, false)
        verify(s.sheet.opened, "the sheet stays open")
        compare(s.store.showAddSheet, true)
        if (data.success) {
            compare(s.model.mode, 1)
            compare(s.model.torrentFile, "/tmp/first.torrent")
            compare(part(s.sheet, "positionText").text, "2 of 3")
        } else {
            compare(part(s.sheet, "magnetField").text, magnet)
            compare(part(s.sheet, "positionText").text, "1 of 3")
        }
    }

    // Twenty files opened together in the file manager reach the store one by one before the
    // sheet is up; it shows the first of them and adds all twenty with one folder and start mode.
    function test_severalHandedOverTogetherAreTakenInTurnOrAllAtOnce() {
        const store = Fixtures.store()
        store.testSetReady(true, false, "Connected")
        const view = createTemporaryObject(viewComponent, test, { store: store })
        for (let n = 1; n <= 20; ++n)
            store.testHandOver("/tmp/part " + n + ".torrent")
        const sheet = sheetOf(view)
        verify(sheet, "no sheet")
        tryCompare(sheet, "opened", true)
        compare(part(sheet, "torrentFileRowText").text, "part 1.torrent")
        compare(part(sheet, "positionText").text, "1 of 20")
        compare(part(sheet, "addAllButton").visible, true)
        compare(part(sheet, "addAllButton").text, "Add All 20")

        waitForRendering(view)   // the footer is laid out again once its buttons show
        mouseClick(part(sheet, "skipButton"))
        compare(part(sheet, "torrentFileRowText").text, "part 2.torrent")
        compare(part(sheet, "positionText").text, "2 of 20")
        store.testHandOver("/tmp/late.torrent")   // a hand-over while the sheet is up joins the rest
        compare(part(sheet, "addAllButton").text, "Add All 20")

        const box = part(sheet, "startModeBox")
        box.currentIndex = 2
        box.activated(2)
        mouseClick(part(sheet, "addAllButton"))
        const calls = addCalls(store)
        compare(calls.length, 20)
        compare(calls[0], "addTransfer:/tmp/part 2.torrent:" + downloads + ":paused:all")
        compare(calls[19], "addTransfer:/tmp/late.torrent:" + downloads + ":paused:all")
        compare(sheet.model.adding, true)
        for (let ticket = 1; ticket <= 20; ++ticket)
            store.testFinishAdd(ticket, ticket !== 5, "This transfer is already in Kelvor.")
        compare(sheet.opened, true, "the one that failed stays in sight")
        compare(part(sheet, "torrentFileRowText").text, "part 6.torrent")
        compare(part(sheet, "skipButton").visible, false)
        mouseClick(primary(sheet))
        store.testFinishAdd(21, true)
        tryCompare(findChild(view, "addSheetSlot"), "item", null)
    }

    function test_emptyDefaultFolderWaitsForAChosenOne() {
        const s = openSheet(magnet, { destination: "" })
        compare(primary(s.sheet).enabled, false)
        mouseClick(part(s.sheet, "destinationRowChoose"))
        compare(Fixtures.panels.requests, ["folder|Choose where to save your download|Choose folder|"])
        compare(primary(s.sheet).enabled, false)
        Fixtures.panels.answer("/srv/films")
        compare(s.model.destination, "/srv/films")
        compare(part(s.sheet, "destinationRowText").text, "/srv/films")
        compare(primary(s.sheet).enabled, true)
    }

    function test_chooseFilesNoteAndTitle_data() {
        return [
            { tag: "magnet, start", source: magnet, startMode: 0, note: false, title: "Add transfer", call: "start:all" },
            { tag: "magnet, choose files", source: magnet, startMode: 1, note: true, title: "Choose files…", call: "paused:choose" },
            { tag: "magnet, paused", source: magnet, startMode: 2, note: false, title: "Add transfer", call: "paused:all" },
            { tag: "file, choose files", source: "/tmp/a.torrent", startMode: 1, note: false, title: "Choose files…", call: "paused:choose" },
        ]
    }
    function test_chooseFilesNoteAndTitle(data) {
        const s = openSheet(data.source)
        const box = part(s.sheet, "startModeBox")
        compare(box.model, ["Start immediately", "Choose files first", "Add paused"])
        box.forceActiveFocus()
        for (let i = 0; i < data.startMode; ++i)
            keyClick(Qt.Key_Down)
        compare(box.displayText, box.model[data.startMode])
        compare(s.model.startMode, data.startMode)
        compare(part(s.sheet, "chooseFilesNote").visible, data.note)
        compare(part(s.sheet, "chooseFilesNote").text, "Kelvor will fetch the file list and wait for your selection.")
        compare(primary(s.sheet).text, data.title)
        mouseClick(primary(s.sheet))
        compare(addCalls(s.store), ["addTransfer:" + data.source + ":" + downloads + ":" + data.call])
    }

    function test_pickingAFileClearsAStandingErrorAndPickingAFolderDoesNot() {
        const s = openSheet("/tmp/a.torrent")
        s.store.errorMessage = "The download folder is unavailable or isn’t writable. Choose another folder."
        compare(part(s.sheet, "errorLine").visible, true)
        compare(part(s.sheet, "errorText").text, s.store.errorMessage)

        mouseClick(part(s.sheet, "destinationRowChoose"))
        compare(Fixtures.panels.requests, ["folder|Choose where to save your download|Choose folder|" + downloads])
        Fixtures.panels.answer("/srv/films")
        compare(s.model.destination, "/srv/films")
        verify(s.store.errorMessage.length > 0, "a chosen folder keeps the message")

        mouseClick(part(s.sheet, "torrentFileRowChoose"))
        // It starts beside the file chosen now.
        compare(Fixtures.panels.requests[1], "torrentFile|Choose a torrent file||/tmp/a.torrent")
        Fixtures.panels.cancel()
        compare(s.model.torrentFile, "/tmp/a.torrent")
        verify(s.store.errorMessage.length > 0, "a cancelled panel changes nothing")

        mouseClick(part(s.sheet, "torrentFileRowChoose"))
        Fixtures.panels.answer("/tmp/b.torrent")
        compare(s.model.torrentFile, "/tmp/b.torrent")
        compare(s.store.errorMessage, "")
        compare(part(s.sheet, "errorLine").visible, false)
    }

    function test_failedAddKeepsTheSheetWithTheStoresMessage() {
        const s = openSheet(magnet)
        s.store.errorMessage = "an earlier message"
        mouseClick(primary(s.sheet))
        compare(s.store.errorMessage, "", "a submit clears the message")
        s.store.testFinishAdd(1, false, "This transfer is already in Kelvor.")
        verify(s.sheet.opened)
        compare(part(s.sheet, "errorText").text, "This transfer is already in Kelvor.")
        compare(part(s.sheet, "magnetField").text, magnet)
        compare(primary(s.sheet).enabled, true)
        // The window's alert waits for the sheet.
        compare(findChild(s.view, "errorAlert").opened, false)

        mouseClick(part(s.sheet, "cancelButton"))
        compare(s.store.errorMessage, "")
        compare(s.store.showAddSheet, false)
        tryCompare(findChild(s.view, "addSheetSlot"), "item", null)
        compare(findChild(s.view, "errorAlert").opened, false)
    }

    function test_successfulAddCloses() {
        const s = openSheet(magnet)
        keyClick(Qt.Key_Return)
        s.store.testFinishAdd(1, true)
        compare(s.store.showAddSheet, false)
        tryCompare(findChild(s.view, "addSheetSlot"), "item", null)
    }

    function test_returnSubmitsFromAnywhereInTheSheet_data() {
        return [
            { tag: "magnet field", focus: "magnetField" },
            { tag: "When added box", focus: "startModeBox" },
            { tag: "folder button", focus: "destinationRowChoose" },
            { tag: "Cancel button", focus: "cancelButton" },
        ]
    }
    function test_returnSubmitsFromAnywhereInTheSheet(data) {
        const s = openSheet(magnet)
        part(s.sheet, data.focus).forceActiveFocus()
        keyClick(Qt.Key_Return)
        compare(addCalls(s.store), ["addTransfer:" + magnet + ":" + downloads + ":start:all"])
        compare(Fixtures.panels.requests, [])
        keyClick(Qt.Key_Enter)   // an add in flight takes no second one
        compare(addCalls(s.store).length, 1)
    }

    function test_returnInTheOpenWhenAddedListPicksAnEntry() {
        const s = openSheet(magnet)
        const box = part(s.sheet, "startModeBox")
        box.forceActiveFocus()
        keyClick(Qt.Key_Space)
        tryCompare(box.popup, "opened", true)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryCompare(box.popup, "visible", false)
        compare(s.model.startMode, 1)
        compare(addCalls(s.store), [])
        keyClick(Qt.Key_Return)
        compare(addCalls(s.store), ["addTransfer:" + magnet + ":" + downloads + ":paused:choose"])
    }

    function test_returnDoesNothingUntilTheStoreIsReady() {
        const s = openSheet(magnet, { ready: false })
        compare(primary(s.sheet).enabled, false)
        keyClick(Qt.Key_Return)
        compare(addCalls(s.store), [])
        s.store.testSetReady(true, false, "Connected")
        compare(primary(s.sheet).enabled, true)
    }

    function test_addingDisablesTheControlsWithoutHidingThem() {
        const s = openSheet(magnet)
        compare(part(s.sheet, "addingIndicator").running, false)
        keyClick(Qt.Key_Return)
        for (const name of ["sourceKind", "magnetField", "pasteButton", "destinationRow", "startModeBox", "cancelButton", "primaryButton"]) {
            compare(part(s.sheet, name).enabled, false, name)
            compare(part(s.sheet, name).visible, true, name)
        }
        compare(primary(s.sheet).text, "Adding…")
        compare(part(s.sheet, "addingIndicator").running, true)
        keyClick(Qt.Key_Escape)
        verify(s.sheet.opened, "Escape does not cancel an add in flight")
        compare(s.store.showAddSheet, true)

        mouseClick(part(s.sheet, "sourceKind:Torrent file"))
        compare(s.model.mode, 0)
        s.store.testFinishAdd(1, false, "Choose a folder for this transfer.")
        mouseClick(part(s.sheet, "sourceKind:Torrent file"))
        compare(part(s.sheet, "torrentFileRow").enabled, true)
        compare(part(s.sheet, "torrentFileRowChoose").enabled, true)
    }

    // What is drawn where the views ask for emphasis, read from the drawn items: prominent buttons
    // and the chosen source kind are filled with the accent (also while an add is in flight),
    // alerts keep their title and message off the frame, and the Files toggle has no frame of
    // a drop-down list.
    function isAccentFill(color) {
        return Qt.colorEqual(Qt.rgba(color.r, color.g, color.b, 1), Theme.accentFill)
    }
    function test_emphasis() {
        const s = openSheet(magnet)
        verify(isAccentFill(primary(s.sheet).background.color), "the primary button is filled")
        const chosen = part(s.sheet, "sourceKind:Magnet link")
        const other = part(s.sheet, "sourceKind:Torrent file")
        verify(isAccentFill(chosen.background.color), "the chosen source kind is filled")
        compare(other.background.color.a, 0, "the other source kind is not")
        keyClick(Qt.Key_Return)
        compare(s.model.adding, true)
        verify(isAccentFill(chosen.background.color), "the chosen source kind keeps its fill while adding")
        compare(other.background.color.a, 0)
        s.store.testFinishAdd(1, true, "")
        tryCompare(s.store, "showAddSheet", false)

        // The empty window's one action.
        verify(isAccentFill(findChild(s.view, "emptyAddButton").background.color), "Add transfer is filled")

        // An alert and the removal question: the title 20 px or more from the frame's top and
        // sides, the message as far from the sides.
        s.store.errorMessage = "This transfer is already in Kelvor."
        const alert = findChild(s.view, "errorAlert")
        tryCompare(alert, "opened", true)
        const checkPadding = (dialog, message) => {
            const title = dialog.header
            const titleAt = title.mapToItem(dialog.background, title.leftPadding, title.topPadding)
            verify(titleAt.x >= 20 && titleAt.y >= 16, "title at " + titleAt.x + "," + titleAt.y)
            const messageAt = message.mapToItem(dialog.background, 0, 0)
            verify(messageAt.x >= 20, "message at " + messageAt.x)
            const right = dialog.background.width - (messageAt.x + message.width)
            verify(right >= 20, "message ends " + right + " px from the right")
        }
        checkPadding(alert, findChild(alert.contentItem, "errorAlertMessage"))
        verify(isAccentFill(findChild(alert.footer, "errorAlertOk").background.color), "OK is filled")
        keyClick(Qt.Key_Return)
        tryCompare(alert, "opened", false)
        compare(s.store.errorMessage, "")

        s.store.testApplyFixture("transfers", "b")
        s.store.selectedID = "b".repeat(40)
        s.view.askRemoval("b".repeat(40), "Field Recordings")
        const removal = findChild(s.view, "removalDialog")
        tryCompare(removal, "opened", true)
        checkPadding(removal, findChild(removal.contentItem, "removalMessage"))
        keyClick(Qt.Key_Escape)
        tryCompare(removal, "opened", false)

        const files = findChild(s.view, "filesButton")
        compare(files.background.color.a, 0, "no ground while the files are hidden")
        compare(files.background.border.width, 0, "no frame")
        mouseClick(files)
        verify(files.background.color.a > 0, "a ground while they are shown")
    }

    // In the lowest main window the sheet stays inside it: its content scrolls, its buttons stay.
    function test_ctrlOOpensThePanelWhileTheSheetIsUp() {
        const opened = openSheet("")
        keyClick(Qt.Key_O, Qt.ControlModifier)
        verify(opened.store.testCalls.indexOf("chooseTorrentFile") >= 0, opened.store.testCalls.join(", "))
    }

    function test_fitsALowWindow() {
        const s = openSheet(magnet)
        s.store.errorMessage = "This transfer is already in Kelvor."
        s.model.startMode = 1
        const window = s.view.Window.window
        const height = window.height
        window.height = 420
        tryVerify(() => s.sheet.height <= 420 - 16, 2000, "sheet " + s.sheet.height + " high")
        const button = primary(s.sheet)
        const bottom = button.mapToItem(null, 0, button.height).y
        verify(bottom <= 420, "the primary button ends at " + bottom)
        window.height = 700
        tryVerify(() => s.sheet.height === s.sheet.implicitHeight && s.sheet.height > 420 - 16, 2000,
                  "sheet " + s.sheet.height + " of " + s.sheet.implicitHeight + " high")
        window.height = height
    }

    function test_escapeCancels() {
        const s = openSheet(magnet)
        s.store.errorMessage = "Choose a folder for this transfer."
        keyClick(Qt.Key_Escape)
        compare(s.store.errorMessage, "")
        compare(s.store.showAddSheet, false)
    }

    function test_eachShowingStartsAfresh() {
        const s = openSheet("/tmp/a.torrent")
        part(s.sheet, "startModeBox").forceActiveFocus()
        keyClick(Qt.Key_Down)
        mouseClick(part(s.sheet, "cancelButton"))
        tryCompare(findChild(s.view, "addSheetSlot"), "item", null)
        s.store.defaultDownloadDirectory = "/srv/films"
        s.view.openAddSheet("")
        const again = sheetOf(s.view)
        tryCompare(again, "opened", true)
        compare(again.model.mode, 0)
        compare(again.model.torrentFile, "")
        compare(again.model.startMode, 0)
        compare(again.model.destination, "/srv/films")
        compare(part(again, "magnetField").activeFocus, true)
    }
}
