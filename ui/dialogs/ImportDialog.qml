import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// File ▸ Import From Another Client…: the libraries of other clients found in the user's folders,
// each with a checkbox, then the summary of what came in. Nothing of the other client changes.
Dialog {
    id: dialog

    required property TransferStore store

    objectName: "importDialog"
    title: qsTr("Import From Another Client")
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.round(440 * Math.max(1, Theme.fontScale))
    closePolicy: Popup.CloseOnEscape

    // Folders the user left unchecked; every library found starts checked.
    property var unchecked: ({})
    readonly property bool showingSummary: importer.summary.length > 0 && !importer.importing

    function present() {
        unchecked = {}
        importer.reset()
        importer.scan()
        open()
    }

    function chosenFolders() {
        const folders = []
        for (let i = 0; i < importer.libraries.length; ++i) {
            const folder = importer.libraries[i].folder
            if (!unchecked[folder])
                folders.push(folder)
        }
        return folders
    }

    ClientImport {
        id: importer
        objectName: "clientImport"
        store: dialog.store
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        Label {
            objectName: "importIntro"
            Layout.fillWidth: true
            visible: !dialog.showingSummary
            wrapMode: Text.Wrap
            color: Theme.primary
            font.pixelSize: Math.round(13 * Theme.fontScale)
            text: importer.scanning ? qsTr("Looking for qBittorrent and Transmission libraries…")
                : importer.libraries.length === 0 ? qsTr("No qBittorrent or Transmission library was found.")
                : qsTr("Each transfer keeps its folder, file choice, progress and paused state, and needs no check. The other client’s files are not changed.")
        }

        Repeater {
            model: dialog.showingSummary ? [] : importer.libraries
            delegate: CheckBox {
                required property var modelData
                objectName: "importLibrary"
                Layout.fillWidth: true
                checked: !dialog.unchecked[modelData.folder]
                enabled: !importer.importing
                text: modelData.client + " · " + modelData.countText + " · " + modelData.sizeText
                Accessible.name: text
                ToolTip.visible: hovered
                ToolTip.delay: 700
                ToolTip.text: modelData.folder
                onToggled: {
                    const next = Object.assign({}, dialog.unchecked)
                    if (checked)
                        delete next[modelData.folder]
                    else
                        next[modelData.folder] = true
                    dialog.unchecked = next
                }
            }
        }

        Label {
            objectName: "importSummary"
            Layout.fillWidth: true
            visible: dialog.showingSummary
            wrapMode: Text.Wrap
            color: Theme.primary
            font.pixelSize: Math.round(13 * Theme.fontScale)
            text: importer.summary
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "importClose"
            text: dialog.showingSummary ? qsTr("Done") : qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "importStart"
            visible: !dialog.showingSummary
            text: importer.importing ? (importer.progressText.length > 0 ? importer.progressText : qsTr("Importing…"))
                                     : qsTr("Import")
            enabled: !importer.scanning && !importer.importing && dialog.chosenFolders().length > 0
                     && dialog.store.isReady
            DialogButtonBox.buttonRole: DialogButtonBox.ActionRole
            onClicked: importer.importFolders(dialog.chosenFolders())
        }
    }
}
