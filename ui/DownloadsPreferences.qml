import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// Where new transfers go and how many download at once.
PreferencesPage {
    id: page
    title: qsTr("Downloads")

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Symbol {
            name: "folder"
            size: 16
            color: Theme.secondary
        }
        NameLabel {
            objectName: "downloadFolder"
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            text: page.store.defaultDownloadDirectory
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        Button {
            objectName: "chooseFolderButton"
            text: qsTr("Choose…")
            onClicked: page.store.chooseDownloadDirectory()
        }
    }

    PreferencesCaption {
        objectName: "folderCaption"
        text: qsTr("New transfers use this folder. You can choose a different folder when adding a transfer.")
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        CheckBox {
            id: queueEnabled
            objectName: "queueEnabled"
            leftPadding: 0
            text: qsTr("Download at most")
            Accessible.name: qsTr("Download at most a number of transfers at once")
            checked: page.store.downloadQueue.enabled
            onToggled: page.store.downloadQueue.enabled = checked
        }
        SpinBox {
            objectName: "queueCount"
            Layout.preferredWidth: Math.round(100 * Math.max(1, Theme.fontScale))
            enabled: queueEnabled.checked
            Accessible.name: qsTr("Transfers downloading at once")
            from: 1
            to: 999
            editable: true
            value: page.store.downloadQueue.count
            onValueModified: page.store.downloadQueue.count = value
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("transfers at once")
            elide: Text.ElideRight
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: queueEnabled.checked ? Theme.primary : Theme.secondary
        }
    }
}
