pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// "Categories": the library's categories with their download folders and seeding goals (when a
// transfer stops seeding, and whether it then leaves the library). A name with "/" is a category
// inside another ("Films/HD"). Changes are saved as they are made.
AlertDialog {
    id: dialog

    required property TransferStore store

    objectName: "categoriesDialog"
    heading: qsTr("Categories")
    width: Math.min(760, parent ? parent.width - 40 : 760)

    readonly property var names: Object.keys(store.categories).sort()
    // The seeding goals a category can have, as the context menu offers them for one transfer.
    readonly property var goals: [
        {key: "", kind: "", ratio: 0, minutes: 0, text: qsTr("As in Preferences")},
        {key: "ratio:1", kind: "ratio", ratio: 1, minutes: 0, text: qsTr("At Ratio 1.00")},
        {key: "ratio:2", kind: "ratio", ratio: 2, minutes: 0, text: qsTr("At Ratio 2.00")},
        {key: "ratio:5", kind: "ratio", ratio: 5, minutes: 0, text: qsTr("At Ratio 5.00")},
        {key: "time:1440", kind: "time", ratio: 0, minutes: 1440, text: qsTr("After 1 Day")},
        {key: "time:10080", kind: "time", ratio: 0, minutes: 10080, text: qsTr("After 1 Week")},
        {key: "never", kind: "never", ratio: 0, minutes: 0, text: qsTr("Never")},
    ]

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
                ComboBox {
                    id: goalChoice
                    objectName: "categoryGoal:" + entry.modelData
                    readonly property var rules: dialog.store.categoryGoals[entry.modelData] || ({goal: "", remove: false})
                    Layout.preferredWidth: 150
                    textRole: "text"
                    model: dialog.goals
                    currentIndex: Math.max(0, dialog.goals.findIndex(goal => goal.key === goalChoice.rules.goal))
                    Accessible.name: qsTr("Stop seeding in %1").arg(entry.modelData)
                    onActivated: (index) => {
                        const goal = dialog.goals[index]
                        dialog.store.setCategoryGoal(entry.modelData, goal.kind, goal.ratio, goal.minutes, goalChoice.rules.remove)
                    }
                }
                SelectionCheckBox {
                    objectName: "categoryGoalRemoves:" + entry.modelData
                    text: qsTr("Then remove")
                    enabled: goalChoice.rules.goal.length > 0 && goalChoice.rules.goal !== "never"
                    checked: goalChoice.rules.remove
                    ToolTip.text: qsTr("Remove the transfer from Kelvor once the goal is reached; its files stay on disk.")
                    ToolTip.visible: hovered
                    ToolTip.delay: 700
                    onToggled: {
                        const goal = dialog.goals[goalChoice.currentIndex]
                        dialog.store.setCategoryGoal(entry.modelData, goal.kind, goal.ratio, goal.minutes, checked)
                        checked = Qt.binding(() => goalChoice.rules.remove)
                    }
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
