import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// An alert or a question inside the window: the title as a headline with room around it, the
// message at 24 px from the frame, the buttons at the bottom right on the same margins, and a
// frame that stands out from the dimmed window in light and dark palettes.
Dialog {
    id: dialog

    // The title. Not the dialog's own `title`: the style's header, which this one replaces, would
    // still show it, unplaced.
    property string heading: ""

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Math.max(implicitWidth, 360), 460)
    leftPadding: 24
    rightPadding: 24
    topPadding: 6
    bottomPadding: 18
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        color: dialog.palette.window
        radius: 10
        border.width: 1
        border.color: Qt.alpha(Theme.primary, Theme.isDark ? 0.22 : 0.16)
    }

    header: Label {
        text: dialog.heading
        visible: dialog.heading.length > 0
        textFormat: Text.PlainText
        elide: Text.ElideRight
        leftPadding: 24
        rightPadding: 24
        topPadding: 22
        bottomPadding: 4
        font.pixelSize: Math.round(15 * Theme.fontScale)
        font.weight: Font.DemiBold
        color: Theme.primary
    }

    footer: DialogButtonBox {
        visible: count > 0
        leftPadding: 24
        rightPadding: 24
        topPadding: 0
        bottomPadding: 20
        spacing: 8
        background: null
    }
}
