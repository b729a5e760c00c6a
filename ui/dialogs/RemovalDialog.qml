import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The question before a transfer is removed. It shows the transfer as it was when the removal was
// asked for, even if the transfer changes or disappears meanwhile; Cancel has the focus, as
// destructive questions do on this desktop.
AlertDialog {
    id: dialog

    // {torrentID, name, fileCount, bytes} or null; fileCount and bytes are of the files on disk.
    property var candidate: null
    readonly property bool hasFiles: candidate !== null && candidate.fileCount > 0

    signal removeConfirmed(string torrentID)
    // Remove, and move the files to the trash.
    signal deleteConfirmed(string torrentID)
    signal finished()

    objectName: "removalDialog"
    heading: candidate && candidate.ids ? qsTr("Remove transfers?") : qsTr("Remove transfer?")

    // The window's Ctrl+Q stops at a modal sheet; the sheet hands it on, so Quit works here too.
    Shortcut {
        sequence: "Ctrl+Q"
        enabled: dialog.opened
        onActivated: {
            const window = dialog.contentItem.Window.window
            if (window && window.quitAction)
                window.quitAction.trigger()
        }
    }

    onCandidateChanged: candidate ? open() : close()
    onOpened: cancelButton.forceActiveFocus()
    onClosed: finished()

    Label {
        objectName: "removalMessage"
        width: parent.width
        text: !dialog.candidate ? "" : dialog.candidate.message ? dialog.candidate.message
            : ViewTexts.removalMessage(dialog.candidate.name, dialog.candidate.fileCount || 0, dialog.candidate.bytes || 0)
        textFormat: Text.PlainText
        // A name without spaces breaks anywhere rather than running past the dialog; a name too
        // long for a question is cut, and the message then shows whole in a tool tip.
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        maximumLineCount: 8
        elide: Text.ElideRight
        HoverHandler { id: messageHover }
        ToolTip.text: text
        ToolTip.visible: truncated && messageHover.hovered
        ToolTip.delay: 700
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
            objectName: "removalCancel"
            text: qsTr("Cancel")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "removalDelete"
            visible: dialog.hasFiles
            text: qsTr("Remove and Delete Files")
            palette.buttonText: Theme.red
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: {
                if (dialog.candidate)
                    dialog.deleteConfirmed(dialog.candidate.torrentID)
                dialog.close()
            }
        }
        Button {
            objectName: "removalRemove"
            text: qsTr("Remove")
            palette.buttonText: Theme.red
            DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
            onClicked: {
                if (dialog.candidate)
                    dialog.removeConfirmed(dialog.candidate.torrentID)
                dialog.close()
            }
        }
    }
}
