import QtQuick
import QtQuick.Controls
import QtTest
import org.kelvor.Kelvor

// The speed limits editor against a recording store: what typing, the switches, the unit menus,
// "Disable limits" and Done do, and which limits reach the store. The store starts with its
// initial limits: download off at 5 MB/s, upload off at 500 KB/s.
KelvorTestCase {
    id: test
    name: "SpeedLimitsView"
    width: 400
    height: 500

    Component {
        id: viewComponent
        SpeedLimitsView {
            property int dones: 0
            onDone: dones += 1
        }
    }

    function makeView(options) {
        const settings = options || {}
        const store = Fixtures.store()
        if (settings.ready !== false)
            store.testSetReady(true, false, "Connected")
        if (settings.limits)
            store.testSetLimits(settings.limits)
        const view = createTemporaryObject(viewComponent, test,
                                           { store: store, showDone: settings.showDone !== false })
        verify(view)
        waitForRendering(view)
        return view
    }

    function limit(enabled, value, unit) {
        return { enabled: enabled, value: value, unit: unit }
    }

    function editor(view, which) { return findChild(view, which + "Editor") }
    function part(view, which, name) { return findChild(editor(view, which), name) }

    // The limits handed to the store's setLimits, oldest first.
    function applied(view) {
        return view.store.testCalls.filter((call) => call.startsWith("setLimits:"))
            .map((call) => JSON.parse(call.substring("setLimits:".length)))
    }

    function typeInto(field, text) {
        mouseClick(field)
        verify(field.activeFocus)
        keySequence(StandardKey.SelectAll)
        for (const ch of text)
            keyClick(ch)
    }

    function chooseUnit(view, which, index) {
        const box = part(view, which, "limitUnit")
        mouseClick(box)
        tryVerify(() => box.popup.opened)
        const entry = box.popup.contentItem.itemAtIndex(index)
        verify(entry)
        mouseClick(entry)
        tryVerify(() => !box.popup.visible)
    }

    // Typing the last character of a valid text applies exactly the number read from it.
    function test_typing_valid_data() {
        return [
            { tag: "comma as point", unit: "MB/s", text: "1,5", value: 1.5, caption: "Maximum 1.5 MB/s" },
            { tag: "comma is not grouping", unit: "KB/s", text: "1,000", value: 1, caption: "Maximum 1 KB/s" },
            { tag: "spaces around", unit: "KB/s", text: " 250 ", value: 250, caption: "Maximum 250 KB/s" },
            { tag: "largest", unit: "MB/s", text: "2147", value: 2147, caption: "Maximum 2,147 MB/s" },
        ]
    }
    function test_typing_valid(data) {
        const view = makeView({ limits: { download: limit(true, 5, data.unit), upload: limit(false, 500, "KB/s") } })
        const field = part(view, "download", "limitField")
        typeInto(field, data.text.slice(0, -1))
        view.store.testClearCalls()
        keyClick(data.text.slice(-1))
        compare(field.text, data.text)
        const calls = applied(view)
        compare(calls.length, 1)
        compare(calls[0].download, limit(true, data.value, data.unit))
        compare(calls[0].upload, limit(false, 500, "KB/s"))
        compare(part(view, "download", "limitCaption").text, data.caption)
        verify(findChild(view, "doneButton").enabled)
    }

    // An invalid text applies nothing, keeps the store's limit and holds Done back, until the
    // limit is switched off; switched on again, it shows the last valid value.
    function test_typing_invalid_data() {
        return [
            { tag: "zero", unit: "KB/s", text: "0" },
            { tag: "negative", unit: "KB/s", text: "-1" },
            { tag: "letters", unit: "MB/s", text: "ab" },
            { tag: "trailing letter", unit: "MB/s", text: "12x" },
            { tag: "empty", unit: "KB/s", text: "" },
            { tag: "above the maximum", unit: "MB/s", text: "2148" },
        ]
    }
    function test_typing_invalid(data) {
        const view = makeView({ limits: { download: limit(true, 3, data.unit), upload: limit(false, 500, "KB/s") } })
        const field = part(view, "download", "limitField")
        const caption = part(view, "download", "limitCaption")
        const done = findChild(view, "doneButton")
        typeInto(field, data.text.slice(0, -1))
        // The value kept is the last valid one: the store's 3, or what typing reached before.
        const before = applied(view)
        const kept = before.length > 0 ? before[before.length - 1].download.value : 3
        view.store.testClearCalls()
        keyClick(data.text.length > 0 ? data.text.slice(-1) : Qt.Key_Backspace)
        compare(field.text, data.text)
        compare(applied(view), [])
        compare(caption.text, "Enter a limit between 1 B/s and 2,147 MB/s.")
        compare(caption.color, Theme.red)
        verify(!done.enabled)
        keyClick(Qt.Key_Return)
        compare(view.dones, 0)

        mouseClick(part(view, "download", "limitSwitch"))
        compare(caption.text, "Unlimited")
        compare(caption.color, Theme.secondary)
        verify(done.enabled)
        compare(applied(view).length, 1)
        compare(applied(view)[0].download.enabled, false)
        compare(applied(view)[0].download.value, kept)

        mouseClick(part(view, "download", "limitSwitch"))
        compare(field.text, String(kept))
        verify(caption.text.startsWith("Maximum "))
        verify(done.enabled)
        compare(applied(view)[1].download, limit(true, kept, data.unit))
    }

    function test_unit_change_keeps_the_rate() {
        const view = makeView({ limits: { download: limit(false, 5, "MB/s"), upload: limit(true, 500, "KB/s") } })
        chooseUnit(view, "upload", 1)
        compare(part(view, "upload", "limitField").text, "0.5")
        compare(part(view, "upload", "limitCaption").text, "Maximum 0.5 MB/s")
        const calls = applied(view)
        compare(calls.length, 1)
        compare(calls[0].upload, limit(true, 0.5, "MB/s"))
        compare(Math.round(calls[0].upload.value * 1000000), 500000)

        // Back to kilobytes: the same number as before.
        chooseUnit(view, "upload", 0)
        compare(part(view, "upload", "limitField").text, "500")
    }

    // A unit chosen while the text is invalid shows the kept value in the new unit, valid again.
    function test_unit_change_after_invalid_text() {
        const view = makeView({ limits: { download: limit(true, 1500, "KB/s"), upload: limit(false, 500, "KB/s") } })
        typeInto(part(view, "download", "limitField"), "x")
        view.store.testClearCalls()
        chooseUnit(view, "download", 1)
        compare(part(view, "download", "limitField").text, "1.5")
        compare(part(view, "download", "limitCaption").text, "Maximum 1.5 MB/s")
        compare(applied(view)[0].download, limit(true, 1.5, "MB/s"))
    }

    function test_limits_changed_elsewhere_rewrite_the_editor() {
        const view = makeView({ limits: { download: limit(true, 5, "KB/s"), upload: limit(false, 500, "KB/s") } })
        const field = part(view, "download", "limitField")
        typeInto(field, "abc")
        view.store.testSetLimits({ download: limit(true, 2, "MB/s"), upload: limit(true, 750, "KB/s") })
        compare(field.text, "2")
        compare(part(view, "download", "limitUnit").currentIndex, 1)
        verify(part(view, "download", "limitSwitch").checked)
        compare(part(view, "download", "limitCaption").text, "Maximum 2 MB/s")
        compare(part(view, "upload", "limitField").text, "750")
        verify(findChild(view, "doneButton").enabled)
        compare(applied(view), [])
    }

    function test_disable_limits() {
        const view = makeView({ limits: { download: limit(true, 2, "MB/s"), upload: limit(true, 750, "KB/s") } })
        mouseClick(findChild(view, "disableLimitsButton"))
        const calls = applied(view)
        compare(calls.length, 1)
        compare(calls[0].download, limit(false, 2, "MB/s"))
        compare(calls[0].upload, limit(false, 750, "KB/s"))
        for (const which of ["download", "upload"]) {
            compare(part(view, which, "limitCaption").text, "Unlimited")
            verify(!part(view, which, "limitSwitch").checked)
            verify(!part(view, which, "limitField").enabled)
        }
        compare(part(view, "download", "limitField").text, "2")
        compare(part(view, "upload", "limitField").text, "750")
    }

    function test_starting_engine_disables_everything_below_the_subtitle() {
        const view = makeView({ ready: false })
        compare(findChild(view, "limitsTitle").text, "Speed limits")
        compare(findChild(view, "limitsSubtitle").text, "Available when Kelvor finishes starting.")
        for (const name of ["limitSwitch", "limitField", "limitUnit"]) {
            verify(!part(view, "download", name).enabled, name)
            verify(!part(view, "upload", name).enabled, name)
        }
        verify(!findChild(view, "disableLimitsButton").enabled)
        verify(!findChild(view, "doneButton").enabled)
        mouseClick(part(view, "download", "limitSwitch"))
        mouseClick(findChild(view, "disableLimitsButton"))
        compare(applied(view), [])

        view.store.testSetReady(true, false, "Connected")
        compare(findChild(view, "limitsSubtitle").text, "Applies across all transfers.")
        verify(part(view, "download", "limitSwitch").enabled)
        verify(!part(view, "download", "limitField").enabled)   // the limit is still off
        verify(findChild(view, "doneButton").enabled)
    }

    function test_done_and_return() {
        const view = makeView({ limits: { download: limit(true, 5, "MB/s"), upload: limit(false, 500, "KB/s") } })
        mouseClick(part(view, "download", "limitField"))
        keyClick(Qt.Key_Return)
        compare(view.dones, 1)
        mouseClick(findChild(view, "doneButton"))
        compare(view.dones, 2)
    }

    function test_without_done() {
        const view = makeView({ showDone: false, limits: { download: limit(true, 5, "MB/s"), upload: limit(false, 500, "KB/s") } })
        verify(!findChild(view, "doneButton").visible)
        mouseClick(part(view, "download", "limitField"))
        keyClick(Qt.Key_Return)
        compare(view.dones, 0)
        // Editing works the same without it.
        typeInto(part(view, "download", "limitField"), "7")
        compare(applied(view).pop().download, limit(true, 7, "MB/s"))
    }

    function test_accessible_names() {
        const view = makeView()
        const expected = {
            download: ["Limit download speed", "Download speed limit", "Download speed unit"],
            upload: ["Limit upload speed", "Upload speed limit", "Upload speed unit"],
        }
        for (const which of ["download", "upload"]) {
            compare(part(view, which, "limitSwitch").Accessible.name, expected[which][0])
            compare(part(view, which, "limitField").Accessible.name, expected[which][1])
            compare(part(view, which, "limitUnit").Accessible.name, expected[which][2])
            compare(part(view, which, "limitField").placeholderText, "Limit")
        }
    }
}
