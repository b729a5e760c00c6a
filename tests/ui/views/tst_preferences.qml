import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The preferences window: its pages in the sidebar, each page's controls, and pages that scroll
// when the window is small.
KelvorTestCase {
    id: test
    name: "Preferences"

    Component {
        id: windowComponent
        Preferences {}
    }

    // A stand-in for the watched folder's settings, as the page reads and writes them.
    Component {
        id: watchFolderComponent
        QtObject {
            property bool enabled: false
            property string folder: ""
            property string folderText: "No folder chosen"
            property bool startsTransfers: true
        }
    }

    // A stand-in for the network settings: every value by key, refusing ports outside 1 … 65535
    // as the store does.
    Component {
        id: networkComponent
        QtObject {
            property var values: ({
                randomPort: true, port: 6881, upnp: true, natpmp: true, dht: true, localDiscovery: true,
                peerExchange: true, encryption: "prefer", proxyKind: "none", proxyHost: "", proxyPort: 1080,
                proxyUser: "", proxyPeers: true, proxyTrackers: true, proxyHostNames: true, proxyOnly: false,
                interface: "", anonymous: false, globalPeers: 200, peersPerTransfer: 0, uploadSlots: 8,
                ipFilterPath: "", ipFilterTrackers: false
            })
            property string ipFilterState: ""
            property bool ipFilterLoading: false
            property string problem: ""
            property bool hasProxyPassword: false
            property string passwordNote: "No secret store is available."
            property var passwords: []
            function setValue(key, value) {
                if ((key === "port" || key === "proxyPort") && (value < 1 || value > 65535)) {
                    problem = "Enter a port between 1 and 65535."
                    return false
                }
                problem = ""
                const next = Object.assign({}, values)
                next[key] = value
                values = next
                return true
            }
            function setProxyPassword(password) {
                passwords = passwords.concat([password])
                hasProxyPassword = password.length > 0
            }
        }
    }

    function makeWindow(ready, properties) {
        const store = Fixtures.store()
        store.testSetReady(ready, false, ready ? "Connected" : "Starting Kelvor…")
        const window = createTemporaryObject(windowComponent, test, Object.assign({ store: store }, properties || {}))
        window.show()
        tryVerify(() => window.visible)
        waitForRendering(window.contentItem)
        return window
    }

    function page(window, key) {
        verify(window.showPage(key), key)
        tryVerify(() => window.currentPageItem !== null && window.currentPageItem.visible)
        return window.currentPageItem
    }

    function test_pagesInTheSidebar() {
        const window = makeWindow(true, { watchFolder: createTemporaryObject(watchFolderComponent, test) })
        compare(window.title, "Preferences")
        compare(window.pages.map(p => p.title), ["General", "Downloads", "Seeding", "Watch folder", "Speed"])
        const withNetwork = makeWindow(true, { network: createTemporaryObject(networkComponent, test) })
        compare(withNetwork.pages.map(p => p.title), ["General", "Downloads", "Seeding", "Speed", "Connection", "Privacy"])
        // Resizable, with a floor that keeps the sidebar and a page usable.
        compare(window.minimumWidth, 600)
        compare(window.minimumHeight, 420)
        verify(window.maximumWidth > window.minimumWidth)
        // Sized for a 1280 × 720 screen even with the desktop font 25 % larger.
        verify(Math.round(760 * 1.25) <= 1280 && Math.round(520 * 1.25) <= 720 - 40)
        for (const entry of window.pages) {
            const item = page(window, entry.key)
            compare(findChild(item, "pageHeading").text, entry.title)
        }
        // A click in the sidebar opens its page.
        mouseClick(findChild(window.contentItem, "page_speed"))
        compare(window.currentPage, 4)
        verify(findChild(window.currentPageItem, "preferencesLimits"))
        // Without the watched folder's settings its page is left out.
        const plain = makeWindow(true)
        compare(plain.pages.map(p => p.key).indexOf("watchFolder"), -1)
    }

    function test_everyPageScrollsAtTheSmallestSize() {
        const window = makeWindow(true, { watchFolder: createTemporaryObject(watchFolderComponent, test),
                                          network: createTemporaryObject(networkComponent, test) })
        window.width = window.minimumWidth
        window.height = window.minimumHeight
        for (const entry of window.pages) {
            const item = page(window, entry.key)
            waitForRendering(window.contentItem)
            // What does not fit is reachable by scrolling: the scroll range covers the whole page.
            const bar = item.ScrollBar.vertical
            if (item.contentHeight > item.height) {
                verify(bar.size < 1, entry.key)
                bar.position = 1 - bar.size
                compare(Math.round(item.contentItem.contentY + item.height), Math.round(item.contentHeight), entry.key)
            }
        }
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
        const item = page(window, "downloads")
        compare(findChild(item, "downloadFolder").text, "/home/ada/Downloads")
        compare(findChild(item, "folderCaption").text,
                "New transfers use this folder. You can choose a different folder when adding a transfer.")
        const choose = findChild(item, "chooseFolderButton")
        compare(choose.text, "Choose…")
        mouseClick(choose)
        compare(window.store.testCalls, ["chooseDownloadDirectory"])
        // The row follows the store, as after a choice in the panel.
        window.store.defaultDownloadDirectory = "/media/archive/Incoming"
        compare(findChild(item, "downloadFolder").text, "/media/archive/Incoming")
    }

    function test_limitsWithoutDone() {
        const window = makeWindow(true)
        const limits = findChild(page(window, "speed"), "preferencesLimits")
        verify(limits)
        compare(limits.showDone, false)
    }

    function test_notificationSeedingGoalAndQueue() {
        const window = makeWindow(true)
        const notify = findChild(page(window, "general"), "notifyWhenFinished")
        compare(notify.text, "Notify me when a download finishes")
        verify(notify.checked)
        mouseClick(notify)
        compare(window.store.completions.enabled, false)

        const seeding = page(window, "seeding")
        const kind = findChild(seeding, "seedingGoalKind")
        const ratio = findChild(seeding, "seedingGoalRatio")
        const hours = findChild(seeding, "seedingGoalHours")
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
        const downloads = page(window, "downloads")
        const queue = findChild(downloads, "queueEnabled")
        const count = findChild(downloads, "queueCount")
        compare(queue.text, "Download at most")
        verify(!queue.checked && !count.enabled)
        compare(count.value, 3)
        mouseClick(queue)
        verify(window.store.downloadQueue.enabled && count.enabled)
        count.increase()
        count.valueModified()
        compare(window.store.downloadQueue.count, 4)
    }

    function test_connectionAndPrivacyControls() {
        const network = createTemporaryObject(networkComponent, test)
        const window = makeWindow(true, { network: network })
        const connection = page(window, "connection")
        const port = findChild(connection, "port")
        verify(!port.enabled, "a random port leaves the number unused")
        mouseClick(findChild(connection, "randomPort"))
        compare(network.values.randomPort, false)
        verify(port.enabled)
        port.value = 51413
        port.valueModified()
        compare(network.values.port, 51413)
        // A refused value is said on the page.
        network.setValue("port", 0)
        compare(findChild(connection, "networkProblem").text, "Enter a port between 1 and 65535.")
        verify(findChild(connection, "networkProblem").visible)

        const kind = findChild(connection, "proxyKind")
        compare(kind.currentText, "None")
        verify(!findChild(connection, "proxyHost").enabled)
        kind.currentIndex = 2
        kind.activated(2)
        compare(network.values.proxyKind, "socks5")
        const host = findChild(connection, "proxyHost")
        verify(host.enabled)
        host.text = "127.0.0.1"
        host.editingFinished()
        compare(network.values.proxyHost, "127.0.0.1")
        const password = findChild(connection, "proxyPassword")
        compare(password.echoMode, TextInput.Password)
        password.text = "secret"
        password.editingFinished()
        compare(network.passwords, ["secret"])
        compare(password.text, "", "the password is not kept in the field")

        const privacy = page(window, "privacy")
        mouseClick(findChild(privacy, "dht"))
        compare(network.values.dht, false)
        const require = findChild(privacy, "encryption_require")
        compare(require.text, "Require encryption")
        mouseClick(require)
        compare(network.values.encryption, "require")
        verify(!findChild(privacy, "encryption_prefer").checked)
        // The filter's state as the store words it; removing the file clears the path.
        compare(findChild(privacy, "ipFilterPath").text, "No filter")
        verify(!findChild(privacy, "clearIpFilterButton").visible)
        network.setValue("ipFilterPath", "/home/ada/level1.p2p")
        network.ipFilterState = "3 address ranges banned from “level1.p2p”."
        compare(findChild(privacy, "ipFilterState").text, "3 address ranges banned from “level1.p2p”.")
        findChild(privacy, "clearIpFilterButton").clicked()
        compare(network.values.ipFilterPath, "")
    }
}
