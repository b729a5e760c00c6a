import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The heading of a group of controls inside a preferences page.
Label {
    Layout.topMargin: 8
    font.pixelSize: Math.round(13 * Theme.fontScale)
    font.weight: Font.DemiBold
    color: Theme.primary
}
