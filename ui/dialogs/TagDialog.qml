pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// "Add Tags": names separated by commas for the transfers it was opened for, with the library's
// tags offered as the last name is typed (Down, then Return, or a click takes one).
AlertDialog {
    id: dialog

    required property SidebarModel entries
    property var targets: []

    signal tagsChosen(var ids, var tags)

    objectName: "tagDialog"
    heading: targets.length > 1 ? qsTr("Add Tags to %n Transfers", "", targets.length) : qsTr("Add Tags")

    function present(ids) {
        targets = ids
        field.text = ""
        open()
    }
    onOpened: field.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 6
        TextField {
            id: field
            objectName: "tagField"
            Layout.fillWidth: true
            placeholderText: qsTr("linux, iso")
            Accessible.name: qsTr("Tags")
            readonly property var completions: dialog.entries.tagCompletions(text)
            Keys.onDownPressed: if (suggestions.count > 0) suggestions.forceActiveFocus()
            onAccepted: addButton.clicked()
        }
        ListView {
            id: suggestions
            objectName: "tagSuggestions"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(count, 5) * 26
            visible: count > 0
            clip: true
            model: field.completions
            keyNavigationEnabled: true
            Keys.onReturnPressed: take(currentIndex)
            Keys.onEnterPressed: take(currentIndex)
            function take(row) {
                if (row < 0 || row >= count)
                    return
                field.text = dialog.entries.completedTagText(field.text, model[row])
                field.forceActiveFocus()
            }
            delegate: Label {
                required property int index
                required property string modelData
                width: ListView.view.width
                height: 26
                leftPadding: 8
                verticalAlignment: Text.AlignVCenter
                text: modelData
                textFormat: Text.PlainText
                color: Theme.primary
                background: Rectangle {
                    color: suggestions.activeFocus && suggestions.currentIndex === index ? Qt.alpha(Theme.accent, 0.18) : "transparent"
                }
                TapHandler { onTapped: suggestions.take(index) }
            }
        }
    }

    footer: DialogButtonBox {
        leftPadding: 24
        rightPadding: 24
        topPadding: 0
        bottomPadding: 20
        spacing: 8
        background: null
        Button {
            objectName: "tagCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        ProminentButton {
            id: addButton
            objectName: "tagAdd"
            text: qsTr("Add")
            enabled: dialog.entries.parsedTags(field.text).length > 0
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: {
                const tags = dialog.entries.parsedTags(field.text)
                if (tags.length > 0)
                    dialog.tagsChosen(dialog.targets, tags)
                dialog.close()
            }
        }
    }
}
