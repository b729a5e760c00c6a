import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The global speed limits, the same editor as the status bar's, without Done.
PreferencesPage {
    id: page
    title: qsTr("Speed")

    SpeedLimitsView {
        objectName: "preferencesLimits"
        Layout.fillWidth: true
        padding: 0
        store: page.store
        showDone: false
    }
}
