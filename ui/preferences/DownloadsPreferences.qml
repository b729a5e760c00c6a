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

        SelectionCheckBox {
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

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        enabled: queueEnabled.checked

        Label {
            text: qsTr("Let the next start when one gets no data for")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: queueEnabled.checked ? Theme.primary : Theme.secondary
        }
        SpinBox {
            objectName: "queueStalledMinutes"
            Layout.preferredWidth: Math.round(100 * Math.max(1, Theme.fontScale))
            Accessible.name: qsTr("Minutes without data before the next transfer starts, 0 for never")
            from: 0
            to: 1440
            editable: true
            value: page.store.downloadQueue.stalledMinutes
            onValueModified: page.store.downloadQueue.stalledMinutes = value
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("minutes (0: never)")
            elide: Text.ElideRight
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: queueEnabled.checked ? Theme.primary : Theme.secondary
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Label {
            text: qsTr("Pause downloads when less than")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        SpinBox {
            objectName: "diskFloor"
            Layout.preferredWidth: Math.round(120 * Math.max(1, Theme.fontScale))
            Accessible.name: qsTr("Free space in megabytes below which downloads pause, 0 for automatic")
            from: 0
            to: 1000000
            stepSize: 100
            editable: true
            value: page.store.diskFloorMegabytes
            onValueModified: page.store.diskFloorMegabytes = value
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("MB are free on their disk (0: automatic)")
            elide: Text.ElideRight
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
    }
}
