import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The question before a transfer is removed. It shows the transfer as it was when the removal was
// asked for, even if the transfer changes or disappears meanwhile; Cancel has the focus, as
// destructive questions do on this desktop.
Dialog {
    id: dialog

    // {torrentID, name} or null.
    property var candidate: null

    signal removeConfirmed(string torrentID)
    signal finished()

    objectName: "removalDialog"
    title: "Remove transfer?"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Math.max(implicitWidth, 340), 440)
    closePolicy: Popup.CloseOnEscape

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
        text: dialog.candidate ? ViewTexts.removalMessage(dialog.candidate.name) : ""
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: Theme.primary
    }

    footer: DialogButtonBox {
        Button {
            id: cancelButton
            objectName: "removalCancel"
            text: "Cancel"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "removalRemove"
            text: "Remove"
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
