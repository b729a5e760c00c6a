import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The alert for the store's error message. Dismissing it in any way clears the message.
AlertDialog {
    id: alert

    required property TransferStore store
    // While the add sheet is up it shows the error itself; the alert waits until it closes.
    readonly property bool wanted: store.errorMessage.length > 0 && !store.showAddSheet

    objectName: "errorAlert"
    heading: qsTr("Unable to complete the action")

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
        textFormat: Text.PlainText
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: Theme.primary
    }

    footer: DialogButtonBox {
        leftPadding: 24
        rightPadding: 24
        topPadding: 0
        bottomPadding: 20
        background: null
        ProminentButton {
            id: okButton
            objectName: "errorAlertOk"
            text: qsTr("OK")
            // The default button: Return takes it, as Space does.
            Keys.onReturnPressed: alert.accept()
            Keys.onEnterPressed: alert.accept()
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
    }
    onOpened: okButton.forceActiveFocus()
}
