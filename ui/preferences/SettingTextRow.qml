import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// A labelled text for one value of a settings object with `values` and setValue(key, value),
// kept when editing ends (Return or leaving the field).
RowLayout {
    id: row

    required property QtObject settings
    required property string key
    property alias label: caption.text
    property alias placeholderText: field.placeholderText
    property alias field: field

    Layout.fillWidth: true
    spacing: 8

    Label {
        id: caption
        Layout.preferredWidth: Math.round(150 * Math.max(1, Theme.fontScale))
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: row.enabled ? Theme.primary : Theme.secondary
    }
    TextField {
        id: field
        objectName: row.key
        Layout.fillWidth: true
        Accessible.name: caption.text
        text: row.settings ? row.settings.values[row.key] : ""
        onEditingFinished: {
            if (row.settings.setValue(row.key, text))
                text = Qt.binding(() => row.settings ? row.settings.values[row.key] : "")
        }
    }
}
