import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The action a view asks for most: filled with the accent, its text in the colour the palette
// puts on the accent (4.5:1 or more on the accent fill), with hover, pressed, focus and disabled
// states. `symbol` optionally names a symbol drawn before the text.
Button {
    id: button

    property string symbol: ""

    highlighted: true
    leftPadding: 14
    rightPadding: 14
    topPadding: 5
    bottomPadding: 5

    readonly property color ink: enabled ? Theme.onAccent : Theme.disabled

    contentItem: RowLayout {
        spacing: 6
        Symbol {
            visible: button.symbol.length > 0
            name: button.symbol.length > 0 ? button.symbol : "plus"
            size: Math.round(button.font.pixelSize > 0 ? button.font.pixelSize : 13)
            color: button.ink
        }
        Label {
            Layout.fillWidth: true
            text: button.text
            font: button.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: button.ink
        }
    }

    background: Rectangle {
        implicitWidth: 80
        implicitHeight: 26
        radius: 5
        color: !button.enabled ? Qt.alpha(Theme.primary, 0.08)
             : button.down ? Qt.darker(Theme.accentFill, 1.25)
             : button.hovered ? Qt.darker(Theme.accentFill, 1.1) : Theme.accentFill

        // The focus ring sits outside the fill, where it shows against the window.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 7
            color: "transparent"
            border.width: 2
            border.color: Theme.accent
            visible: button.visualFocus
        }
    }
}
