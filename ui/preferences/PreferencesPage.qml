import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// One page of the preferences: its heading and its controls in a column that scrolls when the
// window is smaller than the page. Every page is handed the same objects; it uses what it needs.
ScrollView {
    id: page

    property TransferStore store: null
    // The watched folder's settings; null where there are none.
    property QtObject watchFolder: null
    // The connection and privacy settings; null where there are none.
    property QtObject network: null
    // Holds quitWhenWindowClosed; null where the application offers no such choice.
    property QtObject windowClosing: null

    property string title
    default property alias content: column.data

    contentWidth: availableWidth
    clip: true

    ColumnLayout {
        id: column
        x: 24
        y: 24
        width: page.availableWidth - 48
        spacing: 16

        Label {
            objectName: "pageHeading"
            text: page.title
            font.pixelSize: Math.round(16 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
        }
    }

    // Room below the last control, so it never touches the window's edge.
    implicitHeight: column.implicitHeight + 48
    contentHeight: column.implicitHeight + 48
}
