import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// A menu item that shows its action's key at the right, as desktop menus do (Qt Quick Controls
// 6.4 draws no shortcut text of its own).
MenuItem {
    id: item

    // The key as the user reads it ("Ctrl+N"); empty for none.
    property string keys: ""

    contentItem: RowLayout {
        spacing: 24
        opacity: item.enabled ? 1 : 0.5

        Label {
            Layout.fillWidth: true
            text: item.text
            font: item.font
            color: item.highlighted ? item.palette.highlightedText : item.palette.windowText
        }
        Label {
            objectName: "shortcutText"
            visible: item.keys.length > 0
            // The key names as the desktop's language writes them ("Strg+N" in German).
            text: item.keys.replace("Ctrl", qsTr("Ctrl", "keyboard key")).replace("Shift", qsTr("Shift", "keyboard key"))
            font: item.font
            color: item.highlighted ? item.palette.highlightedText : Theme.secondary
        }
    }
}
