import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// What Kelvor does beside the transfers: the finished notification and keeping the computer awake.
PreferencesPage {
    id: page
    title: qsTr("General")

    SelectionCheckBox {
        objectName: "notifyWhenFinished"
        leftPadding: 0 // aligned with the heading
        Layout.fillWidth: true
        text: qsTr("Notify me when a download finishes")
        Accessible.name: text
        checked: page.store.completions.enabled
        onToggled: page.store.completions.enabled = checked
    }

    SelectionCheckBox {
        objectName: "quitWhenWindowClosed"
        visible: page.windowClosing !== null
        leftPadding: 0
        Layout.fillWidth: true
        text: qsTr("Quit when the window is closed")
        Accessible.name: text
        checked: page.windowClosing ? page.windowClosing.quitWhenWindowClosed : false
        onToggled: page.windowClosing.quitWhenWindowClosed = checked
    }

    SelectionCheckBox {
        objectName: "stayAwake"
        leftPadding: 0
        Layout.fillWidth: true
        text: qsTr("Keep the computer awake while downloading")
        Accessible.name: text
        checked: page.store.stayAwake.enabled
        onToggled: page.store.stayAwake.enabled = checked
    }
}
