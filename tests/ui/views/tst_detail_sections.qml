import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The shelf's sections below its summary line (files, peers, trackers, pieces, activity), their
// switch, the current file of the file list picked out on the piece bar, and "Download in order"
// in the shelf and the context menu, against a recording store and recording details.
KelvorTestCase {
    id: test
    name: "DetailSections"
    width: 790
    height: 700

    readonly property string a: "a".repeat(40)
    readonly property string b: "b".repeat(40)
    readonly property string c: "c".repeat(40)

    Component {
        id: viewComponent
        ContentView {
            id: content
            width: 790
            height: 700
            fileSelection: Component {
                TorrentFilesView {
                    store: content.store
                    transferID: content.store.selectedID
                    details: content.details
                }
            }
        }
    }

    function makeView(filled, selected) {
        const id = selected === undefined ? a : selected
        const store = Fixtures.store()
        verify(store.testApplyFixture("transfers", "abcd"))
        store.testSetReady(true, false, "Connected")
        store.selectedID = id
        const details = Fixtures.details()
        details.transferID = id
        if (filled)
            details.fillSample()
        const view = createTemporaryObject(viewComponent, test, { store: store, details: details })
        verify(view)
        waitForRendering(view)
        return view
    }

    // Clicks a segment, then waits for the layout to place what it opened.
    function pick(view, section) {
        mouseClick(findChild(view, "section_" + section))
        waitForRendering(view)
    }

    function test_switchingSections_data() {
        return [
            { tag: "peers", child: "peerList" },
            { tag: "trackers", child: "trackerList" },
            { tag: "pieces", child: "pieceBar" },
            { tag: "activity", child: "transferGraph" },
        ]
    }
    function test_switchingSections(data) {
        const view = makeView(true)
        const slot = findChild(view, "detailSectionSlot")
        compare(view.details.section, "")
        verify(!slot.visible)

        pick(view, data.tag)
        compare(view.details.section, data.tag)
        tryVerify(() => slot.item !== null && findChild(slot.item, data.child) !== null)
        verify(slot.visible)
        verify(findChild(view, "section_" + data.tag).checked)
        verify(!view.showFiles)

        // The files take the place of the section, and the section comes back when picked.
        pick(view, "files")
        verify(view.showFiles)
        compare(view.details.section, "files")
        verify(!slot.visible)
        verify(!findChild(view, "section_" + data.tag).checked)
        pick(view, data.tag)
        verify(!view.showFiles)
        compare(view.details.section, data.tag)

        // Picking the shown one again folds it away; a hidden shelf asks for nothing either.
        pick(view, data.tag)
        compare(view.details.section, "")
        verify(!slot.visible)
        pick(view, data.tag)
        view.showDetails = false
        compare(view.details.section, "")
        view.showDetails = true
        compare(view.details.section, data.tag)
        // The summary line's Files button still works as before and lights the Files segment.
        mouseClick(findChild(view, "filesButton"))
        verify(view.showFiles)
        verify(findChild(view, "section_files").checked)
        compare(view.details.section, "files")
    }

    // The section tabs stay where they are whichever section is shown below them.
    function test_theTabsStayPutBetweenSections() {
        const view = makeView(true)
        const tabs = findChild(view, "sectionSwitch")
        const slot = findChild(view, "detailSectionSlot")
        pick(view, "activity")
        tryVerify(() => slot.item !== null && findChild(slot.item, "transferGraph") !== null)
        waitForRendering(view)
        const place = tabs.mapToItem(view, 0, 0).y
        for (const section of ["pieces", "peers", "trackers", "activity"]) {
            pick(view, section)
            tryVerify(() => slot.item !== null)
            waitForRendering(view)
            compare(tabs.mapToItem(view, 0, 0).y, place, section)
        }
    }

    function test_peersAndPiecesShowTheDetails() {
        const view = makeView(true)
        pick(view, "peers")
        const peers = findChild(view, "peerList")
        tryCompare(peers, "count", 3)
        // Fastest first, as the model sorts them.
        compare(findChild(peers.itemAtIndex(0), "peerClient").text, "qBittorrent 4.5.2")
        compare(findChild(peers.itemAtIndex(2), "peerClient").text, "Unknown client")
        compare(findChild(view, "blockedPeers").text, "Peers refused by the IP filter or a ban: 2")
        // A right click offers the ban, which names the peer's address.
        const first = peers.itemAtIndex(0)
        mouseClick(first, 20, first.height / 2, Qt.RightButton)
        const menu = findChild(first, "peerMenu")
        tryVerify(() => menu.opened)
        const ban = findChild(menu.contentItem, "banPeerItem") || menu.itemAt(0)
        compare(ban.text, "Ban This Peer")
        ban.triggered()
        verify(view.details.testCalls.indexOf("banPeer 127.0.0.1:6881") >= 0, view.details.testCalls)
        menu.close()
        pick(view, "pieces")
        tryVerify(() => findChild(view, "piecesCaption") !== null)
        compare(findChild(view, "piecesCaption").text, "1800 pieces")
    }

    // The name label of the file named `name` in the file list, scrolled into sight.
    function fileRowNamed(view, name) {
        const list = findChild(view, "fileList")
        let found = -1
        tryVerify(() => {
            for (let row = 0; row < list.count && found < 0; ++row) {
                const label = findChild(list.itemAtIndex(row), "fileName")
                if (label && label.text === name)
                    found = row
            }
            return found >= 0
        })
        list.positionViewAtIndex(found, ListView.Contain)
        waitForRendering(view)
        return findChild(list.itemAtIndex(found), "fileName")
    }

    function test_piecesPickOutTheCurrentFile() {
        const view = makeView(true, b)
        pick(view, "pieces")
        tryVerify(() => findChild(view, "pieceBar") !== null)
        compare(findChild(view, "piecesCaption").text, "1800 pieces")
        verify(!findChild(view, "pieceBar").emphasised)

        // A click on a file's name in the file list makes it current.
        pick(view, "files")
        const files = findChild(view, "fileSelectionSlot").item.pane.files
        files.disclose("Field Recordings")
        waitForRendering(view)
        const name = fileRowNamed(view, "07 Track.flac")
        mouseClick(name)
        compare(view.details.selectedFile, 6)
        tryVerify(() => findChild(view, "fileList").itemAtIndex(0) !== null)
        const highlighted = []
        const list = findChild(view, "fileList")
        for (let row = 0; row < list.count; ++row) {
            const highlight = findChild(list.itemAtIndex(row), "currentFileHighlight")
            if (highlight && highlight.visible)
                highlighted.push(findChild(list.itemAtIndex(row), "fileName").text)
        }
        compare(highlighted, ["07 Track.flac"])
        // Another file's checkbox only chooses that file: the current one stays.
        const box = findChild(fileRowNamed(view, "03 Track.flac").parent, "fileCheckbox")
        mouseClick(box)
        compare(view.details.selectedFile, 6)

        pick(view, "pieces")
        tryVerify(() => findChild(view, "pieceBar") !== null)
        const bar = findChild(view, "pieceBar")
        compare(bar.emphasisFirst, 900)
        compare(bar.emphasisLast, 1049)
        verify(bar.emphasised)
        compare(findChild(view, "piecesCaption").text, "Pieces 901–1050 of 1800 hold “07 Track.flac”")
        compare(bar.Accessible.description, "Pieces 901–1050 of 1800 hold “07 Track.flac”")

        // Another click on the current file lets it go, and the bar shows the transfer again.
        pick(view, "files")
        findChild(view, "fileSelectionSlot").item.pane.files.disclose("Field Recordings")
        waitForRendering(view)
        mouseClick(fileRowNamed(view, "07 Track.flac"))
        compare(view.details.selectedFile, -1)
        pick(view, "pieces")
        tryVerify(() => findChild(view, "pieceBar") !== null)
        verify(!findChild(view, "pieceBar").emphasised)
        compare(findChild(view, "piecesCaption").text, "1800 pieces")
    }

    function test_trackersEmptyHint() {
        const view = makeView(false)
        pick(view, "trackers")
        tryVerify(() => findChild(view, "trackersHint") !== null)
        const hint = findChild(view, "trackersHint")
        verify(hint.visible)
        compare(hint.text, "No trackers. Add one to find peers beyond DHT.")
        verify(!findChild(view, "trackerList").visible)
        verify(!findChild(view, "announceButton").enabled)
        // A field to add the first one is there all the same.
        verify(findChild(view, "trackerField").visible)

        view.details.fillSample()
        const list = findChild(view, "trackerList")
        tryCompare(list, "count", 4)
        // The list tells its count once laid out.
        tryVerify(() => !hint.visible)
        waitForRendering(view)
        const statuses = []
        for (let row = 0; row < list.count; ++row)
            statuses.push(findChild(list.itemAtIndex(row), "trackerStatus").text)
        compare(statuses, ["Working", "Updating", "Error: tracker is down for maintenance", "Not contacted"])
    }

    function test_addAndRemoveTrackers() {
        const view = makeView(true)
        pick(view, "trackers")
        tryVerify(() => findChild(view, "trackerField") !== null)
        const field = findChild(view, "trackerField")
        const add = findChild(view, "addTrackerButton")
        verify(!add.enabled)
        field.forceActiveFocus()
        field.text = "  http://127.0.0.1:9/announce "
        verify(add.enabled)
        mouseClick(add)
        compare(field.text, "")
        field.forceActiveFocus()
        field.text = "udp://127.0.0.1:9/announce"
        keyClick(Qt.Key_Return)

        const list = findChild(view, "trackerList")
        tryCompare(list, "count", 4)
        const remove = findChild(list.itemAtIndex(1), "removeTrackerButton")
        compare(remove.Accessible.name, "Remove tracker udp://tracker.example.org:1337/announce")
        compare(remove.ToolTip.text, "Remove tracker")
        mouseClick(remove)
        mouseClick(findChild(view, "announceButton"))
        compare(view.details.testCalls.filter((call) => !call.startsWith("section:")), [
            "addTracker:http://127.0.0.1:9/announce",
            "addTracker:udp://127.0.0.1:9/announce",
            "removeTracker:udp://tracker.example.org:1337/announce",
            "announceNow",
        ])
    }

    function test_downloadInOrder() {
        const view = makeView(true)
        const box = findChild(view, "downloadInOrderBox")
        verify(box.enabled)
        verify(!box.checked)
        mouseClick(box)
        compare(view.details.testCalls, ["setDownloadInOrder:" + a + ":true"])
        // The box says what the engine answered, not what was clicked.
        verify(!box.checked)
        view.details.setTestDownloadInOrder(true)
        verify(box.checked)

        const rows = findChild(view, "transferList")
        const menu = findChild(view, "contextMenu")
        mouseClick(rows.itemAtIndex(0), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        const item = findChild(menu, "menuDownloadInOrder")
        verify(item.checkable)
        verify(item.checked)
        mouseClick(item)
        tryVerify(() => !menu.visible)
        // Another row than the selected one: the right click selects it, and the menu acts on it.
        mouseClick(rows.itemAtIndex(2), 100, 20, Qt.RightButton)
        tryVerify(() => menu.opened)
        verify(!findChild(menu, "menuDownloadInOrder").checked)
        mouseClick(findChild(menu, "menuDownloadInOrder"))
        compare(view.details.testCalls, ["setDownloadInOrder:" + a + ":true", "setDownloadInOrder:" + a + ":false",
                                         "setDownloadInOrder:" + c + ":true"])
        compare(view.store.selectedID, c)
    }
}
