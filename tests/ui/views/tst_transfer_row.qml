import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The rows and the detail shelf as the list shows them, one fixture transfer per case.
KelvorTestCase {
    id: test
    name: "TransferRow"
    width: 790
    height: 550

    Component {
        id: viewComponent
        ContentView {
            width: 790
            height: 550
        }
    }

    function makeView(letters) {
        const store = Fixtures.store()
        verify(store.testApplyFixture("transfers", letters))
        store.testSetReady(true, false, "Connected")
        const view = createTemporaryObject(viewComponent, test, { store: store })
        waitForRendering(view)
        return view
    }

    function row(view) {
        const list = findChild(view, "transferList")
        tryVerify(() => list.itemAtIndex(0) !== null)
        return list.itemAtIndex(0)
    }

    function test_rowTexts_data() {
        return [
            { tag: "downloading", letter: "a", percent: "42%", showsPercent: true, accessible: "42 percent",
              progress: "2.59 GB of 6.11 GB", detail: "2.5 MB/s · 24 min left", tint: "accent", pause: "Pause ubuntu-24.04.1-desktop-amd64.iso" },
            { tag: "almost complete", letter: "b", percent: "100%", showsPercent: true, accessible: "99 percent",
              progress: "478.1 MB of 480 MB", detail: "18 KB/s · 3 peers", tint: "accent", pause: "Pause Field Recordings" },
            { tag: "seeding", letter: "c", percent: "100%", showsPercent: false, accessible: "100 percent",
              progress: "928.7 MB · Ratio 1.50", detail: "Seeding · Uploading to 2 peers · ↑ 350 KB/s", tint: "teal", pause: "Pause Big Buck Bunny 1080p.mkv" },
            { tag: "paused", letter: "d", percent: "30%", showsPercent: true, accessible: "30 percent",
              progress: "198.5 MB of 661.7 MB", detail: "Paused", tint: "secondary", pause: "Resume debian-12.8.0-amd64-netinst.iso" },
            { tag: "metadata", letter: "e", percent: "0%", showsPercent: true, accessible: "0 percent",
              progress: "Finding peers and fetching metadata…", detail: "4 peers", tint: "accent", pause: "Pause Retrieving torrent information…" },
            { tag: "error", letter: "h", percent: "12%", showsPercent: true, accessible: "12 percent",
              progress: "No space left on device", detail: "Needs attention", tint: "accent", pause: "Resume LibreOffice_24.8.3_Linux_x86-64_deb.tar.gz" },
        ]
    }
    function test_rowTexts(data) {
        const view = makeView(data.letter)
        const item = row(view)
        const percent = findChild(item, "rowPercent")
        compare(percent.visible, data.showsPercent)
        if (data.showsPercent)
            compare(percent.text, data.percent)
        const bar = findChild(item, "rowProgress")
        compare(bar.Accessible.name, "Progress")
        compare(bar.Accessible.description, data.accessible)
        compare(findChild(item, "rowProgressText").text, data.progress)
        const detail = findChild(item, "rowDetailText")
        compare(detail.text, data.detail)
        compare(detail.color, data.tint === "teal" ? Theme.teal : Theme.secondary)
        compare(findChild(item, "rowProgressFill").color, Theme.roles[data.tint])
        const pause = findChild(item, "rowPauseButton")
        compare(pause.Accessible.name, data.pause)
        compare(pause.ToolTip.text, data.pause)
        compare(item.Accessible.name, findChild(item, "rowName").text)
        mouseClick(pause)
        compare(view.store.testCalls, ["togglePause:" + data.letter.repeat(40)])
        compare(view.store.selectedID, "")   // the pause button does not select
        mouseClick(item, 40, 20)
        compare(view.store.selectedID, data.letter.repeat(40))
        verify(item.Accessible.selected)
    }

    function test_shelf_data() {
        return [
            { tag: "twelve files", letter: "b", files: "Files (12)", status: "Downloading", folder: "Downloads", peers: "3", uploaded: "0 B", ratio: "0.00" },
            { tag: "no files yet", letter: "e", files: "Files", status: "Finding metadata", folder: "Downloads", peers: "4", uploaded: "0 B", ratio: "0.00" },
            { tag: "seeding", letter: "c", files: "Files (1)", status: "Seeding · Uploading to 2 peers", folder: "Videos", peers: "5", uploaded: "1.39 GB", ratio: "1.50" },
        ]
    }
    function test_shelf(data) {
        const view = makeView(data.letter)
        view.store.selectedID = data.letter.repeat(40)
        const shelf = findChild(view, "detailShelf")
        verify(findChild(view, "detailArea").visible)
        compare(findChild(shelf, "shelfStatus").text, data.status)
        compare(findChild(findChild(shelf, "peersMetric"), "metricValue").text, data.peers)
        compare(findChild(findChild(shelf, "uploadedMetric"), "metricValue").text, data.uploaded)
        compare(findChild(findChild(shelf, "ratioMetric"), "metricValue").text, data.ratio)
        const folder = findChild(shelf, "shelfFolderButton")
        compare(folder.Accessible.name, data.folder)
        compare(folder.ToolTip.text, "Show in File Manager")
        mouseClick(folder)
        compare(view.store.testCalls, ["reveal:" + data.letter.repeat(40)])
        const files = findChild(shelf, "filesButton")
        compare(files.text, data.files)
        compare(files.ToolTip.text, "Show files")
        mouseClick(files)
        verify(view.showFiles)
        compare(files.ToolTip.text, "Hide files")
        keyClick(Qt.Key_I, Qt.ControlModifier)
        verify(!findChild(view, "detailArea").visible)
        verify(view.showFiles)   // kept while the shelf is hidden
    }

    function test_shelfSetsTheTransfersOwnLimits() {
        const view = makeView("b")
        const id = "b".repeat(40)
        view.store.selectedID = id
        const shelf = findChild(view, "detailShelf")
        const button = findChild(shelf, "transferLimitsButton")
        compare(button.text, "Limits")
        mouseClick(button)
        const popup = findChild(shelf, "transferLimitsPopup")
        tryVerify(() => popup.opened)
        const download = findChild(popup.contentItem, "transferDownloadLimit")
        const upload = findChild(popup.contentItem, "transferUploadLimit")
        compare(download.displayText, "Unlimited")
        download.value = 1000
        download.valueModified()
        upload.increase()
        upload.valueModified()
        compare(upload.displayText, "50 KB/s")
        compare(view.store.testCalls, ["setTransferLimits:" + id + ":1000000:0", "setTransferLimits:" + id + ":1000000:50000"])
    }
}
