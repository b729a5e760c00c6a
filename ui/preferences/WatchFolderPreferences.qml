import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// A folder whose torrent files are added by themselves.
PreferencesPage {
    id: page
    objectName: "watchFolderSection"
    title: qsTr("Watch folder")

    FilePanel {
        id: watchPanel
        kind: FilePanel.Folder
        title: qsTr("Choose a folder to watch for torrent files")
        prompt: qsTr("Choose folder")
        onChosen: (path) => {
            page.watchFolder.folder = path
            page.watchFolder.enabled = true
        }
    }

    SelectionCheckBox {
        objectName: "watchFolderBox"
        leftPadding: 0
        text: qsTr("Add torrent files saved in a folder")
        checked: page.watchFolder ? page.watchFolder.enabled : false
        font.pixelSize: Math.round(13 * Theme.fontScale)
        onToggled: {
            page.watchFolder.enabled = checked
            if (checked && page.watchFolder.folder.length === 0)
                watchPanel.open("")
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        enabled: page.watchFolder ? page.watchFolder.enabled : false
        Symbol {
            name: "folder"
            size: 16
            color: Theme.secondary
        }
        Label {
            objectName: "watchFolderPath"
            Layout.fillWidth: true
            text: page.watchFolder ? page.watchFolder.folderText : ""
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        Button {
            objectName: "chooseWatchFolderButton"
            text: qsTr("Choose…")
            Accessible.name: qsTr("Choose the watched folder")
            onClicked: watchPanel.open(page.watchFolder.folder)
        }
    }
    SelectionCheckBox {
        objectName: "watchStartBox"
        leftPadding: 0
        enabled: page.watchFolder ? page.watchFolder.enabled : false
        text: qsTr("Start transfers added from the folder")
        checked: page.watchFolder ? page.watchFolder.startsTransfers : true
        font.pixelSize: Math.round(13 * Theme.fontScale)
        onToggled: page.watchFolder.startsTransfers = checked
    }
    PreferencesCaption {
        objectName: "watchFolderCaption"
        text: qsTr("Each torrent file that appears there is added to the download folder, then renamed to end in “.added”, or “.invalid” when it cannot be added.")
    }
}
