import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The file selection of one transfer against a recording store: snapshots are published as the
// store does after a poll, clicks and keys go where a user puts them, and what reaches the store
// is read back from its recorded calls and drafts.
KelvorTestCase {
    id: test
    name: "TorrentFilesView"
    width: 790
    height: 420

    readonly property string album: "1".repeat(40)
    readonly property string other: "2".repeat(40)

    Component {
        id: viewComponent
        TorrentFilesView {
            width: 790
        }
    }

    Component {
        id: windowComponent
        MainWindow {
            height: 700
        }
    }

    // ---- snapshots

    function file(index, name, size, completed, wanted) {
        return { index: index, name: name, size: size, completed: completed, wanted: wanted }
    }

    function transfer(id, name, state, files) {
        let total = 0
        let done = 0
        for (const f of files) {
            total += f.size
            done += f.completed
        }
        return {
            id: id, name: name, state: state, totalBytes: total, completedBytes: done,
            progress: total > 0 ? done / total : 0, downloadRate: 0, uploadRate: 0, uploadPeers: 0,
            peers: 0, seeds: 0, uploadedBytes: 0, downloadedBytes: done, ratio: 0, etaSeconds: -1,
            savePath: "/home/ada/Downloads", addedAt: 1767150000, files: files
        }
    }

    function publish(store, torrents) {
        const doc = { torrents: torrents, downloadRate: 0, uploadRate: 0, listening: true, dhtNodes: 0,
                      downloadLimit: 0, uploadLimit: 0 }
        verify(store.testApplyDocument(JSON.stringify(doc)), "the snapshot decodes")
    }

    // Five files of 1.5 MB: Forest has both files chosen, Shore one of two.
    function albumFiles(dawnDone) {
        const mb = 1500000
        return [
            file(0, "Field Recordings/Forest/dawn.flac", mb, dawnDone === undefined ? mb / 2 : dawnDone, true),
            file(1, "Field Recordings/Forest/rain.flac", mb, 0, true),
            file(2, "Field Recordings/Shore/waves.flac", mb, 0, true),
            file(3, "Field Recordings/Shore/gulls.flac", mb, 0, false),
            file(4, "Field Recordings/notes.txt", mb, mb, true),
        ]
    }

    function albumTransfer(state) {
        return transfer(album, "Field Recordings", state || "paused", albumFiles())
    }

    function makeView(torrents, id) {
        const store = Fixtures.store()
        publish(store, torrents)
        const view = createTemporaryObject(viewComponent, test, { store: store, transferID: id || album })
        verify(view)
        waitForRendering(view)
        return view
    }

    // ---- reading the view

    function part(view, name) { return findChild(view, name) }
    function files(view) { return view.pane.files }
    function list(view) { return part(view, "fileList") }
    function field(view) { return part(view, "filterField") }

    function rowNames(view) {
        const names = []
        const l = list(view)
        for (let i = 0; i < l.count; ++i) {
            l.positionViewAtIndex(i, ListView.Contain)
            names.push(l.itemAtIndex(i).model.name)
        }
        return names.join(",")
    }

    // The list row showing `name`, scrolled into sight.
    function row(view, name) {
        const l = list(view)
        for (let i = 0; i < l.count; ++i) {
            l.positionViewAtIndex(i, ListView.Contain)
            const item = l.itemAtIndex(i)
            if (item && item.model.name === name)
                return item
        }
        fail("no row " + name + " among " + rowNames(view))
    }

    function rowPart(view, rowName, partName) {
        const found = findChild(row(view, rowName), partName)
        verify(found, partName + " in row " + rowName)
        return found
    }

    // A user clicks what they see: controls that just appeared are placed by their layouts first.
    function press(item) {
        verify(item, "something to click")
        for (let ancestor = item.parent; ancestor !== null; ancestor = ancestor.parent)
            waitForItemPolished(ancestor)
        mouseClick(item)
    }

    function click(view, rowName, partName) {
        press(rowPart(view, rowName, partName))
    }

    function type(view, text) {
        field(view).forceActiveFocus()
        for (const character of text)
            keyClick(character)
    }

    function shown(view, name) {
        const found = part(view, name)
        return found !== null && found.visible
    }

    // ---- tests

    function test_messagesWithoutFiles_data() {
        return [
            { tag: "metadata", state: "metadata", message: "Waiting for torrent metadata…" },
            { tag: "paused", state: "paused", message: "Resume this transfer to fetch its file list." },
            { tag: "error", state: "error", message: "File information is unavailable." },
        ]
    }
    function test_messagesWithoutFiles(data) {
        const view = makeView([transfer(album, "Field Recordings", data.state, [])])
        verify(shown(view, "filesMessage"))
        compare(part(view, "filesMessage").text, data.message)
        verify(!shown(view, "filesHeader"))
        verify(!shown(view, "fileList"))
        verify(!shown(view, "filesFooter"))
    }

    function test_metadataArrivalShowsTheTreeCollapsed() {
        const view = makeView([transfer(album, "Field Recordings", "metadata", [])])
        publish(view.store, [albumTransfer("downloading")])
        tryVerify(() => shown(view, "filesHeader"), 5000, "the header appears with the files")
        verify(!shown(view, "filesMessage"))
        compare(rowNames(view), "Forest,Shore,notes.txt")
        compare(part(view, "expandAllButton").label, "Expand all folders")
        compare(list(view).Accessible.name, "Files in Field Recordings")
    }

    function test_filterExpandsAndClearingRestoresTheEarlierExpansion() {
        const view = makeView([albumTransfer()])
        click(view, "Forest", "disclosureButton")
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,notes.txt")

        type(view, "f")   // every name holds an f: every folder opens
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,gulls.flac,waves.flac,notes.txt")
        click(view, "Shore", "disclosureButton")
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,notes.txt")
        type(view, "la")  // a new filter opens its folders again
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,gulls.flac,waves.flac")
        verify(shown(view, "clearFilterButton"))

        keyClick(Qt.Key_Escape)
        compare(field(view).text, "")
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,notes.txt")
        verify(!shown(view, "clearFilterButton"))
    }

    function test_clearButtonEmptiesTheFilter() {
        const view = makeView([albumTransfer()])
        type(view, "rain")
        compare(rowNames(view), "Forest,rain.flac")
        press(part(view, "clearFilterButton"))
        compare(field(view).text, "")
        compare(rowNames(view), "Forest,Shore,notes.txt")
        verify(field(view).activeFocus)
    }

    function test_expandAllAndCollapseAll() {
        const view = makeView([albumTransfer()])
        const button = part(view, "expandAllButton")
        press(button)
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,gulls.flac,waves.flac,notes.txt")
        compare(button.label, "Collapse all folders")
        compare(button.symbol, "chevron.up.chevron.down")
        press(button)
        compare(rowNames(view), "Forest,Shore,notes.txt")
        compare(button.symbol, "chevron.down.chevron.up")
    }

    function test_noMatchingFiles() {
        const view = makeView([albumTransfer()])
        type(view, "zzz")
        verify(shown(view, "noMatchingFiles"))
        compare(part(view, "noMatchingFiles").text, "No matching files")
        verify(!shown(view, "fileList"))
        const select = part(view, "selectAllButton")
        const clear = part(view, "clearAllButton")
        compare(select.text, "Select matches")
        compare(clear.text, "Clear matches")
        verify(!select.enabled)
        verify(!clear.enabled)
        compare(part(view, "selectionCount").text, "4 of 5 selected · 6 MB")
    }

    function test_uncheckingAndCheckingAgainLeavesNoDraft() {
        const view = makeView([albumTransfer()])
        click(view, "notes.txt", "fileCheckbox")
        verify(view.store.hasFileDraft(album))
        compare(view.store.fileDraft(album), [0, 1, 2])
        verify(shown(view, "revertButton"))
        verify(shown(view, "applyButton"))
        compare(part(view, "selectionCount").text, "3 of 5 selected · 4.5 MB")

        click(view, "notes.txt", "fileCheckbox")
        verify(!view.store.hasFileDraft(album))
        verify(!shown(view, "revertButton"))
        verify(!shown(view, "applyButton"))
        compare(view.store.testCalls[view.store.testCalls.length - 1], "removeFileDraft:" + album)
        verify(rowPart(view, "notes.txt", "fileCheckbox").checked)
    }

    function test_folderCheckboxGoesFromMixedToAllToNone() {
        const view = makeView([albumTransfer()])
        const box = rowPart(view, "Shore", "folderCheckbox")
        compare(box.checkState, Qt.PartiallyChecked)
        compare(rowPart(view, "Shore", "folderCount").text, "1 of 2 selected")
        compare(box.Accessible.name, "Download Shore")

        const steps = [
            { state: Qt.Checked, count: "2 of 2 selected", draft: [0, 1, 2, 3, 4] },
            { state: Qt.Unchecked, count: "0 of 2 selected", draft: [0, 1, 4] },
            { state: Qt.Checked, count: "2 of 2 selected", draft: [0, 1, 2, 3, 4] },
        ]
        for (const step of steps) {
            press(box)
            compare(box.checkState, step.state)
            compare(rowPart(view, "Shore", "folderCount").text, step.count)
            compare(view.store.fileDraft(album), step.draft)
        }
    }

    function test_folderClickUnderAFilterLeavesTheOtherFilesAlone() {
        const view = makeView([albumTransfer()])
        type(view, "dawn")
        compare(rowNames(view), "Forest,dawn.flac")
        const box = rowPart(view, "Forest", "folderCheckbox")
        compare(box.Accessible.name, "Download matches in Forest")
        compare(box.checkState, Qt.Checked)
        press(box)
        compare(box.checkState, Qt.Unchecked)
        compare(view.store.fileDraft(album), [1, 2, 4])   // rain.flac stays chosen

        keyClick(Qt.Key_Escape)
        compare(rowPart(view, "Forest", "folderCount").text, "1 of 2 selected")
        compare(rowPart(view, "Forest", "folderCheckbox").checkState, Qt.PartiallyChecked)
    }

    function test_completeTransferIsLocked() {
        const done = [file(0, "Album/a.flac", 1000, 1000, true), file(1, "Album/Bonus/b.flac", 1000, 1000, true)]
        const view = makeView([transfer(album, "Album", "seeding", done)])
        verify(!rowPart(view, "Bonus", "folderCheckbox").enabled)
        verify(!rowPart(view, "a.flac", "fileCheckbox").enabled)
        verify(rowPart(view, "a.flac", "fileCheckbox").checked)
        compare(rowPart(view, "a.flac", "fileCheckbox").parent.ToolTip.text, "File selection unavailable")
        verify(!shown(view, "selectAllButton"))
        verify(!shown(view, "clearAllButton"))
        verify(!shown(view, "downloadSelectedButton"))
        verify(shown(view, "selectionCount"))
        press(rowPart(view, "a.flac", "fileCheckbox"))
        press(rowPart(view, "Bonus", "folderCheckbox"))
        verify(!view.store.hasFileDraft(album))
        compare(view.store.testCalls, [])
    }

    function test_savingDisablesRowsAndFooter() {
        const view = makeView([albumTransfer()])
        verify(rowPart(view, "notes.txt", "fileCheckbox").enabled)
        verify(part(view, "filesFooter").enabled)
        view.store.testSetSavingFileSelection(true)
        verify(!rowPart(view, "notes.txt", "fileCheckbox").enabled)
        verify(!rowPart(view, "Shore", "folderCheckbox").enabled)
        verify(!part(view, "filesFooter").enabled)
        verify(!part(view, "selectAllButton").enabled)
        view.store.testSetSavingFileSelection(false)
        verify(part(view, "filesFooter").enabled)
        verify(rowPart(view, "notes.txt", "fileCheckbox").enabled)
    }

    function test_downloadSelectedOnlyForPausedIncompleteTransfers_data() {
        const complete = albumFiles().map((f) => file(f.index, f.name, f.size, f.size, f.wanted))
        return [
            { tag: "paused, incomplete", state: "paused", files: albumFiles(), shown: true },
            { tag: "downloading", state: "downloading", files: albumFiles(), shown: false },
            { tag: "queued", state: "queued", files: albumFiles(), shown: false },
            { tag: "error", state: "error", files: albumFiles(), shown: false },
            { tag: "paused, complete", state: "paused", files: complete, shown: false },
        ]
    }
    function test_downloadSelectedOnlyForPausedIncompleteTransfers(data) {
        const view = makeView([transfer(album, "Field Recordings", data.state, data.files)])
        compare(shown(view, "downloadSelectedButton"), data.shown)
    }

    function test_applyDownloadAndRevertHandTheChoiceToTheStore() {
        const view = makeView([albumTransfer()])
        click(view, "Shore", "folderCheckbox")   // mixed → all
        compare(part(view, "applyButton").ToolTip.text, "Save the selection and keep the current transfer state")
        press(part(view, "applyButton"))
        press(part(view, "downloadSelectedButton"))
        const calls = view.store.testCalls
        compare(calls.slice(-2), ["applyFileSelection:" + album + ":0,1,2,3,4:keep",
                                  "applyFileSelection:" + album + ":0,1,2,3,4:resume"])
        verify(view.store.hasFileDraft(album))   // the store drops it once the engine agrees

        press(part(view, "revertButton"))
        verify(!view.store.hasFileDraft(album))
        verify(!shown(view, "revertButton"))
        compare(rowPart(view, "Shore", "folderCheckbox").checkState, Qt.PartiallyChecked)
    }

    function test_countFollowsTheDraft_data() {
        return [
            { tag: "two of five", draft: [0, 1], count: "2 of 5 selected · 3 MB", canApply: true },
            { tag: "nothing", draft: [], count: "Select at least one file", canApply: false },
        ]
    }
    function test_countFollowsTheDraft(data) {
        const view = makeView([albumTransfer()])
        const drafts = {}
        drafts[album] = data.draft
        view.store.fileDrafts = drafts
        compare(part(view, "selectionCount").text, data.count)
        verify(shown(view, "applyButton"))
        compare(part(view, "applyButton").enabled, data.canApply)
        compare(part(view, "downloadSelectedButton").enabled, data.canApply)
    }

    function test_listHeight_data() {
        const many = []
        for (let i = 0; i < 40; ++i)
            many.push(file(i, "Many/file" + (i + 1) + ".bin", 100, 0, true))
        const five = many.slice(0, 5)
        return [
            { tag: "one row", name: "single.iso", files: [file(0, "single.iso", 100, 0, true)], height: 32, scrolls: false },
            { tag: "three rows", name: "Field Recordings", files: albumFiles(), height: 96, scrolls: false },
            { tag: "five rows", name: "Many", files: five, height: 160, scrolls: false },
            { tag: "forty rows", name: "Many", files: many, height: 160, scrolls: true },
        ]
    }
    function test_listHeight(data) {
        const view = makeView([transfer(album, data.name, "paused", data.files)])
        const l = list(view)
        compare(l.height, data.height)
        compare(l.contentHeight > l.height, data.scrolls)
        compare(l.ScrollBar.vertical.policy, data.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff)
        if (data.scrolls) {
            l.positionViewAtEnd()
            waitForRendering(l)
            compare(l.itemAtIndex(39).model.name, "file40.bin")
            verify(l.contentY > 0)
        }
    }

    function test_indentStopsAtEightLevels() {
        const deep = "Deep/a/b/c/d/e/f/g/h/i/j/k/l/"
        const view = makeView([transfer(album, "Deep", "paused", [
            file(0, deep + "side.txt", 10, 0, true),
            file(1, deep + "m/leaf.txt", 10, 0, true),
        ])])
        press(part(view, "expandAllButton"))
        const cases = [
            { name: "i", depth: 8, part: "disclosureButton", x: 24 + 128 },
            { name: "m", depth: 12, part: "disclosureButton", x: 24 + 128 },
            { name: "side.txt", depth: 12, part: "fileCheckbox", x: 24 + 148 },
            { name: "leaf.txt", depth: 13, part: "fileCheckbox", x: 24 + 148 },
        ]
        for (const c of cases) {
            const item = row(view, c.name)
            compare(item.model.depth, c.depth, c.name)
            compare(rowPart(view, c.name, c.part).mapToItem(item, 0, 0).x, c.x, c.name)
        }
    }

    function test_revealButton_data() {
        return [
            { tag: "on disk", name: "ok.txt", enabled: true, index: 0 },
            { tag: "name leaving the folder", name: "escape.txt", enabled: false },
            { tag: "nothing on disk yet", name: "none.bin", enabled: false },
            { tag: "empty file", name: "empty.txt", enabled: true, index: 3 },
        ]
    }
    function test_revealButton(data) {
        const view = makeView([transfer(album, "Odd", "downloading", [
            file(0, "Odd/ok.txt", 10, 10, true),
            file(1, "Odd/../escape.txt", 10, 10, true),
            file(2, "Odd/none.bin", 100, 0, true),
            file(3, "Odd/empty.txt", 0, 0, true),
        ])])
        press(part(view, "expandAllButton"))
        const button = rowPart(view, data.name, "revealButton")
        compare(button.enabled, data.enabled)
        compare(button.label, "Show " + data.name + " in File Manager")
        press(button)
        compare(view.store.testCalls, data.enabled ? ["revealFile:" + album + ":" + data.index] : [])
    }

    function test_progressColumn_data() {
        return [
            { tag: "half done", name: "dawn.flac", bar: true, tint: "accent", percent: "50%" },
            { tag: "skipped", name: "gulls.flac", bar: false, tint: "accent", percent: "0%" },
            { tag: "complete", name: "notes.txt", bar: true, tint: "teal", percent: "100%" },
        ]
    }
    function test_progressColumn(data) {
        const view = makeView([albumTransfer()])
        press(part(view, "expandAllButton"))
        compare(rowPart(view, data.name, "fileProgress").visible, data.bar)
        compare(rowPart(view, data.name, "fileSkipped").visible, !data.bar)
        compare(rowPart(view, data.name, "fileSkipped").text, "Skipped")
        compare(rowPart(view, data.name, "filePercent").text, data.percent)
        compare(rowPart(view, data.name, "fileProgress").tint, Theme.roles[data.tint])
    }

    function test_newProgressKeepsTheRows() {
        const view = makeView([albumTransfer("downloading")])
        click(view, "Forest", "disclosureButton")
        const before = row(view, "dawn.flac")
        compare(rowPart(view, "dawn.flac", "filePercent").text, "50%")

        publish(view.store, [transfer(album, "Field Recordings", "downloading", albumFiles(1500000))])
        compare(row(view, "dawn.flac"), before, "the same delegate shows the new progress")
        compare(rowPart(view, "dawn.flac", "filePercent").text, "100%")
        compare(rowNames(view), "Forest,dawn.flac,rain.flac,Shore,notes.txt")
    }

    function test_anotherTransferGetsAFreshPaneAndTheDraftStays() {
        const view = makeView([albumTransfer(), transfer(other, "Other", "paused", [file(0, "Other/x.bin", 10, 0, true)])])
        click(view, "notes.txt", "fileCheckbox")
        type(view, "fla")
        view.transferID = other
        waitForRendering(view)
        compare(rowNames(view), "x.bin")
        view.transferID = album
        waitForRendering(view)
        compare(field(view).text, "")
        compare(rowNames(view), "Forest,Shore,notes.txt")
        verify(shown(view, "revertButton"))
        compare(part(view, "selectionCount").text, "3 of 5 selected · 4.5 MB")
    }

    function test_filePickerHandOverShowsTheFiles() {
        const store = Fixtures.store()
        publish(store, [albumTransfer(), transfer(other, "Other", "downloading", [file(0, "Other/x.bin", 10, 0, true)])])
        store.testSetReady(true, false, "Connected")
        store.selectedID = other
        const content = createTemporaryObject(windowComponent, test, { store: store })
        verify(content)
        content.show()
        tryVerify(() => content.visible, 5000)
        verify(!shown(content, "filesHeader"))
        store.filePickerID = album
        tryVerify(() => shown(content, "filesHeader"), 5000, "the file selection opens")
        compare(store.selectedID, album)
        compare(findChild(content, "fileList").Accessible.name, "Files in Field Recordings")
    }

    // A short window takes height from the file list first, down to one row that scrolls, and
    // only then from the transfer list, down to its least; the footer and the status bar stay in
    // the window, the column fills it exactly, and the selected transfer (the last) stays in sight.
    function test_shortWindowSqueezesTheFileListFirst_data() {
        return [
            { tag: "tall", height: 700, squeezed: false },
            { tag: "default", height: 550, squeezed: false },
            { tag: "short", height: 480, squeezed: true },
            { tag: "smallest", height: 420, squeezed: true },
        ]
    }
    function test_shortWindowSqueezesTheFileListFirst(data) {
        const many = []
        for (let i = 0; i < 40; ++i)
            many.push(file(i, "Many/file" + (i + 1) + ".bin", 100, 0, true))
        const store = Fixtures.store()
        const third = "3".repeat(40)
        publish(store, [albumTransfer(), transfer(other, "Other", "paused", [file(0, "Other/x.bin", 10, 0, true)]),
                        transfer(third, "Many", "paused", many)])
        store.testSetReady(true, false, "Connected")
        const window = createTemporaryObject(windowComponent, test, { store: store, height: data.height })
        verify(window)
        window.show()
        tryVerify(() => window.visible, 5000)
        store.filePickerID = third
        tryVerify(() => shown(window, "filesFooter") && shown(window, "statusBar"), 5000, "the file selection opens")
        waitForRendering(window.contentItem)
        compare(window.height, data.height)

        const fileList = findChild(window, "fileList")
        const transferList = findChild(window, "transferList")
        const bottom = (name) => {
            const item = findChild(window, name)
            return item.mapToItem(window.contentItem, 0, item.height).y
        }
        verify(bottom("filesFooter") <= window.contentItem.height, "footer ends at " + bottom("filesFooter"))
        compare(bottom("statusBar"), window.contentItem.height)
        compare(fileList.ScrollBar.vertical.policy, ScrollBar.AlwaysOn)
        const selectedRow = transferList.currentItem
        compare(transferList.currentIndex, 2)
        // (A row taller than the list shows from its top.)
        verify(selectedRow.y >= transferList.contentY
               && (selectedRow.y + selectedRow.height <= transferList.contentY + transferList.height
                   || selectedRow.y === transferList.contentY),
               "selected row at " + selectedRow.y + ", list shows " + transferList.contentY + " to "
               + (transferList.contentY + transferList.height))
        if (data.squeezed) {
            verify(fileList.height >= 32 && fileList.height < 160, "file list of " + fileList.height)
            compare(transferList.height, 65)
        } else {
            compare(fileList.height, 160)
            verify(transferList.height > 65, "transfer list of " + transferList.height)
        }
    }
}
