import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The alert for the store's error message. Dismissing it in any way clears the message.
Dialog {
    id: alert

    required property QtObject store
    // While the add sheet is up it shows the error itself; the alert waits until it closes.
    readonly property bool wanted: store.errorMessage.length > 0 && !store.showAddSheet

    objectName: "errorAlert"
    title: "Unable to complete the action"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(Math.max(implicitWidth, 340), 440)
    standardButtons: Dialog.Ok
    closePolicy: Popup.CloseOnEscape

    // The window's Ctrl+Q stops at a modal sheet; the sheet hands it on, so Quit works here too.
    Shortcut {
        sequence: "Ctrl+Q"
        enabled: alert.opened
        onActivated: {
            const window = alert.contentItem.Window.window
            if (window && window.quitAction)
                window.quitAction.trigger()
        }
    }

    onWantedChanged: wanted ? open() : close()
    Component.onCompleted: if (wanted) open()
    // Dismissed by the user: the message is done with. Hidden because the add sheet came up: the
    // message stays for the sheet to show, and the alert returns after it if still set.
    onClosed: if (!store.showAddSheet) store.errorMessage = ""

    Label {
        objectName: "errorAlertMessage"
        width: parent.width
        // Only while the alert is wanted: the add sheet shows messages meant for it itself.
        text: alert.wanted ? alert.store.errorMessage : ""
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: Theme.primary
    }
}
