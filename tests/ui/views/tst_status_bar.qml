import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The main window's status bar against a recording store: the engine indicator, the count, the
// limits button with its popup, and the rates.
KelvorTestCase {
    id: test
    name: "StatusBar"
    width: 790
    height: 550

    // The bar at the bottom of a window-sized area, owning `showLimits` as the window's content does.
    Component {
        id: hostComponent
        Item {
            id: host
            property alias store: bar.store
            property alias transferCount: bar.transferCount
            property bool showLimits: false
            readonly property alias bar: bar
            width: 790
            height: 550

            StatusBar {
                id: bar
                objectName: "statusBar"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                store: null
                transferCount: 0
                showLimits: host.showLimits
                onShowLimitsRequested: (show) => host.showLimits = show
            }
        }
    }

    Component {
        id: windowComponent
        MainWindow {}
    }

    // In the main window the bar counts every transfer, whatever the list shows, and its button
    // drives the content's `showLimits`.
    function test_in_the_main_window() {
        const store = Fixtures.store()
        verify(store.testApplyFixture("transfers", ""))
        store.testSetReady(true, false, "Connected")
        const window = createTemporaryObject(windowComponent, test, { store: store })
        verify(window)
        window.show()
        tryVerify(() => window.visible && findChild(window.contentItem, "statusBar") !== null)
        const bar = findChild(window.contentItem, "statusBar")
        waitForRendering(bar)
        window.content.filter = "Seeding"
        compare(window.content.transfers.count, 1)
        compare(findChild(bar, "transferCount").text, "8 transfers")

        mouseClick(findChild(bar, "limitsButton"))
        verify(window.content.showLimits)
        tryVerify(() => bar.limitsPopup.opened)
        mouseClick(findChild(bar.limitsPopup.contentItem, "doneButton"))
        tryVerify(() => !bar.limitsPopup.visible)
        verify(!window.content.showLimits)
        window.close()
    }

    function makeBar(prepare, count) {
        const store = Fixtures.store()
        if (prepare)
            prepare(store)
        const host = createTemporaryObject(hostComponent, test, { store: store, transferCount: count || 0 })
        verify(host)
        waitForRendering(host)
        return host
    }

    function limit(enabled, value, unit) {
        return { enabled: enabled, value: value, unit: unit }
    }

    function test_the_tortoise_switches_the_alternative_limits() {
        const host = makeBar(null)
        const button = findChild(host, "alternativeSpeedsButton")
        const speeds = host.store.alternativeSpeeds
        verify(!button.checked)
        compare(button.Accessible.name, "Alternative limits off")
        mouseClick(button)
        verify(speeds.enabled)
        compare(button.Accessible.name, "Alternative limits on")
        compare(button.ToolTip.text, "Alternative limits in force, switched on by hand.")
        speeds.enabled = false
        verify(!button.checked, "the button follows the store")
    }

    function test_network_state() {
        const host = makeBar((store) => store.testSetNetworkState("The network interface tun0 is gone; Kelvor waits for it."))
        const label = findChild(host, "networkState")
        verify(label.visible)
        compare(label.text, "The network interface tun0 is gone; Kelvor waits for it.")
        host.store.testSetNetworkState("")
        verify(!label.visible)
    }

    // A failure of background work shows in the bar, not in a dialog, until it is clicked away.
    function test_background_note() {
        const host = makeBar((store) => store.testSetReady(true, false, "Connected"), 2)
        const note = findChild(host, "backgroundNote")
        verify(!note.visible)
        const text = "“x.torrent” could not be added from the watched folder: It is not a torrent file. "
            + "It was renamed “x.torrent.invalid”."
        host.store.backgroundNote = text
        tryVerify(() => note.visible)
        compare(findChild(host, "backgroundNoteText").text, text)
        compare(note.Accessible.name, text)
        waitForRendering(host)
        mouseClick(note)
        compare(host.store.backgroundNote, "")
        verify(!note.visible)
    }

    function test_engine_indicator_data() {
        return [
            { tag: "starting", ready: false, listening: false, word: "Starting", colour: "secondary",
              tooltip: "Starting the torrent engine" },
            { tag: "starting while listening", ready: false, listening: true, word: "Starting", colour: "secondary",
              tooltip: "Starting the torrent engine" },
            { tag: "connecting", ready: true, listening: false, word: "Connecting", colour: "orange",
              tooltip: "Connecting…" },
            { tag: "ready", ready: true, listening: true, word: "Ready", colour: "teal", tooltip: "Connected" },
        ]
    }
    function test_engine_indicator(data) {
        const host = makeBar((store) => {
            store.testSetNetwork(data.listening, 0, 0)
            store.testSetReady(data.ready, false, data.ready ? data.tooltip : "Starting Kelvor…")
        })
        const indicator = findChild(host, "engineIndicator")
        compare(findChild(host, "engineWord").text, data.word)
        compare(findChild(host, "engineDot").color, Theme.roles[data.colour])
        compare(indicator.ToolTip.text, data.tooltip)
        compare(indicator.Accessible.name, data.word)
        mouseMove(indicator, 2, indicator.height / 2)
        tryVerify(() => indicator.ToolTip.toolTip.visible && indicator.ToolTip.toolTip.text === data.tooltip, 5000,
                  "the tooltip never showed")
    }

    // The indicator follows the store without a new bar.
    function test_engine_indicator_follows_the_store() {
        const host = makeBar()
        const word = findChild(host, "engineWord")
        compare(word.text, "Starting")
        host.store.testSetReady(true, false, "Connected")
        compare(word.text, "Connecting")
        host.store.testSetNetwork(true, 0, 0)
        compare(word.text, "Ready")
        compare(findChild(host, "engineDot").color, Theme.teal)
    }

    function test_count_data() {
        return [
            { tag: "none", count: 0, text: "0 transfers" },
            { tag: "one", count: 1, text: "1 transfer" },
            { tag: "twelve", count: 12, text: "12 transfers" },
        ]
    }
    function test_count(data) {
        const host = makeBar(null, data.count)
        compare(findChild(host, "transferCount").text, data.text)
    }

    // While the start restores the library, the count says how far it got (digits grouped), and
    // the count of transfers comes back once every one is restored.
    function test_restoring_count_until_every_transfer_is_restored() {
        const document = (restoring) => JSON.stringify(Object.assign(
            { torrents: [], downloadRate: 0, uploadRate: 0, listening: true, dhtNodes: 0 },
            restoring ? { restoring: restoring } : {}))
        const host = makeBar((store) => store.testSetReady(true, false, "Transfers paused"), 1234)
        const count = findChild(host, "transferCount")
        compare(count.text, "1234 transfers")
        verify(host.store.testApplyDocument(document({ restored: 1234, total: 5000 })))
        compare(count.text, "Restoring 1,234 of 5,000…")
        verify(host.store.testApplyDocument(document({ restored: 4999, total: 5000 })))
        compare(count.text, "Restoring 4,999 of 5,000…")
        host.transferCount = 5000
        verify(host.store.testApplyDocument(document(null)))
        compare(count.text, "5000 transfers")
    }

    function test_limits_button_data() {
        return [
            { tag: "none active", download: limit(false, 5, "MB/s"), upload: limit(false, 500, "KB/s"),
              summary: "Speed limits", active: false,
              name: "Speed limits. Download Unlimited. Upload Unlimited" },
            { tag: "upload only", download: limit(false, 5, "MB/s"), upload: limit(true, 500, "KB/s"),
              summary: "↓ Unlimited · ↑ 500 KB/s", active: true,
              name: "Speed limits. Download Unlimited. Upload 500 KB/s" },
            { tag: "both", download: limit(true, 1.5, "MB/s"), upload: limit(true, 1500, "KB/s"),
              summary: "↓ 1.5 MB/s · ↑ 1,500 KB/s", active: true,
              name: "Speed limits. Download 1.5 MB/s. Upload 1,500 KB/s" },
        ]
    }
    function test_limits_button(data) {
        const host = makeBar((store) => store.testSetLimits({ download: data.download, upload: data.upload }))
        const button = findChild(host, "limitsButton")
        const summary = findChild(host, "limitSummary")
        compare(summary.text, data.summary)
        // The accent as text, made readable on the window where the palette's own is too light.
        compare(summary.color, data.active ? Theme.accentText : Theme.secondary)
        compare(findChild(host, "limitsBackground").color, data.active ? Qt.alpha(Theme.accent, 0.08) : Qt.rgba(0, 0, 0, 0))
        compare(button.Accessible.name, data.name)
        compare(button.ToolTip.text, "Set download and upload speed limits")
    }

    function test_rates_data() {
        return [
            { tag: "idle", down: 0, up: 0, downText: "0 B/s", upText: "0 B/s" },
            { tag: "busy", down: 2468000, up: 350000, downText: "2.5 MB/s", upText: "350 KB/s" },
        ]
    }
    function test_rates(data) {
        const host = makeBar((store) => store.testSetNetwork(true, data.down, data.up))
        const down = findChild(host, "downloadRate")
        const up = findChild(host, "uploadRate")
        compare(findChild(down, "rateText").text, data.downText)
        compare(findChild(up, "rateText").text, data.upText)
        compare(down.Accessible.name, "Download speed " + data.downText)
        compare(up.Accessible.name, "Upload speed " + data.upText)
        // A column that does not jump as the digits change.
        verify(findChild(down, "rateText").width >= 47)
        compare(findChild(down, "rateText").horizontalAlignment, Text.AlignRight)
    }

    function test_popup_opens_above_the_button_and_closes() {
        const host = makeBar((store) => store.testSetReady(true, false, "Connected"))
        const button = findChild(host, "limitsButton")
        const popup = host.bar.limitsPopup
        mouseClick(button)
        verify(host.showLimits)
        tryVerify(() => popup.opened)
        const view = findChild(popup.contentItem, "speedLimitsView")
        verify(view)
        verify(view.showDone)
        verify(findChild(view, "doneButton").visible)
        const top = button.mapToItem(null, 0, 0).y
        const bottom = popup.contentItem.mapToItem(null, 0, popup.contentItem.height).y
        verify(bottom <= top, "the popup ends at " + bottom + ", the button starts at " + top)

        // Done closes it.
        mouseClick(findChild(view, "doneButton"))
        tryVerify(() => !popup.visible)
        verify(!host.showLimits)

        // The button toggles it.
        mouseClick(button)
        tryVerify(() => popup.opened)
        mouseClick(button)
        tryVerify(() => !popup.visible)
        verify(!host.showLimits)

        // Escape closes it.
        mouseClick(button)
        tryVerify(() => popup.opened)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup.visible)
        verify(!host.showLimits)

        // So does a press elsewhere.
        mouseClick(button)
        tryVerify(() => popup.opened)
        mouseClick(host, 20, 20)
        tryVerify(() => !popup.visible)
        verify(!host.showLimits)
    }

    // Closing drops an invalid text; the next opening starts again from the store's limits.
    function test_reopening_starts_from_the_store() {
        const host = makeBar((store) => {
            store.testSetReady(true, false, "Connected")
            store.testSetLimits({ download: limit(true, 800, "KB/s"), upload: limit(false, 500, "KB/s") })
        })
        const popup = host.bar.limitsPopup
        host.showLimits = true
        tryVerify(() => popup.opened)
        let field = findChild(findChild(popup.contentItem, "downloadEditor"), "limitField")
        mouseClick(field)
        keySequence(StandardKey.SelectAll)
        keyClick("x")
        verify(!findChild(popup.contentItem, "doneButton").enabled)
        keyClick(Qt.Key_Escape)
        tryVerify(() => !popup.visible)
        host.showLimits = true
        tryVerify(() => popup.opened)
        field = findChild(findChild(popup.contentItem, "downloadEditor"), "limitField")
        compare(field.text, "800")
        verify(findChild(popup.contentItem, "doneButton").enabled)
        keyClick(Qt.Key_Return)
        tryVerify(() => !popup.visible)
        verify(!host.showLimits)
    }
}
