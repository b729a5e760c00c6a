import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The question before a transfer whose folder holds none of its files downloads into that folder
// again: the drive it was on may only be unplugged, and then the download would fill the wrong disk.
AlertDialog {
    id: dialog

    property string torrentID: ""
    property string name: ""

    signal confirmed(string torrentID)

    function ask(id, transferName) {
        torrentID = id
        name = transferName
        open()
    }

    objectName: "downloadAgainDialog"
    heading: qsTr("Download “%1” again?").arg(dialog.name)
    onOpened: cancelButton.forceActiveFocus()

    Label {
        objectName: "downloadAgainMessage"
        width: parent.width
        text: qsTr("Its download folder holds none of its files. If they are on a drive that is not connected, connect it instead. Otherwise Kelvor checks what is in the folder and downloads the rest there.")
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: Theme.primary
    }

    footer: DialogButtonBox {
        leftPadding: 24
        rightPadding: 24
        topPadding: 0
        bottomPadding: 20
        spacing: 8
        background: null
        Button {
            id: cancelButton
            objectName: "downloadAgainCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "downloadAgainConfirm"
            text: qsTr("Download Again")
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: {
                dialog.confirmed(dialog.torrentID)
                dialog.close()
            }
        }
    }
}
