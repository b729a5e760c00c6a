import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The main window "Kelvor". The application makes one whenever the window is shown and drops it
// when it closes, so view state starts afresh; the store lives on.
KelvorWindow {
    id: window

    required property TransferStore store
    // The selected transfer's details (TransferDetails); none in views that do without.
    property AbstractTransferDetails details: null
    // Set while the application saves its transfers before quitting.
    property bool quitting: false
    readonly property alias content: content
    readonly property alias quitAction: quitAction
    readonly property alias closeAction: closeAction

    signal quitRequested()
    signal preferencesRequested()
    signal feedsRequested()

    title: "Kelvor"
    minimumWidth: 650
    minimumHeight: 420
    width: 790
    height: 550

    menuBar: AppMenuBar {
        objectName: "menuBar"
        store: window.store
        content: content
        quitAction: quitAction
        closeAction: closeAction
        onPreferencesRequested: window.preferencesRequested()
        onFeedsRequested: window.feedsRequested()
        onCreateTorrentRequested: createSheetSlot.active = true
        onAboutRequested: aboutDialog.open()
    }

    AboutDialog {
        id: aboutDialog
    }

    // One Create Torrent sheet at a time, made afresh each time it is asked for.
    Loader {
        id: createSheetSlot
        objectName: "createSheetSlot"
        active: false
        sourceComponent: Component {
            CreateTorrentView {
                store: window.store
                onClosed: createSheetSlot.active = false
            }
        }
    }

    ContentView {
        id: content
        objectName: "contentView"
        anchors.fill: parent
        store: window.store
        details: window.details
        addSheet: Component {
            AddTransferView { store: window.store }
        }
        statusBar: Component {
            StatusBar {
                objectName: "statusBar"
                store: window.store
                transferCount: content.transfers.totalCount
                showLimits: content.showLimits
                onShowLimitsRequested: (show) => content.showLimits = show
            }
        }
        fileSelection: Component {
            TorrentFilesView {
                store: window.store
                transferID: window.store.selectedID
                details: window.details
            }
        }
    }

    // The File menu of the shell will show these two as well. The keys are written out: without
    // a desktop theme (offscreen, bare X11) StandardKey.Quit has no key at all and Close is Ctrl+F4.
    Action {
        id: quitAction
        text: qsTr("Quit")
        shortcut: "Ctrl+Q"
        onTriggered: window.quitRequested()
    }
    Action {
        id: closeAction
        text: qsTr("Close Window")
        shortcut: "Ctrl+W"
        onTriggered: window.close()
    }

    Popup {
        id: saving
        objectName: "savingPopup"
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        padding: 24
        visible: window.quitting

        RowLayout {
            spacing: 12
            BusyIndicator {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                running: saving.visible
            }
            Label {
                objectName: "savingText"
                text: window.store.statusMessage
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: Theme.primary
            }
        }
    }
}
