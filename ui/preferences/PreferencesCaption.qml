import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The small explaining text under a preference.
Label {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    font.pixelSize: Math.round(10 * Theme.fontScale)
    color: Theme.secondary
}
