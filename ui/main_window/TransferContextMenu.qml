import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// The context menu of one row. It acts on the transfer it was opened for, whatever is selected.
FittedMenu {
    id: transferMenu

    property string torrentID: ""
    property string name: ""
    property string pauseText: qsTr("Pause")
    property string pauseSymbol: "pause"
    // Its folder holds none of its files: downloading it again is offered (after a question).
    property bool heldForFiles: false
    property bool waitingForData: false
    // The transfer's own seeding goal as SeedingGoals keys it ("" when it follows the default),
    // and the default's text.
    property string goalKey: ""
    property string defaultGoalText: ""
    // The queue's moves are offered while "Download at most N transfers at once" is on.
    property bool queueEnabled: false
    // The selected transfer's details: whether it downloads in order is known for that one only.
    property AbstractTransferDetails details: null
    readonly property bool knowsOrder: details !== null && details.transferID === torrentID
    // How far a symbol and its spacing move an item's text.
    readonly property real symbolIndent: 22

    signal showFilesRequested(string torrentID)
    signal toggleRequested(string torrentID)
    signal revealRequested(string torrentID)
    signal recheckRequested(string torrentID)
    signal downloadAgainRequested(string torrentID, string name)
    signal dataFolderRequested(string torrentID)
    signal moveRequested(string torrentID)
    signal removeRequested(string torrentID, string name)
    signal copyMagnetRequested(string torrentID)
    signal openFolderRequested(string torrentID)
    signal announceRequested(string torrentID)
    signal seedingGoalRequested(string torrentID, string kind, real ratio, int minutes)
    signal defaultSeedingGoalRequested(string torrentID)
    // "up", "down", "top" or "bottom".
    signal queueMoveRequested(string torrentID, string move)
    // Categories and tags: the library's category names, and the transfer's own.
    property var categories: []
    property string category: ""
    property var tags: []
    signal categoryRequested(string torrentID, string category)
    signal manageCategoriesRequested()
    signal tagsRequested(string torrentID)
    signal tagRemovalRequested(string torrentID, string tag)

    function openFor(row, position, goal) {
        torrentID = row.torrentID
        name = row.name
        pauseText = row.contextPauseText
        pauseSymbol = row.pauseSymbol
        heldForFiles = row.heldForFiles
        waitingForData = row.waitingForData
        goalKey = goal || ""
        popup(row, position)
    }

    MenuItem {
        objectName: "menuShowFiles"
        text: qsTr("Show Files")
        icon.source: "image://symbol/list.bullet"
        icon.color: Theme.primary
        onTriggered: transferMenu.showFilesRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuPause"
        text: transferMenu.pauseText
        icon.source: "image://symbol/" + transferMenu.pauseSymbol
        icon.color: Theme.primary
        onTriggered: transferMenu.toggleRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuReveal"
        text: qsTr("Show in File Manager")
        icon.source: "image://symbol/folder"
        icon.color: Theme.primary
        onTriggered: transferMenu.revealRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuOpenFolder"
        text: qsTr("Open Folder")
        icon.source: "image://symbol/folder"
        icon.color: Theme.primary
        onTriggered: transferMenu.openFolderRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuCopyMagnet"
        // No symbol of its own: the text lines up with those of the items that have one.
        leftPadding: padding + transferMenu.symbolIndent
        text: qsTr("Copy Magnet Link")
        onTriggered: transferMenu.copyMagnetRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuAnnounce"
        // No symbol of its own: the text lines up with those of the items that have one.
        leftPadding: padding + transferMenu.symbolIndent
        text: qsTr("Announce Now")
        onTriggered: transferMenu.announceRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuVerify"
        text: qsTr("Verify downloaded data")
        icon.source: "image://symbol/checkmark.shield"
        icon.color: Theme.primary
        onTriggered: transferMenu.recheckRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuDataIsThere"
        text: qsTr("The Data Is Already There…")
        enabled: transferMenu.waitingForData
        onTriggered: transferMenu.dataFolderRequested(transferMenu.torrentID)
    }
    MenuItem {
        objectName: "menuDownloadAgain"
        text: qsTr("Download Again…")
        enabled: transferMenu.heldForFiles
        onTriggered: transferMenu.downloadAgainRequested(transferMenu.torrentID, transferMenu.name)
    }
    MenuItem {
        objectName: "menuDownloadInOrder"
        text: qsTr("Download in order")
        checkable: true
        enabled: transferMenu.details !== null
        checked: transferMenu.knowsOrder && transferMenu.details.downloadInOrder
        onTriggered: {
            const wanted = checked
            checked = Qt.binding(() => transferMenu.knowsOrder && transferMenu.details.downloadInOrder)
            transferMenu.details.setDownloadInOrderFor(transferMenu.torrentID, wanted)
        }
    }
    FittedMenu {
        id: goalMenu
        objectName: "menuSeedingGoal"
        title: qsTr("Stop Seeding")

        // Each choice is checked while it is the transfer's goal. A click toggles a checkable item
        // by itself; the binding is put back so that the mark keeps following the transfer.
        Instantiator {
            model: [
                {name: "goalDefault", text: "", key: "", kind: "", ratio: 0, minutes: 0},
                {name: "goalRatio1", text: qsTr("At Ratio 1.00"), key: "ratio:1", kind: "ratio", ratio: 1, minutes: 0},
                {name: "goalRatio2", text: qsTr("At Ratio 2.00"), key: "ratio:2", kind: "ratio", ratio: 2, minutes: 0},
                {name: "goalRatio5", text: qsTr("At Ratio 5.00"), key: "ratio:5", kind: "ratio", ratio: 5, minutes: 0},
                {name: "goalDay", text: qsTr("After 1 Day"), key: "time:1440", kind: "time", ratio: 0, minutes: 1440},
                {name: "goalWeek", text: qsTr("After 1 Week"), key: "time:10080", kind: "time", ratio: 0, minutes: 10080},
                {name: "goalNever", text: qsTr("Never"), key: "never", kind: "never", ratio: 0, minutes: 0},
            ]
            delegate: MenuItem {
                id: goalItem
                required property var modelData
                objectName: modelData.name
                // One goal at a time: a radio mark, where the style would draw a check box.
                indicator: RadioMark {
                    x: goalItem.leftPadding
                    y: goalItem.topPadding + (goalItem.availableHeight - height) / 2
                    visible: goalItem.checkable
                    checked: goalItem.checked
                    tint: goalItem.enabled ? Theme.primary : Theme.disabled
                }
                text: modelData.key === "" ? qsTr("As in Preferences (%1)").arg(transferMenu.defaultGoalText) : modelData.text
                checkable: true
                checked: transferMenu.goalKey === modelData.key
                onTriggered: {
                    checked = Qt.binding(() => transferMenu.goalKey === modelData.key)
                    if (modelData.key === "")
                        transferMenu.defaultSeedingGoalRequested(transferMenu.torrentID)
                    else
                        transferMenu.seedingGoalRequested(transferMenu.torrentID, modelData.kind, modelData.ratio, modelData.minutes)
                }
            }
            onObjectAdded: (index, object) => goalMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => goalMenu.removeItem(object)
        }
    }
    FittedMenu {
        objectName: "menuQueue"
        title: qsTr("Queue")
        enabled: transferMenu.queueEnabled
        MenuItem {
            objectName: "menuMoveUp"
            text: qsTr("Move Up")
            onTriggered: transferMenu.queueMoveRequested(transferMenu.torrentID, "up")
        }
        MenuItem {
            objectName: "menuMoveDown"
            text: qsTr("Move Down")
            onTriggered: transferMenu.queueMoveRequested(transferMenu.torrentID, "down")
        }
        MenuItem {
            objectName: "menuMoveToTop"
            text: qsTr("To Top")
            onTriggered: transferMenu.queueMoveRequested(transferMenu.torrentID, "top")
        }
        MenuItem {
            objectName: "menuMoveToBottom"
            text: qsTr("To Bottom")
            onTriggered: transferMenu.queueMoveRequested(transferMenu.torrentID, "bottom")
        }
    }
    MenuItem {
        objectName: "menuMoveData"
        text: qsTr("Move Data…")
        icon.source: "image://symbol/folder"
        icon.color: Theme.primary
        onTriggered: transferMenu.moveRequested(transferMenu.torrentID)
    }
    Menu {
        id: categoryMenu
        objectName: "menuCategory"
        title: qsTr("Category")
        MenuItem {
            objectName: "categoryNone"
            text: qsTr("None")
            checkable: true
            checked: transferMenu.category === ""
            onTriggered: {
                checked = Qt.binding(() => transferMenu.category === "")
                transferMenu.categoryRequested(transferMenu.torrentID, "")
            }
        }
        Instantiator {
            model: transferMenu.categories
            delegate: MenuItem {
                required property string modelData
                objectName: "category:" + modelData
                text: modelData
                checkable: true
                checked: transferMenu.category === modelData
                onTriggered: {
                    checked = Qt.binding(() => transferMenu.category === modelData)
                    transferMenu.categoryRequested(transferMenu.torrentID, modelData)
                }
            }
            onObjectAdded: (index, object) => categoryMenu.insertItem(index + 1, object)
            onObjectRemoved: (index, object) => categoryMenu.removeItem(object)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "menuManageCategories"
            text: qsTr("Manage Categories…")
            onTriggered: transferMenu.manageCategoriesRequested()
        }
    }
    MenuItem {
        objectName: "menuAddTags"
        text: qsTr("Add Tags…")
        onTriggered: transferMenu.tagsRequested(transferMenu.torrentID)
    }
    Menu {
        id: tagMenu
        objectName: "menuRemoveTag"
        title: qsTr("Remove Tag")
        enabled: transferMenu.tags.length > 0
        Instantiator {
            model: transferMenu.tags
            delegate: MenuItem {
                required property string modelData
                text: modelData
                onTriggered: transferMenu.tagRemovalRequested(transferMenu.torrentID, modelData)
            }
            onObjectAdded: (index, object) => tagMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => tagMenu.removeItem(object)
        }
    }
    MenuSeparator {}
    MenuItem {
        objectName: "menuRemove"
        text: qsTr("Remove transfer…")
        icon.source: "image://symbol/minus.circle"
        icon.color: Theme.red
        palette.windowText: Theme.red
        palette.text: Theme.red
        onTriggered: transferMenu.removeRequested(transferMenu.torrentID, transferMenu.name)
    }
    // The same question, which offers to delete the files as well.
    MenuItem {
        objectName: "menuRemoveAndDelete"
        // No symbol of its own: the text lines up with those of the items that have one.
        leftPadding: padding + transferMenu.symbolIndent
        text: qsTr("Remove and Delete Files…")
        palette.windowText: Theme.red
        palette.text: Theme.red
        onTriggered: transferMenu.removeRequested(transferMenu.torrentID, transferMenu.name)
    }
}
