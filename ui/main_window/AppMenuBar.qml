import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// The main window's menus. Commands the toolbar also offers share its action, so menu item,
// button and shortcut are one thing; the Transfer menu's titles and enabled states follow the store.
MenuBar {
    id: bar

    required property TransferStore store
    required property ContentView content
    required property Action quitAction
    required property Action closeAction

    signal preferencesRequested()
    signal createTorrentRequested()
    signal aboutRequested()
    signal feedsRequested()

    // The "&" in a title marks its mnemonic; a screen reader is to hear only the word.
    delegate: MenuBarItem {
        Accessible.name: text.replace("&", "")
    }

    MenuStatePresenter {
        id: menuState
        feed: bar.store
        selectedID: bar.store.selectedID
        hasActiveTransfers: bar.store.hasActiveTransfers
        torrentCount: bar.content.transfers.totalCount
        isReady: bar.store.isReady
    }

    // The selected transfer's id when the command runs, or "" when it has gone meanwhile.
    function selectedID() {
        const selected = bar.store.selectedTorrent
        return selected.torrentID !== undefined ? selected.torrentID : ""
    }

    Action {
        id: openAction
        text: qsTr("Open Torrent File…")
        shortcut: "Ctrl+O"
        onTriggered: bar.store.chooseTorrentFile()
    }
    Action {
        id: createAction
        text: qsTr("Create Torrent…")
        shortcut: "Ctrl+Shift+N"
        onTriggered: bar.createTorrentRequested()
    }
    Action {
        id: importAction
        text: qsTr("Import From Another Client…")
        onTriggered: bar.content.presentImport()
    }
    Action {
        id: feedsAction
        text: qsTr("Feeds…")
        shortcut: "Ctrl+Shift+F"
        onTriggered: bar.feedsRequested()
    }
    Action {
        id: removeAction
        text: menuState.removeTitle
        enabled: menuState.removeEnabled
        onTriggered: {
            const selected = bar.store.selectedTorrent
            if (selected.torrentID !== undefined)
                bar.content.askRemoval(selected.torrentID, selected.name)
        }
    }
    Action {
        id: preferencesAction
        text: qsTr("Preferences…")
        shortcut: "Ctrl+,"
        onTriggered: bar.preferencesRequested()
    }
    Action {
        id: pauseAction
        text: menuState.pauseTitle
        enabled: menuState.pauseEnabled
        shortcut: "Ctrl+P"
        onTriggered: {
            const id = bar.selectedID()
            if (id.length > 0)
                bar.content.toggleFrom(id, bar.store.selectedTorrent.isRunning)
        }
    }
    Action {
        id: revealAction
        text: menuState.revealTitle
        enabled: menuState.revealEnabled
        shortcut: "Ctrl+R"
        onTriggered: {
            const id = bar.selectedID()
            if (id.length > 0)
                bar.store.reveal(id)
        }
    }
    Action {
        id: verifyAction
        text: menuState.verifyTitle
        enabled: menuState.verifyEnabled
        onTriggered: {
            const id = bar.selectedID()
            const ids = bar.content.transfers.commandTargets(id)
            if (ids.length > 1)
                bar.store.recheckMany(ids)
            else if (id.length > 0)
                bar.store.recheck(id)
        }
    }
    Action {
        id: moveDataAction
        text: qsTr("Move Data…")
        enabled: menuState.verifyEnabled
        onTriggered: {
            const id = bar.selectedID()
            const ids = bar.content.transfers.commandTargets(id)
            if (ids.length > 1)
                bar.store.chooseMoveFolderMany(ids)
            else if (id.length > 0)
                bar.store.chooseMoveFolder(id)
        }
    }
    Action {
        id: selectAllAction
        text: qsTr("Select All")
        shortcut: StandardKey.SelectAll
        enabled: bar.content.transfers.count > 0
        onTriggered: bar.content.transfers.selectAll()
    }
    Action {
        id: sidebarAction
        text: qsTr("Show Sidebar")
        checkable: true
        checked: bar.content.showSidebar
        shortcut: "Ctrl+Alt+S"
        onTriggered: bar.content.showSidebar = !bar.content.showSidebar
    }
    Action {
        id: categoriesAction
        text: qsTr("Categories…")
        onTriggered: bar.content.categoriesDialog.present()
    }
    Action {
        id: aboutAction
        text: qsTr("About Kelvor")
        onTriggered: bar.aboutRequested()
    }

    FittedMenu {
        objectName: "fileMenu"
        title: qsTr("&File")
        ShortcutMenuItem { objectName: "addMenuItem"; keys: "Ctrl+N"; action: bar.content.addMenuAction }
        ShortcutMenuItem { objectName: "openMenuItem"; keys: "Ctrl+O"; action: openAction }
        ShortcutMenuItem { objectName: "createMenuItem"; keys: "Ctrl+Shift+N"; action: createAction }
        ShortcutMenuItem { objectName: "importMenuItem"; action: importAction }
        ShortcutMenuItem { objectName: "feedsMenuItem"; keys: "Ctrl+Shift+F"; action: feedsAction }
        MenuSeparator {}
        ShortcutMenuItem { objectName: "closeMenuItem"; keys: "Ctrl+W"; action: bar.closeAction }
        ShortcutMenuItem { objectName: "quitMenuItem"; keys: "Ctrl+Q"; action: bar.quitAction }
    }
    FittedMenu {
        objectName: "editMenu"
        title: qsTr("&Edit")
        ShortcutMenuItem { objectName: "removeMenuItem"; action: removeAction }
        ShortcutMenuItem { objectName: "selectAllMenuItem"; keys: "Ctrl+A"; action: selectAllAction }
        MenuSeparator {}
        ShortcutMenuItem { objectName: "preferencesMenuItem"; keys: "Ctrl+,"; action: preferencesAction }
    }
    FittedMenu {
        id: viewMenu
        objectName: "viewMenu"
        title: qsTr("&View")
        ShortcutMenuItem { objectName: "sidebarMenuItem"; keys: "Ctrl+Alt+S"; action: sidebarAction }
        MenuSeparator {}
        Menu {
            id: sortMenu
            objectName: "sortMenu"
            title: qsTr("Sort By")
            Instantiator {
                model: bar.content.transfers.sortKeys
                delegate: MenuItem {
                    required property string modelData
                    objectName: "sort:" + modelData
                    text: bar.content.transfers.sortKeyTitle(modelData)
                    checkable: true
                    checked: bar.content.transfers.sortKey === modelData
                    onTriggered: {
                        checked = Qt.binding(() => bar.content.transfers.sortKey === modelData)
                        bar.content.transfers.sortKey = modelData
                    }
                }
                onObjectAdded: (index, object) => sortMenu.insertItem(index, object)
                onObjectRemoved: (index, object) => sortMenu.removeItem(object)
            }
            MenuSeparator {}
            MenuItem {
                objectName: "sortAscending"
                text: qsTr("Ascending")
                checkable: true
                checked: bar.content.transfers.sortAscending
                onTriggered: {
                    checked = Qt.binding(() => bar.content.transfers.sortAscending)
                    bar.content.transfers.sortAscending = true
                }
            }
            MenuItem {
                objectName: "sortDescending"
                text: qsTr("Descending")
                checkable: true
                checked: !bar.content.transfers.sortAscending
                onTriggered: {
                    checked = Qt.binding(() => !bar.content.transfers.sortAscending)
                    bar.content.transfers.sortAscending = false
                }
            }
        }
        MenuSeparator {}
        ShortcutMenuItem { objectName: "categoriesMenuItem"; action: categoriesAction }
    }
    FittedMenu {
        objectName: "transferMenu"
        title: qsTr("&Transfer")
        ShortcutMenuItem { objectName: "pauseMenuItem"; keys: "Ctrl+P"; action: pauseAction }
        ShortcutMenuItem {
            objectName: "pauseAllMenuItem"
            keys: "Ctrl+Shift+P"
            action: bar.content.pauseAllAction
            // The toolbar writes this command in sentence case; the menu in title case.
            text: menuState.pauseAllTitle
        }
        MenuSeparator {}
        ShortcutMenuItem { objectName: "revealMenuItem"; keys: "Ctrl+R"; action: revealAction }
        ShortcutMenuItem { objectName: "verifyMenuItem"; action: verifyAction }
        ShortcutMenuItem { objectName: "moveDataMenuItem"; action: moveDataAction }
    }
    Menu {
        objectName: "helpMenu"
        title: qsTr("&Help")
        ShortcutMenuItem { objectName: "aboutMenuItem"; action: aboutAction }
    }
}
