import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The preferences: the default download folder, the finished notification and the speed limits. A window of its own, made
// afresh each time it opens; every change applies at once, so there is nothing to confirm.
KelvorWindow {
    id: root

    required property QtObject store

    title: "Preferences"
    width: Math.round(410 * Math.max(1, Theme.fontScale))
    height: form.implicitHeight + 2 * 24
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    Shortcut {
        sequences: [StandardKey.Cancel, "Ctrl+W"]
        onActivated: root.close()
    }

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        Label {
            objectName: "downloadsHeading"
            text: "Downloads"
            font.pixelSize: Math.round(13 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Symbol {
                name: "folder"
                size: 16
                color: Theme.secondary
            }
            Label {
                objectName: "downloadFolder"
                Layout.fillWidth: true
                text: root.store.defaultDownloadDirectory
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: Theme.primary
            }
            Button {
                objectName: "chooseFolderButton"
                text: "Choose…"
                onClicked: root.store.chooseDownloadDirectory()
            }
        }

        Label {
            objectName: "folderCaption"
            Layout.fillWidth: true
            text: "New transfers use this folder. You can choose a different folder when adding a transfer."
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(10 * Theme.fontScale)
            color: Theme.secondary
        }

        CheckBox {
            objectName: "notifyWhenFinished"
            Layout.fillWidth: true
            text: "Notify me when a download finishes"
            Accessible.name: text
            checked: root.store.completions.enabled
            onToggled: root.store.completions.enabled = checked
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        SpeedLimitsView {
            objectName: "preferencesLimits"
            Layout.fillWidth: true
            padding: 0
            store: root.store
            showDone: false
        }
    }
}
