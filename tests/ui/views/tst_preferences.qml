import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The preferences window: the default folder with its chooser, and the limits without Done.
KelvorTestCase {
    id: test
    name: "Preferences"

    Component {
        id: windowComponent
        Preferences {}
    }

    function makeWindow(ready) {
        const store = Fixtures.store()
        store.testSetReady(ready, false, ready ? "Connected" : "Starting Kelvor…")
        const window = createTemporaryObject(windowComponent, test, { store: store })
        window.show()
        tryVerify(() => window.visible)
        waitForRendering(window.contentItem)
        return window
    }

    function test_folderRow() {
        const window = makeWindow(true)
        compare(window.title, "Preferences")
        compare(window.width, Math.round(410 * Math.max(1, Theme.fontScale)))
        compare(findChild(window.contentItem, "downloadsHeading").text, "Downloads")
        compare(findChild(window.contentItem, "downloadFolder").text, "/home/ada/Downloads")
        compare(findChild(window.contentItem, "folderCaption").text,
                "New transfers use this folder. You can choose a different folder when adding a transfer.")
        const choose = findChild(window.contentItem, "chooseFolderButton")
        compare(choose.text, "Choose…")
        mouseClick(choose)
        compare(window.store.testCalls, ["chooseDownloadDirectory"])
        // The row follows the store, as after a choice in the panel.
        window.store.defaultDownloadDirectory = "/media/archive/Incoming"
        compare(findChild(window.contentItem, "downloadFolder").text, "/media/archive/Incoming")
    }

    function test_limitsWithoutDone() {
        const window = makeWindow(true)
        const limits = findChild(window.contentItem, "preferencesLimits")
        verify(limits)
        compare(limits.showDone, false)
        // Everything fits: no part of the form is cut off at the bottom.
        verify(limits.y + limits.height <= window.height)
    }
}
