import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The menus: titles and enabled states that follow the store, and their shortcuts.
KelvorTestCase {
    id: test
    name: "AppMenuBar"
    width: 790
    height: 550

    Component {
        id: viewComponent
        Item {
            id: shell
            required property QtObject store
            property int preferencesShown: 0
            property int quits: 0
            property int closes: 0
            property int creates: 0
            property int abouts: 0
            readonly property alias bar: bar
            readonly property alias content: content
            anchors.fill: parent

            Action { id: quit; text: "Quit"; shortcut: "Ctrl+Q"; onTriggered: shell.quits += 1 }
            Action { id: close; text: "Close Window"; shortcut: "Ctrl+W"; onTriggered: shell.closes += 1 }
            AppMenuBar {
                id: bar
                width: parent.width
                store: shell.store
                content: content
                quitAction: quit
                closeAction: close
                onPreferencesRequested: shell.preferencesShown += 1
                onCreateTorrentRequested: shell.creates += 1
                onAboutRequested: shell.abouts += 1
            }
            ContentView {
                id: content
                anchors.fill: parent
                anchors.topMargin: bar.height
                store: shell.store
            }
        }
    }

    function makeShell(letters, ready, selected) {
        const store = Fixtures.store()
        if (letters.length > 0)
            verify(store.testApplyFixture("transfers", letters))
        else
            store.testClearTransfers()
        store.testSetReady(ready, false, ready ? "Connected" : "Starting Kelvor…")
        if (selected.length > 0)
            store.selectedID = selected.repeat(40)
        const shell = createTemporaryObject(viewComponent, test, { store: store })
        waitForRendering(shell)
        store.testClearCalls()
        return shell
    }

    function titles(menus) {
        const found = []
        for (let i = 0; i < menus.length; ++i)
            found.push(menus[i].title)
        return found
    }

    function items(menu) {
        const found = []
        for (let i = 0; i < menu.count; ++i)
            found.push(menu.itemAt(i))
        return found
    }

    function test_menus() {
        const shell = makeShell("ad", true, "a")
        compare(titles(shell.bar.menus).join("|"), "&File|&Edit|&View|&Transfer|&Help")
        compare(items(shell.bar.menus[0]).map(item => item.text).join("|"),
                ["Add Transfer…", "Open Torrent File…", "Create Torrent…", "Import From Another Client…", "Feeds…", "",
                 "Close Window", "Quit"].join("|"))
        compare(items(shell.bar.menus[1]).map(item => item.text).join("|"), ["Remove Transfer…", "Select All", "", "Preferences…"].join("|"))
        compare(items(shell.bar.menus[2]).map(item => item.text).join("|"), ["Show Sidebar", "", "Sort By", "", "Categories…"].join("|"))
        compare(items(shell.bar.menus[3]).map(item => item.text).join("|"),
                ["Pause Transfer", "Pause All Transfers", "", "Show in File Manager", "Verify Downloaded Files",
                 "Move Data…"].join("|"))
        compare(items(shell.bar.menus[4]).map(item => item.text).join("|"), "About Kelvor")
        // "Add Transfer…" has its own action: unlike the toolbar's Add it is never disabled.
        compare(shell.bar.menus[0].itemAt(0).action, shell.content.addMenuAction)
        // The toolbar's button and the menu item are one action.
        compare(shell.bar.menus[3].itemAt(1).action, shell.content.pauseAllAction)
    }

    function test_createTorrentAsksTheWindowForItsSheet() {
        const shell = makeShell("", false, "")
        const create = shell.bar.menus[0].itemAt(2)
        compare(create.objectName, "createMenuItem")
        // Making a torrent needs no engine: the item is there before the store is ready.
        verify(create.enabled)
        compare(find(create, "shortcutText").text, "Ctrl+Shift+N")
        create.action.trigger()
        compare(shell.creates, 1)
        keyClick(Qt.Key_N, Qt.ControlModifier | Qt.ShiftModifier)
        compare(shell.creates, 2)
        compare(shell.store.testCalls, [])
    }

    function test_feedsAsksForTheFeedsWindow() {
        const shell = makeShell("", false, "")
        const feeds = shell.bar.menus[0].itemAt(4)
        compare(feeds.objectName, "feedsMenuItem")
        compare(find(feeds, "shortcutText").text, "Ctrl+Shift+F")
        feedsSpy.target = shell.bar
        feeds.action.trigger()
        keyClick(Qt.Key_F, Qt.ControlModifier | Qt.ShiftModifier)
        compare(feedsSpy.count, 2)
        compare(shell.store.testCalls, [])
    }

    SignalSpy {
        id: feedsSpy
        signalName: "feedsRequested"
    }

    function test_transferMenuFollowsTheStore_data() {
        return [
            { tag: "nothing selected", letters: "ad", ready: true, selected: "",
              pause: "Resume Transfer", pauseOn: false, all: "Pause All Transfers", allOn: true,
              revealOn: false, verifyOn: false, removeOn: false },
            { tag: "a running transfer", letters: "ad", ready: true, selected: "a",
              pause: "Pause Transfer", pauseOn: true, all: "Pause All Transfers", allOn: true,
              revealOn: true, verifyOn: true, removeOn: true },
            { tag: "a paused transfer", letters: "ad", ready: true, selected: "d",
              pause: "Resume Transfer", pauseOn: true, all: "Pause All Transfers", allOn: true,
              revealOn: true, verifyOn: true, removeOn: true },
            { tag: "only paused transfers", letters: "d", ready: true, selected: "",
              pause: "Resume Transfer", pauseOn: false, all: "Resume All Transfers", allOn: true,
              revealOn: false, verifyOn: false, removeOn: false },
            { tag: "no transfers", letters: "", ready: true, selected: "",
              pause: "Resume Transfer", pauseOn: false, all: "Resume All Transfers", allOn: false,
              revealOn: false, verifyOn: false, removeOn: false },
            { tag: "before ready", letters: "ad", ready: false, selected: "a",
              pause: "Pause Transfer", pauseOn: false, all: "Pause All Transfers", allOn: false,
              revealOn: true, verifyOn: false, removeOn: false },
        ]
    }
    function test_transferMenuFollowsTheStore(data) {
        const shell = makeShell(data.letters, data.ready, data.selected)
        const transfer = shell.bar.menus[3]
        compare(transfer.itemAt(0).text, data.pause)
        compare(transfer.itemAt(0).enabled, data.pauseOn)
        compare(transfer.itemAt(1).text, data.all)
        compare(transfer.itemAt(1).enabled, data.allOn)
        compare(transfer.itemAt(3).enabled, data.revealOn)
        compare(transfer.itemAt(4).enabled, data.verifyOn)
        // Moving needs what verifying needs: a selected transfer and a ready engine.
        compare(transfer.itemAt(5).enabled, data.verifyOn)
        compare(shell.bar.menus[1].itemAt(0).enabled, data.removeOn)
    }

    function test_titlesChangeWithTheSelection() {
        const shell = makeShell("ad", true, "a")
        const pause = shell.bar.menus[3].itemAt(0)
        compare(pause.text, "Pause Transfer")
        shell.store.selectedID = "d".repeat(40)
        compare(pause.text, "Resume Transfer")
        shell.store.testSetReady(false, true, "Saving transfers…")
        verify(!pause.enabled)
        verify(shell.bar.menus[3].itemAt(3).enabled)
    }

    function test_shortcuts_data() {
        return [
            { tag: "pause", key: Qt.Key_P, modifiers: Qt.ControlModifier, selected: "a", calls: ["togglePause:" + "a".repeat(40)] },
            { tag: "pause without a selection", key: Qt.Key_P, modifiers: Qt.ControlModifier, selected: "", calls: [] },
            { tag: "pause all", key: Qt.Key_P, modifiers: Qt.ControlModifier | Qt.ShiftModifier, selected: "", calls: ["pauseOrResumeAll"] },
            { tag: "show in file manager", key: Qt.Key_R, modifiers: Qt.ControlModifier, selected: "d", calls: ["reveal:" + "d".repeat(40)] },
            { tag: "open a torrent file", key: Qt.Key_O, modifiers: Qt.ControlModifier, selected: "", calls: ["chooseTorrentFile"] },
        ]
    }
    function test_shortcuts(data) {
        const shell = makeShell("ad", true, data.selected)
        keyClick(data.key, data.modifiers)
        compare(shell.store.testCalls, data.calls)
    }

    function test_shellCommands() {
        const shell = makeShell("ad", true, "a")
        keyClick(Qt.Key_Comma, Qt.ControlModifier)
        compare(shell.preferencesShown, 1)
        keyClick(Qt.Key_Q, Qt.ControlModifier)
        compare(shell.quits, 1)
        keyClick(Qt.Key_W, Qt.ControlModifier)
        compare(shell.closes, 1)
        // Import From Another Client… opens its dialog and asks the store for nothing yet.
        shell.bar.menus[0].itemAt(3).action.trigger()
        const importDialog = findChild(shell.content, "importDialog")
        verify(importDialog)
        tryVerify(() => importDialog.opened)
        compare(shell.store.testCalls, [])
        importDialog.close()
        tryVerify(() => !importDialog.visible)
        // About Kelvor asks the window for its dialog.
        shell.bar.menus[4].itemAt(0).action.trigger()
        compare(shell.abouts, 1)
        compare(shell.store.testCalls, [])
        // Remove Transfer… asks first, as the list's Delete key does.
        shell.bar.menus[1].itemAt(0).action.trigger()
        compare(shell.content.removalCandidate.torrentID, "a".repeat(40))
        compare(shell.store.testCalls, [])
        // Verify Downloaded Files has no key: chosen from the menu.
        shell.bar.menus[3].itemAt(4).action.trigger()
        compare(shell.store.testCalls, ["recheck:" + "a".repeat(40)])
    }
}
