import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// The context menu of one row. It acts on the transfer it was opened for, whatever is selected.
Menu {
    id: menu

    property string torrentID: ""
    property string name: ""
    property string pauseText: "Pause"
    property string pauseSymbol: "pause"
    // The selected transfer's details: whether it downloads in order is known for that one only.
    property QtObject details: null
    readonly property bool knowsOrder: details !== null && details.transferID === torrentID

    signal showFilesRequested(string torrentID)
    signal toggleRequested(string torrentID)
    signal revealRequested(string torrentID)
    signal recheckRequested(string torrentID)
    signal removeRequested(string torrentID, string name)

    function openFor(row, position) {
        torrentID = row.torrentID
        name = row.name
        pauseText = row.contextPauseText
        pauseSymbol = row.pauseSymbol
        popup(row, position)
    }

    MenuItem {
        objectName: "menuShowFiles"
        text: "Show Files"
        icon.source: "image://symbol/list.bullet"
        icon.color: Theme.primary
        onTriggered: menu.showFilesRequested(menu.torrentID)
    }
    MenuItem {
        objectName: "menuPause"
        text: menu.pauseText
        icon.source: "image://symbol/" + menu.pauseSymbol
        icon.color: Theme.primary
        onTriggered: menu.toggleRequested(menu.torrentID)
    }
    MenuItem {
        objectName: "menuReveal"
        text: "Show in File Manager"
        icon.source: "image://symbol/folder"
        icon.color: Theme.primary
        onTriggered: menu.revealRequested(menu.torrentID)
    }
    MenuItem {
        objectName: "menuVerify"
        text: "Verify downloaded data"
        icon.source: "image://symbol/checkmark.shield"
        icon.color: Theme.primary
        onTriggered: menu.recheckRequested(menu.torrentID)
    }
    MenuItem {
        objectName: "menuDownloadInOrder"
        text: "Download in order"
        checkable: true
        enabled: menu.details !== null
        checked: menu.knowsOrder && menu.details.downloadInOrder
        onTriggered: {
            const wanted = checked
            checked = Qt.binding(() => menu.knowsOrder && menu.details.downloadInOrder)
            menu.details.setDownloadInOrderFor(menu.torrentID, wanted)
        }
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuRemove"
        text: "Remove transfer…"
        icon.source: "image://symbol/minus.circle"
        icon.color: Theme.red
        palette.windowText: Theme.red
        palette.text: Theme.red
        onTriggered: menu.removeRequested(menu.torrentID, menu.name)
    }
}
