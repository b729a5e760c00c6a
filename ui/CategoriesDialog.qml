pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// "Categories": the library's categories with their download folders. A name with "/" is a
// category inside another ("Films/HD"). Changes are saved as they are made.
AlertDialog {
    id: dialog

    required property TransferStore store

    objectName: "categoriesDialog"
    heading: qsTr("Categories")
    width: Math.min(560, parent ? parent.width - 40 : 560)

    readonly property var names: Object.keys(store.categories).sort()

    function present() {
        nameField.text = ""
        folderField.text = ""
        open()
    }
    onOpened: nameField.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 8

        Label {
            Layout.fillWidth: true
            visible: dialog.names.length === 0
            text: qsTr("No categories yet. A category gives transfers a folder of their own.")
            wrapMode: Text.WordWrap
            color: Theme.secondary
        }
        Repeater {
            model: dialog.names
            RowLayout {
                id: entry
                required property string modelData
                Layout.fillWidth: true
                spacing: 8
                Label {
                    Layout.preferredWidth: 150
                    text: entry.modelData
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.primary
                }
                TextField {
                    objectName: "categoryFolder:" + entry.modelData
                    Layout.fillWidth: true
                    text: dialog.store.categories[entry.modelData] || ""
                    placeholderText: qsTr("Download folder")
                    Accessible.name: qsTr("Folder of %1").arg(entry.modelData)
                    onEditingFinished: if (text !== (dialog.store.categories[entry.modelData] || ""))
                                           dialog.store.setCategoryFolder(entry.modelData, text)
                }
                Button {
                    objectName: "categoryRemove:" + entry.modelData
                    text: qsTr("Remove")
                    onClicked: dialog.store.removeCategory(entry.modelData)
                }
            }
        }
        MenuSeparator { Layout.fillWidth: true }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            TextField {
                id: nameField
                objectName: "categoryName"
                Layout.preferredWidth: 150
                placeholderText: qsTr("Movies/HD")
                Accessible.name: qsTr("New category")
            }
            TextField {
                id: folderField
                objectName: "categoryNewFolder"
                Layout.fillWidth: true
                placeholderText: qsTr("~/Videos/HD")
                Accessible.name: qsTr("Its download folder")
                onAccepted: addButton.clicked()
            }
            Button {
                id: addButton
                objectName: "categoryAdd"
                text: qsTr("Add")
                enabled: nameField.text.trim().length > 0
                onClicked: {
                    dialog.store.setCategoryFolder(nameField.text.trim(), folderField.text.trim())
                    nameField.text = ""
                    folderField.text = ""
                    nameField.forceActiveFocus()
                }
            }
        }
    }

    footer: DialogButtonBox {
        leftPadding: 24
        rightPadding: 24
        topPadding: 0
        bottomPadding: 20
        background: null
        ProminentButton {
            objectName: "categoriesDone"
            text: qsTr("Done")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
}
