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

    Component {
        id: closingComponent
        QtObject { property bool quitWhenWindowClosed: false }
    }

    // "Quit when the window is closed" shows where the application holds it, and sets it.
    function test_quitWhenTheWindowIsClosed() {
        const plain = makeWindow(true)
        verify(!findChild(plain.contentItem, "quitWhenWindowClosed").visible)
        plain.close()
        const holder = createTemporaryObject(closingComponent, test)
        const store = Fixtures.store()
        store.testSetReady(true, false, "Connected")
        const window = createTemporaryObject(windowComponent, test, { store: store, windowClosing: holder })
        window.show()
        const box = findChild(window.contentItem, "quitWhenWindowClosed")
        tryVerify(() => box.visible)
        compare(box.text, "Quit when the window is closed")
        verify(!box.checked)
        mouseClick(box)
        compare(holder.quitWhenWindowClosed, true)
        window.close()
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

    function test_notificationAndSeedingGoal() {
        const window = makeWindow(true)
        const notify = findChild(window.contentItem, "notifyWhenFinished")
        compare(notify.text, "Notify me when a download finishes")
        verify(notify.checked)
        mouseClick(notify)
        compare(window.store.completions.enabled, false)

        const kind = findChild(window.contentItem, "seedingGoalKind")
        const ratio = findChild(window.contentItem, "seedingGoalRatio")
        const hours = findChild(window.contentItem, "seedingGoalHours")
        compare(kind.currentText, "Never")
        verify(!ratio.visible && !hours.visible)
        const goals = window.store.seedingGoals
        kind.currentIndex = 1
        kind.activated(1)
        compare(goals.kind, "ratio")
        compare(goals.ratio, 2)
        verify(ratio.visible)
        compare(ratio.displayText, "2.00")
        ratio.increase()
        ratio.valueModified()
        compare(goals.defaultText, "Ratio 2.25")
        kind.currentIndex = 2
        kind.activated(2)
        compare(goals.defaultText, "Seed for 1 day")
        compare(hours.displayText, "24 h")
        // Off by default; the number applies once it is on.
        const queue = findChild(window.contentItem, "queueEnabled")
        const count = findChild(window.contentItem, "queueCount")
        compare(queue.text, "Download at most")
        verify(!queue.checked && !count.enabled)
        compare(count.value, 3)
        mouseClick(queue)
        verify(window.store.downloadQueue.enabled && count.enabled)
        count.increase()
        count.valueModified()
        compare(window.store.downloadQueue.count, 4)
        // Everything fits: no part of the form is cut off at the bottom.
        const limits = findChild(window.contentItem, "preferencesLimits")
        verify(limits.y + limits.height <= window.height)
    }
}
