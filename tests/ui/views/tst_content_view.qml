import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The main window's content against a recording store fed with the fixture snapshot (ids are one
// letter repeated: a downloading, b downloading at 99.6 %, c seeding, d paused, e metadata,
// f checking, g queued, h error).
KelvorTestCase {
    id: test
    name: "ContentView"
    width: 790
    height: 550

    readonly property string a: "a".repeat(40)
    readonly property string b: "b".repeat(40)
    readonly property string c: "c".repeat(40)
    readonly property string d: "d".repeat(40)

    Component {
        id: viewComponent
        ContentView {
            width: 790
            height: 550
        }
    }

    // Receives the keys the list leaves unhandled.
    Component {
        id: keyCatcherComponent
        FocusScope {
            property var store
            property int spaces: 0
            property alias view: view
            width: 790
            height: 550
            Keys.onSpacePressed: spaces += 1
            ContentView {
                id: view
                anchors.fill: parent
                store: parent.store
                focus: true
            }
        }
    }

    function ready(store, letters) {
        verify(store.testApplyFixture("transfers", letters || ""))
        store.testSetReady(true, false, "Connected")
    }

    function makeView(letters) {
        const store = Fixtures.store()
        if (letters !== null)
            ready(store, letters)
        const view = createTemporaryObject(viewComponent, test, { store: store })
        verify(view)
        waitForRendering(view)
        return view
    }

    function list(view) { return findChild(view, "transferList") }

    function test_filters_data() {
        return [
            { tag: "All transfers", ids: "abcdefgh" },
            { tag: "Downloading", ids: "abefg" },
            { tag: "Seeding", ids: "c" },
            { tag: "Paused", ids: "d" },
        ]
    }
    function test_filters(data) {
        const view = makeView("")
        mouseClick(findChild(view, "filter:" + data.tag))
        compare(view.filter, data.tag)
        compare(view.transfers.ids.map((id) => id[0]).join(""), data.ids)
        compare(list(view).count, data.ids.length)
    }

    function test_search_data() {
        return [
            { tag: "capitals", query: "UBUNTU", ids: "a" },
            { tag: "trailing space", query: "ubuntu ", ids: "" },
            { tag: "inner space", query: "Big Buck", ids: "c" },
            { tag: "not the folder", query: "Downloads", ids: "" },
        ]
    }
    function test_search(data) {
        const view = makeView("")
        keyClick(Qt.Key_F, Qt.ControlModifier)
        const field = findChild(view, "searchField")
        verify(findChild(view, "searchBar").visible)
        tryVerify(() => field.activeFocus)
        for (const ch of data.query)
            keyClick(ch)
        compare(view.query, data.query)
        compare(view.transfers.ids.map((id) => id[0]).join(""), data.ids)
        compare(findChild(view, "emptyPlaceholder").visible, data.ids.length === 0)
        keyClick(Qt.Key_Escape)
        compare(view.query, "")
        verify(!findChild(view, "searchBar").visible)
        verify(list(view).activeFocus)
    }

    // What the filter bar and the search field show, read from the buttons and the field
    // themselves: the view's filter is the one highlighted button; the field holds the view's
    // query, and its clear button shows only with a query.
    function compareShown(view, filter, query) {
        for (const name of ["All transfers", "Downloading", "Seeding", "Paused"]) {
            const button = findChild(view, "filter:" + name)
            compare(button.checked, name === filter, "highlighted: " + name)
            compare(button.Accessible.selected, name === filter, "selected for accessibility: " + name)
        }
        compare(findChild(view, "searchField").text, query, "search field text")
        compare(findChild(view, "clearSearchButton").visible, query.length > 0, "clear button shown")
    }

    function typeSearch(view, text) {
        if (!findChild(view, "searchBar").visible)
            keyClick(Qt.Key_F, Qt.ControlModifier)
        const field = findChild(view, "searchField")
        if (!field.activeFocus) {
            // Clicked once the window is laid out anew (the list may just have replaced a
            // placeholder), as a user sees it.
            // The column beside the sidebar, and the row that holds them both.
            waitForItemPolished(findChild(view, "searchBar").parent.parent)
            waitForItemPolished(findChild(view, "searchBar").parent)
            mouseClick(field)
        }
        tryVerify(() => field.activeFocus, 5000, "the search field has the focus")
        for (const ch of text)
            keyClick(ch)
        // The clear button has just appeared; its place is known once its row is laid out.
        const clear = findChild(view, "clearSearchButton")
        tryVerify(() => clear.visible, 5000, "the clear button shows")
        waitForItemPolished(clear.parent)
        waitForRendering(clear)
    }

    function test_barsShowTheViewsState_data() {
        return [
            { tag: "Show all transfers", reset: (view) => mouseClick(findChild(view, "showAllButton")) },
            { tag: "hand-over to the file selection", reset: (view) => { view.store.filePickerID = test.b } },
            { tag: "Escape", reset: (view) => {
                findChild(view, "searchField").forceActiveFocus()
                keyClick(Qt.Key_Escape)
                mouseClick(findChild(view, "filter:All transfers"))
            } },
            { tag: "Ctrl+F twice", reset: (view) => {
                keyClick(Qt.Key_F, Qt.ControlModifier)
                mouseClick(findChild(view, "filter:All transfers"))
            } },
        ]
    }
    function test_barsShowTheViewsState(data) {
        const view = makeView("")
        mouseClick(findChild(view, "filter:Seeding"))
        typeSearch(view, "zzz")
        compareShown(view, "Seeding", "zzz")
        verify(findChild(view, "emptyPlaceholder").visible)

        data.reset(view)
        compare(view.filter, "All transfers")
        compare(view.query, "")
        compareShown(view, "All transfers", "")
        compare(list(view).count, 8)
        // The search comes back empty, and stays bound to the view.
        typeSearch(view, "big")
        compareShown(view, "All transfers", "big")
        compare(view.transfers.ids.map((id) => id[0]).join(""), "c")
        mouseClick(findChild(view, "clearSearchButton"))
        compareShown(view, "All transfers", "")

        // Choosing the same filter again works again.
        mouseClick(findChild(view, "filter:Seeding"))
        compare(view.filter, "Seeding")
        compareShown(view, "Seeding", "")
        compare(view.transfers.ids.map((id) => id[0]).join(""), "c")
        mouseClick(findChild(view, "filter:Seeding"))
        compareShown(view, "Seeding", "")
    }

    function test_subtitle_data() {
        return [
            { tag: "no transfers", letters: "x", subtitle: "Your transfers, at a glance" },
            { tag: "all", letters: "", subtitle: "3 downloading · 1 seeding" },
            { tag: "paused and error only", letters: "dh", subtitle: "0 downloading · 0 seeding" },
        ]
    }
    function test_subtitle(data) {
        const view = makeView(data.letters)
        compare(findChild(view, "subtitle").text, data.subtitle)
        compare(list(view).Accessible.description, data.subtitle)
    }

    function test_arrows_data() {
        return [
            { tag: "down from nothing", selected: "", key: Qt.Key_Down, expected: "a" },
            { tag: "up from nothing", selected: "", key: Qt.Key_Up, expected: "a" },
            { tag: "down", selected: "a", key: Qt.Key_Down, expected: "b" },
            { tag: "down on the last row", selected: "d", key: Qt.Key_Down, expected: "d" },
            { tag: "up on the first row", selected: "a", key: Qt.Key_Up, expected: "a" },
        ]
    }
    function test_arrows(data) {
        const view = makeView("abcd")
        view.store.selectedID = data.selected.repeat(40)
        list(view).forceActiveFocus()
        keyClick(data.key)
        compare(view.store.selectedID, data.expected.repeat(40))
        compare(list(view).currentIndex, "abcd".indexOf(data.expected))
    }

    function test_noSelectionAtFirstShow() {
        const view = makeView("abcd")
        compare(view.store.selectedID, "")
        verify(!findChild(view, "detailArea").visible)
    }

    function test_spaceWithoutSelectionPassesOn() {
        const store = Fixtures.store()
        ready(store, "abcd")
        const catcher = createTemporaryObject(keyCatcherComponent, test, { store: store })
        waitForRendering(catcher)
        list(catcher.view).forceActiveFocus()
        keyClick(Qt.Key_Space)
        compare(catcher.spaces, 1)
        compare(store.testCalls, [])
        store.selectedID = c
        keyClick(Qt.Key_Space)
        compare(catcher.spaces, 1)
        compare(store.testCalls, ["togglePause:" + c])
    }

    function test_deleteAsksAboutTheSelectedOnly() {
        const view = makeView("abcd")
        list(view).forceActiveFocus()
        keyClick(Qt.Key_Delete)
        compare(view.removalCandidate, null)
        verify(!findChild(view, "removalDialog").visible)
        view.store.selectedID = b
        keyClick(Qt.Key_Delete)
        compare(view.removalCandidate.torrentID, b)
        const dialog = findChild(view, "removalDialog")
        tryVerify(() => dialog.opened)
        compare(findChild(view, "removalMessage").text, test.fieldRecordingsQuestion)
        verify(findChild(view, "removalCancel").activeFocus)
    }

    readonly property string fieldRecordingsQuestion: "“Field Recordings” will be removed from Kelvor. Remove keeps "
        + "its 5 files (200 MB) on disk; Remove and Delete Files moves them to the trash."

    // The question offers to delete the files only where some have data on disk, and says how
    // many and how much; each button asks the store for its own removal.
    function test_removalOffersToDeleteTheFilesOnDisk_data() {
        return [
            { tag: "files on disk, kept", id: b, button: "removalRemove", call: "remove:" + b,
              message: fieldRecordingsQuestion, offersDelete: true },
            { tag: "files on disk, deleted", id: b, button: "removalDelete", call: "removeAndDeleteFiles:" + b,
              message: fieldRecordingsQuestion, offersDelete: true },
            { tag: "nothing on disk yet", id: "e".repeat(40), button: "removalRemove", call: "remove:" + "e".repeat(40),
              message: "“Retrieving torrent information…” will be removed from Kelvor. Your downloaded files will stay on disk.",
              offersDelete: false },
        ]
    }
    function test_removalOffersToDeleteTheFilesOnDisk(data) {
        const view = makeView("abcde")
        view.askRemoval(data.id, view.store.transfer(data.id).name)
        const dialog = findChild(view, "removalDialog")
        tryVerify(() => dialog.opened)
        compare(findChild(view, "removalMessage").text, data.message)
        compare(findChild(view, "removalDelete").visible, data.offersDelete)
        compare(findChild(view, "removalDelete").text, "Remove and Delete Files")
        mouseClick(findChild(view, data.button))
        compare(view.store.testCalls, [data.call])
        tryVerify(() => !dialog.visible)
    }

    function test_removalCandidateOutlivesItsTransfer() {
        const view = makeView("abcd")
        view.askRemoval(b, "Field Recordings")
        const dialog = findChild(view, "removalDialog")
        tryVerify(() => dialog.opened)
        ready(view.store, "acd")   // the transfer vanished meanwhile
        compare(findChild(view, "removalMessage").text, test.fieldRecordingsQuestion)
        mouseClick(findChild(view, "removalRemove"))
        compare(view.store.testCalls, ["remove:" + b])
        tryVerify(() => !dialog.visible)
        compare(view.removalCandidate, null)
    }

    function test_cancelRemovesNothing() {
        const view = makeView("abcd")
        view.askRemoval(b, "Field Recordings")
        const dialog = findChild(view, "removalDialog")
        tryVerify(() => dialog.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !dialog.visible)
        compare(view.removalCandidate, null)
        compare(view.store.testCalls, [])
    }

    function test_removingTheSelectedSelectsTheFirstVisible() {
        const view = makeView("abcd")
        view.store.selectedID = b
        ready(view.store, "acd")
        compare(view.store.selectedID, a)
    }

    function test_filterHidingTheSelectionMovesIt() {
        const view = makeView("abcd")
        view.store.selectedID = a
        mouseClick(findChild(view, "filter:Seeding"))
        compare(view.store.selectedID, c)
        mouseClick(findChild(view, "filter:Paused"))
        compare(view.store.selectedID, d)
        ready(view.store, "ab")
        compare(view.store.selectedID, "")
        verify(!findChild(view, "detailArea").visible)
        verify(findChild(view, "emptyPlaceholder").visible)
        mouseClick(findChild(view, "showAllButton"))
        compare(view.filter, "All transfers")
        compare(view.store.selectedID, a)
    }

    function test_placeholders() {
        const view = makeView(null)
        verify(findChild(view, "startingPlaceholder").visible)
        verify(findChild(view, "startingBusy").visible)
        verify(!findChild(view, "tryAgainButton").visible)
        compare(findChild(view, "startingStatus").text, "Starting Kelvor…")
        view.store.testSetReady(false, false, "Couldn’t start Kelvor")
        compare(findChild(view, "startingStatus").text, "Couldn’t start Kelvor")
        verify(!findChild(view, "startingBusy").visible)
        mouseClick(findChild(view, "tryAgainButton"))
        compare(view.store.testCalls, ["start"])
        view.store.testSetReady(true, false, "Connected")
        verify(findChild(view, "emptyPlaceholder").visible)
        mouseClick(findChild(view, "emptyAddButton"))
        verify(view.store.showAddSheet)
        compare(view.store.incomingSource, "")
    }

    function test_errorAlertWaitsForTheAddSheet() {
        const view = makeView("a")
        const alert = findChild(view, "errorAlert")
        view.store.showAddSheet = true
        view.store.errorMessage = "This transfer is already in Kelvor."
        verify(!alert.visible)
        view.store.showAddSheet = false
        tryVerify(() => alert.opened)
        compare(findChild(view, "errorAlertMessage").text, "This transfer is already in Kelvor.")
        view.store.showAddSheet = true   // e.g. a link handed over by a second launch
        tryVerify(() => !alert.visible)
        compare(view.store.errorMessage, "This transfer is already in Kelvor.")
        view.store.showAddSheet = false
        tryVerify(() => alert.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !alert.visible)
        compare(view.store.errorMessage, "")
    }

    function test_toolbar_data() {
        return [
            { tag: "running", letters: "abcd", symbol: "pause", label: "Pause all transfers", enabled: true },
            { tag: "paused and error", letters: "dh", symbol: "play", label: "Resume all transfers", enabled: true },
            { tag: "empty", letters: "x", symbol: "play", label: "Resume all transfers", enabled: false },
        ]
    }
    function test_toolbar(data) {
        const view = makeView(data.letters)
        const pauseAll = findChild(view, "pauseAllButton")
        compare(pauseAll.symbol, data.symbol)
        compare(pauseAll.Accessible.name, data.label)
        compare(pauseAll.ToolTip.text, data.label)
        compare(pauseAll.enabled, data.enabled)
        const add = findChild(view, "addButton")
        compare(add.Accessible.name, "Add transfer")
        compare(add.ToolTip.text, "Add transfer (Ctrl+N)")
        const details = findChild(view, "detailsButton")
        compare(details.ToolTip.text, "Hide details (Ctrl+I)")
        keyClick(Qt.Key_I, Qt.ControlModifier)
        compare(view.showDetails, false)
        compare(details.Accessible.name, "Show details")
        compare(details.symbol, "rectangle.bottomthird.inset")
        if (data.enabled) {
            mouseClick(pauseAll)
            compare(view.store.testCalls, ["pauseOrResumeAll"])
        }
    }

    function test_addButtonWaitsForTheEngineButCtrlNDoesNot() {
        const view = makeView(null)
        verify(!findChild(view, "addButton").enabled)
        keyClick(Qt.Key_N, Qt.ControlModifier)
        verify(view.store.showAddSheet)
        view.store.showAddSheet = false
        ready(view.store, "a")
        verify(findChild(view, "addButton").enabled)
        keyClick(Qt.Key_N, Qt.ControlModifier)
        verify(view.store.showAddSheet)
        compare(view.store.incomingSource, "")
        // Opening the sheet clears a message the sheet would otherwise show as its own.
        view.store.errorMessage = "old"
        view.openAddSheet("magnet:?xt=urn:btih:abc")
        compare(view.store.errorMessage, "")
        compare(view.store.incomingSource, "magnet:?xt=urn:btih:abc")
    }

    function test_filePickerHandOver() {
        const view = makeView("abcd")
        mouseClick(findChild(view, "filter:Paused"))
        view.setShowSearch(true)
        view.query = "debian"
        view.showDetails = false
        view.store.filePickerID = b
        compare(view.filter, "All transfers")
        compare(view.query, "")
        compare(view.showSearch, false)
        compare(view.showDetails, true)
        compare(view.showFiles, true)
        compare(view.store.selectedID, b)
        compare(view.store.filePickerID, "")
        verify(findChild(view, "detailArea").visible)
    }

    function test_menuKeyOpensTheSelectedRowsMenu() {
        const view = makeView("abcd")
        view.store.selectedID = d
        list(view).forceActiveFocus()
        keyClick(Qt.Key_Menu)
        const menu = findChild(view, "contextMenu")
        tryVerify(() => menu.opened)
        compare(menu.torrentID, d)
        compare(findChild(menu, "menuPause").text, "Resume")
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        list(view).forceActiveFocus()
        keyClick(Qt.Key_F10, Qt.ShiftModifier)
        tryVerify(() => menu.opened)
        mouseClick(findChild(menu, "menuRemove"))
        compare(view.removalCandidate.torrentID, d)
    }

    function test_contextMenuActsOnItsRow() {
        const view = makeView("abcd")
        view.store.selectedID = a
        const rows = list(view)
        const row = rows.itemAtIndex(2)
        mouseClick(row, 100, 20, Qt.RightButton)
        const menu = findChild(view, "contextMenu")
        tryVerify(() => menu.opened)
        compare(findChild(menu, "menuPause").text, "Pause")
        compare(view.store.selectedID, c, "a right click selects the row first")
        mouseClick(findChild(menu, "menuVerify"))
        compare(view.store.testCalls, ["recheck:" + c])
        mouseClick(rows.itemAtIndex(3), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        compare(findChild(menu, "menuPause").text, "Resume")
        mouseClick(findChild(menu, "menuMoveData"))
        compare(view.store.testCalls, ["recheck:" + c, "chooseMoveFolder:" + d])
        mouseClick(rows.itemAtIndex(3), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        mouseClick(findChild(menu, "menuShowFiles"))
        compare(view.store.selectedID, d)
        verify(view.showFiles)
    }

    // A row whose folder holds none of its files offers to download it again, after a question.
    function test_downloadAgainIsOfferedOnlyForATransferHeldForItsFiles() {
        const view = makeView(null)
        const held = {
            id: a, name: "Film", state: "error", totalBytes: 100, completedBytes: 100, progress: 1,
            downloadRate: 0, uploadRate: 0, uploadPeers: 0, peers: 0, seeds: 0, uploadedBytes: 0,
            downloadedBytes: 100, ratio: 0, etaSeconds: -1, savePath: "/media/ada/Disk", addedAt: 1767150000,
            files: [], error: "The download folder is empty. Connect its drive, then resume the transfer.",
            heldForFiles: true, waitingForData: true
        }
        const plain = Object.assign({}, held, { id: b, name: "Other", state: "paused", heldForFiles: undefined,
                                                error: undefined, addedAt: 1767140000 })
        delete plain.heldForFiles
        delete plain.waitingForData
        delete plain.error
        verify(view.store.testApplyDocument(JSON.stringify({ torrents: [held, plain], downloadRate: 0, uploadRate: 0,
                                                             listening: true, dhtNodes: 0, downloadLimit: 0,
                                                             uploadLimit: 0 })))
        view.store.testSetReady(true, false, "")
        const rows = list(view)
        tryVerify(() => rows.count === 2 && rows.itemAtIndex(1) !== null)
        const menu = findChild(view, "contextMenu")
        mouseClick(rows.itemAtIndex(1), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        verify(!findChild(menu, "menuDownloadAgain").enabled)
        verify(!findChild(menu, "menuDataIsThere").enabled)
        menu.close()
        tryVerify(() => !menu.visible)
        mouseClick(rows.itemAtIndex(0), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        verify(findChild(menu, "menuDownloadAgain").enabled)
        verify(findChild(menu, "menuDataIsThere").enabled)
        mouseClick(findChild(menu, "menuDataIsThere"))
        compare(view.store.testCalls, ["chooseDataFolder:" + a])
        view.store.testClearCalls()
        tryVerify(() => !menu.visible)
        mouseClick(rows.itemAtIndex(0), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        mouseClick(findChild(menu, "menuDownloadAgain"))
        const dialog = findChild(view, "downloadAgainDialog")
        tryVerify(() => dialog.opened)
        compare(view.store.testCalls, [])
        mouseClick(findChild(view, "downloadAgainConfirm"))
        compare(view.store.testCalls, ["downloadAgain:" + a])
    }

    function test_contextMenuItemsActOnTheRow_data() {
        return [
            { tag: "copy magnet link", item: "menuCopyMagnet", text: "Copy Magnet Link", call: "copyMagnetLink:" },
            { tag: "open folder", item: "menuOpenFolder", text: "Open Folder", call: "openFolder:" },
            { tag: "announce now", item: "menuAnnounce", text: "Announce Now", call: "announceNow:" },
        ]
    }
    function test_contextMenuItemsActOnTheRow(data) {
        const view = makeView("abcd")
        view.store.selectedID = a
        mouseClick(list(view).itemAtIndex(1), 100, 20, Qt.RightButton)
        const menu = findChild(view, "contextMenu")
        tryVerify(() => menu.opened)
        const item = findChild(menu, data.item)
        compare(item.text, data.text)
        mouseClick(item)
        compare(view.store.testCalls, [data.call + b])
    }

    function test_contextMenuOffersToDeleteTheFiles() {
        const view = makeView("abcd")
        mouseClick(list(view).itemAtIndex(1), 100, 20, Qt.RightButton)
        const menu = findChild(view, "contextMenu")
        tryVerify(() => menu.opened)
        mouseClick(findChild(menu, "menuRemoveAndDelete"))
        const dialog = findChild(view, "removalDialog")
        tryVerify(() => dialog.opened)
        mouseClick(findChild(view, "removalDelete"))
        compare(view.store.testCalls, ["removeAndDeleteFiles:" + b])
    }

    // The goals are exclusive choices: radio marks, and a submenu wide enough for the longest one.
    function test_seedingGoalsAreRadioChoicesInAFittedMenu() {
        const view = makeView("abcd")
        mouseClick(list(view).itemAtIndex(1), 100, 20, Qt.RightButton)
        const goals = findChild(view, "menuSeedingGoal")
        goals.open()
        tryVerify(() => goals.opened)
        for (const name of ["goalDefault", "goalRatio1", "goalNever"]) {
            const item = findChild(goals, name)
            compare(item.indicator.objectName, "radioMark", name)
            verify(goals.width >= item.implicitWidth + goals.leftPadding + goals.rightPadding, name)
        }
        compare(findChild(goals, "goalDefault").indicator.checked, true)
        compare(findChild(goals, "goalNever").indicator.checked, false)
    }

    function test_contextMenuSetsTheRowsSeedingGoal() {
        const view = makeView("abcd")
        const rows = list(view)
        mouseClick(rows.itemAtIndex(1), 100, 20, Qt.RightButton)
        const menu = findChild(view, "contextMenu")
        tryVerify(() => menu.opened)
        const goals = findChild(menu, "menuSeedingGoal")
        goals.open()
        tryVerify(() => goals.opened)
        // The fixture's transfers follow the default.
        verify(findChild(goals, "goalDefault").checked)
        verify(!findChild(goals, "goalRatio2").checked)
        compare(findChild(goals, "goalDefault").text, "As in Preferences (Never stop)")
        mouseClick(findChild(goals, "goalRatio2"))
        compare(view.store.testCalls, ["seedingGoal"])
        tryVerify(() => !menu.visible)
        // The mark follows the transfer, not the last click.
        verify(!findChild(goals, "goalRatio2").checked)
        verify(findChild(goals, "goalDefault").checked)
    }

    function test_contextMenuMovesInTheQueueWhileItIsOn() {
        const view = makeView("abcd")
        const rows = list(view)
        const menu = findChild(view, "contextMenu")
        const queue = findChild(menu, "menuQueue")
        mouseClick(rows.itemAtIndex(1), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        verify(!queue.enabled)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !menu.visible)
        view.store.downloadQueue.enabled = true
        compare(view.store.testCalls, ["queue"])
        mouseClick(rows.itemAtIndex(1), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        verify(queue.enabled)
        queue.open()
        tryVerify(() => queue.opened)
        compare(findChild(queue, "menuMoveUp").text, "Move Up")
        compare(findChild(queue, "menuMoveToBottom").text, "To Bottom")
        mouseClick(findChild(queue, "menuMoveToTop"))
        compare(view.store.testCalls, ["queue", "queue"])
    }
}
