import QtQuick
import QtQuick.Layouts
import QtTest
import org.kelvor.Kelvor

// Symbols, symbol buttons and the application icon measure their size in device-independent
// pixels, also where a layout sizes them by their implicit size; only their images follow the
// screen's pixel ratio. Run at a scale factor of 1 and of 2.
KelvorTestCase {
    id: test
    name: "Symbol"
    width: 200
    height: 100

    Component {
        id: rowComponent
        RowLayout {
            spacing: 0
            Symbol {
                objectName: "symbol"
                name: "magnifyingglass"
                size: 13
            }
            KelvorIcon {
                objectName: "icon"
                size: 24
            }
            SymbolButton {
                objectName: "button"
                symbol: "xmark.circle.fill"
                symbolSize: 12
                label: "Clear"
            }
        }
    }

    // The image inside an item, once the provider has answered.
    function loadedImage(item) {
        const image = item.children[0]
        tryVerify(() => image.status === Image.Ready, 5000, item.objectName + " image did not load")
        return image
    }

    function test_aLayoutGivesEachItsSizeAndTheImagesTheScreensPixels() {
        const row = createTemporaryObject(rowComponent, test)
        verify(row)
        const ratio = Screen.devicePixelRatio
        const cases = [
            { item: find(row, "symbol"), size: 13 },
            { item: find(row, "icon"), size: 24 },
        ]
        for (const c of cases) {
            const image = loadedImage(c.item)
            compare(c.item.width, c.size, c.item.objectName + " width at pixel ratio " + ratio)
            compare(c.item.height, c.size, c.item.objectName + " height at pixel ratio " + ratio)
            compare(image.width, c.size, c.item.objectName + " image width")
            compare(image.sourceSize.width, Math.ceil(c.size * ratio), c.item.objectName + " image pixels")
        }
        const button = find(row, "button")
        compare(button.width, 12)
        compare(button.height, 12)
        compare(row.implicitWidth, 13 + 24 + 12)
        compare(row.implicitHeight, 24)
    }

    function test_aSizeChangeResizesTheItemAndItsImage() {
        const row = createTemporaryObject(rowComponent, test)
        const symbol = find(row, "symbol")
        symbol.size = 20
        const image = loadedImage(symbol)
        // The layout takes the new size at its next polish.
        tryCompare(row, "implicitWidth", 20 + 24 + 12)
        tryCompare(symbol, "width", 20)
        compare(image.width, 20)
        compare(image.sourceSize.height, Math.ceil(20 * Screen.devicePixelRatio))
    }
}
