import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// One global limit: the switch, the number with its unit, and the caption below. The editor model
// holds the rules; this only shows its state and hands it every user edit.
ColumnLayout {
    id: root

    required property SpeedLimitEditorModel editor

    spacing: 9

    Switch {
        id: toggle
        objectName: "limitSwitch"
        leftPadding: 0
        checked: root.editor.limitEnabled
        text: root.editor.title
        font.pixelSize: Math.round(12 * Theme.fontScale)
        font.weight: Font.Medium
        focusPolicy: Qt.StrongFocus
        Accessible.name: root.editor.switchName
        onToggled: root.editor.turnSwitch(checked)

        // Fusion's switch reads as switched off and disabled alike in dark palettes: a track
        // with a border at 3:1 when off, the accent fill when on, and a knob that moves.
        indicator: Rectangle {
            implicitWidth: 32
            implicitHeight: 18
            x: toggle.leftPadding
            y: toggle.topPadding + (toggle.availableHeight - height) / 2
            radius: height / 2
            color: toggle.checked ? (toggle.down ? Qt.darker(Theme.accentFill, 1.2) : Theme.accentFill)
                                  : Qt.alpha(Theme.primary, toggle.down ? 0.2 : toggle.hovered ? 0.12 : 0.06)
            border.width: toggle.checked ? 0 : 1
            border.color: toggle.enabled ? Theme.control : Theme.disabled
            opacity: toggle.enabled ? 1 : 0.6

            Rectangle {
                width: 12
                height: 12
                radius: 6
                y: 3
                x: toggle.checked ? parent.width - width - 3 : 3
                color: toggle.checked ? Theme.onAccent : (toggle.enabled ? Theme.control : Theme.disabled)
                Behavior on x { NumberAnimation { duration: 120 } }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: height / 2
                color: "transparent"
                border.width: 2
                border.color: Theme.accent
                visible: toggle.visualFocus
            }
        }

        contentItem: Item {
            implicitWidth: label.implicitWidth + label.anchors.leftMargin
            implicitHeight: label.implicitHeight

            RowLayout {
                id: label
                anchors.fill: parent
                // Clear of the indicator, which the style draws at the leading edge.
                anchors.leftMargin: toggle.indicator ? toggle.indicator.width + toggle.spacing : 0
                spacing: 5

                Symbol {
                    name: root.editor.symbol
                    size: Math.round(10 * Theme.fontScale)
                    color: toggle.enabled ? Theme.primary : Theme.secondary
                }
                Label {
                    objectName: "limitTitle"
                    Layout.fillWidth: true
                    text: toggle.text
                    font: toggle.font
                    color: toggle.enabled ? Theme.primary : Theme.secondary
                    elide: Text.ElideRight
                }
            }
        }
    }

    RowLayout {
        objectName: "limitValueRow"
        Layout.fillWidth: true
        spacing: 8
        enabled: root.editor.limitEnabled

        TextField {
            id: field
            objectName: "limitField"
            Layout.fillWidth: true
            placeholderText: qsTr("Limit")
            // The palette's placeholder colour is unreadable in dark palettes.
            placeholderTextColor: enabled ? Theme.secondary : Theme.disabled
            text: root.editor.valueText
            font.pixelSize: Math.round(12 * Theme.fontScale)
            font.family: Theme.numericFamily
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            selectByMouse: true
            Accessible.name: root.editor.fieldName
            onTextEdited: root.editor.editText(text)
        }
        ComboBox {
            objectName: "limitUnit"
            Layout.preferredWidth: 87
            model: root.editor.unitTexts
            currentIndex: root.editor.unitIndex
            font.pixelSize: Math.round(12 * Theme.fontScale)
            Accessible.name: root.editor.unitName
            onActivated: (index) => root.editor.chooseUnit(index)
        }
    }

    Label {
        objectName: "limitCaption"
        Layout.fillWidth: true
        text: root.editor.caption
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(10 * Theme.fontScale)
        font.family: Theme.numericFamily
        color: root.editor.captionIsError ? Theme.red : Theme.secondary
    }
}
