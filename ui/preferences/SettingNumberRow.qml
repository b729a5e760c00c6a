import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// A labelled number for one value of a settings object with `values` and setValue(key, value).
RowLayout {
    id: row

    required property QtObject settings
    required property string key
    property alias label: caption.text
    property alias from: spin.from
    property alias to: spin.to
    property alias spinBox: spin

    Layout.fillWidth: true
    spacing: 8

    Label {
        id: caption
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: row.enabled ? Theme.primary : Theme.secondary
    }
    SpinBox {
        id: spin
        objectName: row.key
        Layout.preferredWidth: Math.round(120 * Math.max(1, Theme.fontScale))
        editable: true
        Accessible.name: caption.text
        value: row.settings ? row.settings.values[row.key] : 0
        // Digits only: a port reads better as 6881 than as 6,881.
        textFromValue: (value, locale) => String(value)
        valueFromText: (text, locale) => parseInt(text)
        onValueModified: {
            row.settings.setValue(row.key, value)
            value = Qt.binding(() => row.settings ? row.settings.values[row.key] : 0)
        }
    }
}
