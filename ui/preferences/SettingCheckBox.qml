import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// A check box for one on/off value of a settings object with `values` and setValue(key, value):
// it shows the kept value again after each click, also when the value was refused.
SelectionCheckBox {
    id: box

    required property QtObject settings
    required property string key

    objectName: key
    leftPadding: 0 // aligned with the page's heading
    Layout.fillWidth: true
    Accessible.name: text
    checked: settings ? settings.values[key] === true : false
    onToggled: {
        settings.setValue(key, checked)
        checked = Qt.binding(() => box.settings ? box.settings.values[box.key] === true : false)
    }
}
