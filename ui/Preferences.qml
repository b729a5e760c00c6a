import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The preferences: the default download folder, the watched folder and the speed limits. A window of its own, made
// afresh each time it opens; every change applies at once, so there is nothing to confirm.
KelvorWindow {
    id: root

    required property QtObject store
    // The watched folder's settings; the section is left out without one.
    property QtObject watchFolder: null

    // Ctrl+Q quits from this window as from the main one.
    signal quitRequested()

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
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.quitRequested()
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
            NameLabel {
                objectName: "downloadFolder"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: root.store.defaultDownloadDirectory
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

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        ColumnLayout {
            objectName: "watchFolderSection"
            Layout.fillWidth: true
            visible: root.watchFolder !== null
            spacing: 10

            FilePanel {
                id: watchPanel
                kind: FilePanel.Folder
                title: "Choose a folder to watch for torrent files"
                prompt: "Choose folder"
                onChosen: (path) => {
                    root.watchFolder.folder = path
                    root.watchFolder.enabled = true
                }
            }

            Label {
                objectName: "watchFolderHeading"
                text: "Watch folder"
                font.pixelSize: Math.round(13 * Theme.fontScale)
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            CheckBox {
                objectName: "watchFolderBox"
                leftPadding: 0
                text: "Add torrent files saved in a folder"
                checked: root.watchFolder ? root.watchFolder.enabled : false
                font.pixelSize: Math.round(13 * Theme.fontScale)
                onToggled: {
                    root.watchFolder.enabled = checked
                    if (checked && root.watchFolder.folder.length === 0)
                        watchPanel.open("")
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                enabled: root.watchFolder ? root.watchFolder.enabled : false
                Symbol {
                    name: "folder"
                    size: 16
                    color: Theme.secondary
                }
                Label {
                    objectName: "watchFolderPath"
                    Layout.fillWidth: true
                    text: root.watchFolder ? root.watchFolder.folderText : ""
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pixelSize: Math.round(13 * Theme.fontScale)
                    color: Theme.primary
                }
                Button {
                    objectName: "chooseWatchFolderButton"
                    text: "Choose…"
                    Accessible.name: "Choose the watched folder"
                    onClicked: watchPanel.open(root.watchFolder.folder)
                }
            }
            CheckBox {
                objectName: "watchStartBox"
                leftPadding: 0
                enabled: root.watchFolder ? root.watchFolder.enabled : false
                text: "Start transfers added from the folder"
                checked: root.watchFolder ? root.watchFolder.startsTransfers : true
                font.pixelSize: Math.round(13 * Theme.fontScale)
                onToggled: root.watchFolder.startsTransfers = checked
            }
            Label {
                objectName: "watchFolderCaption"
                Layout.fillWidth: true
                text: "Each torrent file that appears there is added to the download folder above, then renamed to end in “.added”, or “.invalid” when it cannot be added."
                wrapMode: Text.Wrap
                font.pixelSize: Math.round(10 * Theme.fontScale)
                color: Theme.secondary
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: root.watchFolder !== null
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
