import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The Create Torrent sheet against a recording store: the pickers it opens, what its fields
// change, and when Create is offered. The hashing itself is the model's, tested with a real store.
KelvorTestCase {
    id: test
    name: "CreateTorrentView"
    width: 790
    height: 1000

    Component {
        id: sheetComponent
        CreateTorrentView {}
    }

    function init() {
        Fixtures.clearWarnings()
        const panels = Fixtures.panels
        while (panels.openCount > 0)
            panels.cancel()
        panels.clearRequests()
    }

    function openSheet() {
        const sheet = createTemporaryObject(sheetComponent, test, { store: Fixtures.store() })
        verify(sheet)
        tryCompare(sheet, "opened", true)
        return sheet
    }

    function part(sheet, name) {
        const found = findChild(sheet.contentItem, name) || findChild(sheet.footer, name)
        verify(found, "no " + name)
        return found
    }

    function test_fieldsPickersAndCreate() {
        const sheet = openSheet()
        const create = part(sheet, "primaryButton")
        compare(create.text, "Create torrent")
        verify(!create.enabled)
        compare(part(sheet, "sourceRowText").text, "Choose a file or folder")
        verify(!part(sheet, "problemText").visible, "no complaint before anything is chosen")
        verify(part(sheet, "skipHiddenBox").checked)
        verify(part(sheet, "addToLibraryBox").checked)
        verify(!part(sheet, "privateBox").checked)
        compare(part(sheet, "kindBox").currentText, "Hybrid (version 1 and 2)")
        compare(part(sheet, "pieceSizeBox").currentText, "Automatic")
        verify(!part(sheet, "progressArea").visible)

        mouseClick(part(sheet, "chooseFolderButton"))
        compare(Fixtures.panels.requests, ["folder|Choose a folder to share|Choose folder|"])
        Fixtures.panels.cancel()
        mouseClick(part(sheet, "chooseFileButton"))
        compare(Fixtures.panels.requests[1], "anyFile|Choose a file to share|Choose file|")
        Fixtures.panels.answer("/etc/passwd")
        compare(sheet.model.sourcePath, "/etc/passwd")
        compare(part(sheet, "sourceRowText").text, "/etc/passwd")
        verify(part(sheet, "pieceSizeNote").text.startsWith("Automatic: 16 KiB pieces for "))

        mouseClick(part(sheet, "chooseOutputButton"))
        compare(Fixtures.panels.requests[2], "saveTorrent|Save the torrent as|Save|" + sheet.model.outputPath)
        Fixtures.panels.answer("/tmp/kelvor view test")
        compare(part(sheet, "outputRowText").text, "/tmp/kelvor view test.torrent")
        verify(create.enabled, sheet.model.problem)

        // A bad address takes Create away and says why, until it is mended.
        const trackers = part(sheet, "trackersField").area
        trackers.forceActiveFocus()
        keyClick(Qt.Key_X)
        verify(!create.enabled)
        verify(part(sheet, "problemText").visible)
        compare(part(sheet, "problemText").text,
                "“x” is not a tracker address. Use http://, https:// or udp:// addresses, one per line.")
        trackers.text = "udp://127.0.0.1:6969\n\nhttp://127.0.0.1/announce"
        verify(create.enabled)

        part(sheet, "kindBox").currentIndex = 2
        part(sheet, "kindBox").activated(2)
        compare(sheet.model.kind, 2)
        mouseClick(part(sheet, "privateBox"))
        verify(sheet.model.isPrivate)
        const source = part(sheet, "trackerSourceField")
        source.forceActiveFocus()
        keyClick(Qt.Key_T)
        compare(sheet.model.trackerSource, "t")
        mouseClick(part(sheet, "skipHiddenBox"))
        verify(!sheet.model.skipHidden)

        mouseClick(part(sheet, "cancelButton"))
        tryCompare(sheet, "visible", false)
    }
}
