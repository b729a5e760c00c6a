pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The main window's content: toolbar, filter bar, search bar, the list or a placeholder, the
// detail shelf, the status bar slot, the alerts and the drop target. Its own state (filter,
// search, shown panels, removal candidate) starts afresh with each window; the selection lives in
// the store.
Item {
    id: root

    required property TransferStore store
    // Filled in by the add sheet and the status bar, which are views of their own.
    property Component addSheet: null
    property Component statusBar: null
    property Component fileSelection: null

    property string filter: "All transfers"
    property string query: ""
    property bool showSearch: false
    property bool showDetails: true
    property bool showFiles: false
    // The selected transfer's peers, trackers, pieces and rates (TransferDetails); null without.
    property AbstractTransferDetails details: null
    // The section below the shelf other than the files ("peers", "trackers", "pieces",
    // "activity", or ""); the files keep their own switch, showFiles.
    property string detailSection: ""
    readonly property string shownSection: showFiles ? "files" : detailSection
    property bool showLimits: false
    property var removalCandidate: null
    // The sidebar (View ▸ Show Sidebar, remembered) and its chosen entry.
    property bool showSidebar: false
    property string sidebarEntry: "all"
    onShowSidebarChanged: if (shown) store.setViewPreference("showSidebar", showSidebar)
    readonly property bool isDropTargeted: dropArea.containsDrag && dropArea.acceptable

    readonly property alias transfers: visibleTransfers
    readonly property alias addAction: addAction
    readonly property alias addMenuAction: addMenuAction
    readonly property alias pauseAllAction: pauseAllAction
    readonly property alias searchAction: searchAction
    readonly property alias detailsAction: detailsAction
    readonly property alias transferList: list
    readonly property alias categoriesDialog: categoriesDialog

    // The add sheet takes up the text; an empty text opens it with empty fields.
    function openAddSheet(text) {
        store.errorMessage = ""
        store.incomingSource = text
        store.showAddSheet = true
    }

    function keepSelectionVisible() {
        if (!shown)
            return
        const kept = visibleTransfers.keptSelection(store.selectedID)
        if (kept !== store.selectedID)
            store.selectedID = kept
    }

    function pickSection(section) {
        showFiles = section === "files"
        detailSection = section === "files" ? "" : section
    }
    onShowFilesChanged: if (showFiles) detailSection = ""

    // Only a section in sight asks the engine for details.
    Binding {
        target: root.details
        when: root.details !== null
        property: "section"
        value: detailArea.visible ? root.shownSection : ""
        restoreMode: Binding.RestoreNone
    }

    function moveSelection(up) {
        visibleTransfers.clickRow(visibleTransfers.selectionAfterMove(store.selectedID, up), false, false)
    }

    // Files the transfers under a category; when its folder is elsewhere, asks first whether
    // their data moves there.
    function fileUnder(ids, category) {
        const question = category.length > 0
            ? visibleTransfers.categoryMoveQuestion(ids, root.store.categories[category] || "") : ""
        if (question.length === 0) {
            root.store.setCategory(ids, category, false)
            return
        }
        categoryMove.ids = ids
        categoryMove.category = category
        categoryMove.question = question
        categoryMove.open()
    }

    // Pause or resume from a row: the chosen rows together when it is one of several.
    function toggleFrom(torrentID, running) {
        const ids = visibleTransfers.commandTargets(torrentID)
        if (ids.length > 1)
            root.store.setPausedMany(ids, running)
        else
            root.store.togglePause(torrentID)
    }

    function presentImport() {
        importDialog.present()
    }

    // The row's context menu, told the transfer's own seeding goal.
    function openContextMenu(row, position) {
        // The menu acts on the row under the pointer, and the window shows which one that is: a
        // row outside the selection becomes the selection; within it, the selection stays.
        if (!visibleTransfers.isSelected(row.torrentID))
            visibleTransfers.clickRow(row.torrentID, false, false)
        const transfer = root.store.transfer(row.torrentID)
        contextMenu.categories = visibleTransfers.sidebar.categories
        contextMenu.category = transfer.category || ""
        contextMenu.tags = transfer.tags || []
        contextMenu.openFor(row, position, transfer.seedGoalKey)
    }

    function askRemoval(torrentID, name) {
        if (torrentID.length === 0)
            return
        const ids = visibleTransfers.commandTargets(torrentID)
        if (ids.length > 1) {
            removalCandidate = { torrentID: torrentID, name: name, ids: ids,
                                 message: visibleTransfers.removalMessageForMany(ids.length) }
            return
        }
        const candidate = ViewTexts.removalCandidate(root.store.transfer(torrentID))
        // The name as the list showed it, also when the transfer is gone meanwhile.
        candidate.torrentID = torrentID
        candidate.name = name
        removalCandidate = candidate
    }

    function setShowSearch(show) {
        showSearch = show
        if (show)
            searchBar.field.forceActiveFocus()
        else
            query = ""
    }

    // The height of everything but the transfer list and the file selection, which share the rest
    // (the 1 px lines are the dividers around the shelf, the file selection and the status bar).
    readonly property real fixedHeight: toolbar.implicitHeight + filterBar.implicitHeight
        + (root.showSearch ? searchBar.implicitHeight : 0) + 1 + shelf.implicitHeight + 1
        + 1 + statusSlot.implicitHeight

    // Selection rules run on changes only, not when the window first appears.
    property bool shown: false
    Component.onCompleted: {
        showSidebar = store.viewPreference("showSidebar", false) === true || store.viewPreference("showSidebar", false) === "true"
        visibleTransfers.sortKey = store.viewPreference("sortKey", "added")
        const ascending = store.viewPreference("sortAscending", false)
        visibleTransfers.sortAscending = ascending === true || ascending === "true"
        shown = true
    }

    onFilterChanged: keepSelectionVisible()
    onQueryChanged: keepSelectionVisible()

    Connections {
        target: visibleTransfers
        function onIdsChanged() { root.keepSelectionVisible() }
    }
    Connections {
        target: root.store
        function onSelectedIDChanged() { root.keepSelectionVisible() }
        function onFilePickerIDChanged() {
            const id = root.store.filePickerID
            if (id.length === 0)
                return
            root.filter = "All transfers"
            root.query = ""
            root.showSearch = false
            root.showDetails = true
            root.showFiles = true
            root.store.selectedID = id
            root.store.filePickerID = ""
        }
    }

    VisibleTransfersModel {
        id: visibleTransfers
        store: root.store
        filter: root.filter
        query: root.query
        sidebarEntry: root.sidebarEntry
        onSortChanged: {
            if (!root.shown)
                return
            root.store.setViewPreference("sortKey", sortKey)
            root.store.setViewPreference("sortAscending", sortAscending)
        }
    }
    Binding {
        target: visibleTransfers.sidebar
        property: "knownCategories"
        value: Object.keys(root.store.categories)
    }
    // A chosen entry that is gone (its last transfer left the tag) falls back to everything.
    Connections {
        target: visibleTransfers.sidebar
        function onEntriesChanged() {
            if (visibleTransfers.sidebar.rowOfEntry(root.sidebarEntry) < 0)
                root.sidebarEntry = "all"
        }
    }

    // The toolbar's Add waits for the engine; File ▸ Add Transfer… and its Ctrl+N never do: the
    // sheet opens while Kelvor starts and keeps its primary button disabled until it is ready.
    Action {
        id: addAction
        text: qsTr("Add Transfer…")
        enabled: root.store.isReady
        onTriggered: root.openAddSheet("")
    }
    Action {
        id: addMenuAction
        text: qsTr("Add Transfer…")
        shortcut: StandardKey.New
        onTriggered: root.openAddSheet("")
    }
    Action {
        id: pauseAllAction
        text: ViewTexts.pauseAllLabel(root.store.hasActiveTransfers)
        enabled: root.store.isReady && visibleTransfers.totalCount > 0
        shortcut: "Ctrl+Shift+P"
        onTriggered: root.store.pauseOrResumeAll()
    }
    Action {
        id: searchAction
        text: qsTr("Search")
        shortcut: StandardKey.Find
        onTriggered: root.setShowSearch(!root.showSearch)
    }
    Action {
        id: detailsAction
        text: ViewTexts.detailsLabel(root.showDetails)
        shortcut: "Ctrl+I"
        onTriggered: root.showDetails = !root.showDetails
    }

    component ToolbarButton: ToolButton {
        id: toolButton
        required property string symbol
        required property string help
        required property string label
        display: AbstractButton.IconOnly
        focusPolicy: Qt.TabFocus
        icon.source: "image://symbol/" + symbol
        icon.width: 16
        icon.height: 16
        icon.color: enabled ? Theme.primary : Theme.disabled
        Accessible.name: label
        ToolTip.text: help
        ToolTip.visible: hovered
        ToolTip.delay: 700
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

    Sidebar {
        objectName: "sidebar"
        Layout.fillHeight: true
        visible: root.showSidebar
        entries: visibleTransfers.sidebar
        entry: root.sidebarEntry
        onChosen: (entry) => root.sidebarEntry = entry
    }

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        spacing: 0

        ToolBar {
            id: toolbar
            objectName: "toolbar"
            Layout.fillWidth: true

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 18
                anchors.rightMargin: 8
                spacing: 2

                Label {
                    objectName: "subtitle"
                    Layout.fillWidth: true
                    text: visibleTransfers.subtitle
                    elide: Text.ElideRight
                    font.pixelSize: Math.round(12 * Theme.fontScale)
                    color: Theme.secondary
                }
                ToolbarButton {
                    objectName: "addButton"
                    action: addAction
                    symbol: "plus"
                    help: qsTr("Add transfer (Ctrl+N)")
                    label: qsTr("Add transfer")
                }
                ToolbarButton {
                    objectName: "pauseAllButton"
                    action: pauseAllAction
                    symbol: ViewTexts.pauseAllSymbol(root.store.hasActiveTransfers)
                    help: ViewTexts.pauseAllLabel(root.store.hasActiveTransfers)
                    label: help
                }
                ToolSeparator {
                    Layout.preferredHeight: 17
                }
                ToolbarButton {
                    objectName: "searchButton"
                    action: searchAction
                    checkable: false
                    symbol: "magnifyingglass"
                    help: qsTr("Search transfers (Ctrl+F)")
                    label: qsTr("Search transfers")
                }
                ToolbarButton {
                    objectName: "detailsButton"
                    action: detailsAction
                    symbol: ViewTexts.detailsSymbol(root.showDetails)
                    help: ViewTexts.detailsHelp(root.showDetails)
                    label: ViewTexts.detailsLabel(root.showDetails)
                }
            }
        }

        FilterBar {
            id: filterBar
            objectName: "filterBar"
            Layout.fillWidth: true
            filters: visibleTransfers.filters
            filter: root.filter
            onChosen: (filter) => root.filter = filter
        }

        SearchBar {
            id: searchBar
            objectName: "searchBar"
            Layout.fillWidth: true
            visible: root.showSearch
            query: root.query
            onEdited: (query) => root.query = query
            onDismissed: {
                root.query = ""
                root.showSearch = false
                list.forceActiveFocus()
            }
        }

        StartingPlaceholder {
            objectName: "startingPlaceholder"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.store.isReady
            store: root.store
        }

        EmptyPlaceholder {
            objectName: "emptyPlaceholder"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.store.isReady && visibleTransfers.count === 0
            hasTransfers: visibleTransfers.totalCount > 0
            onAddRequested: root.openAddSheet("")
            onShowAllRequested: {
                root.filter = "All transfers"
                root.query = ""
            }
        }

        ListView {
            id: list
            objectName: "transferList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 65
            visible: root.store.isReady && visibleTransfers.count > 0
            clip: true
            focus: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            // No rows made ahead of sight: Qt 6.4 builds those asynchronously and, when a filter
            // or a removal drops rows meanwhile, cancels them by a stale index (a warning).
            cacheBuffer: 0
            // Rows scrolled or filtered out of sight are kept for the next ones to come in.
            reuseItems: true
            model: visibleTransfers
            // rowOf, not ids.indexOf: indexOf on a list property fetches the whole list again for
            // each element it reads, millions of string copies with thousands of rows.
            currentIndex: {
                visibleTransfers.count // read again whenever the rows change (idsChanged)
                return visibleTransfers.rowOf(root.store.selectedID)
            }
            highlightFollowsCurrentItem: false
            keyNavigationEnabled: false
            ScrollBar.vertical: ListScrollBar { objectName: "transferListScrollBar" }
            Accessible.role: Accessible.List
            Accessible.name: qsTr("Transfers")
            Accessible.description: visibleTransfers.subtitle

            // Once per turn of the event loop: rows put back by runs shift the current index once
            // per run, and a layout for each made clearing a search take half a second.
            function revealCurrent() {
                if (currentIndex >= 0)
                    positionViewAtIndex(currentIndex, ListView.Contain)
            }
            onCurrentIndexChanged: Qt.callLater(revealCurrent)
            // Opening the shelf or the file selection makes the list shorter; the selected row
            // stays in sight. Only shrinking counts: the first layouts grow the list from nothing.
            property real lastHeight: 0
            onHeightChanged: {
                if (height < lastHeight && currentIndex >= 0)
                    positionViewAtIndex(currentIndex, ListView.Contain)
                lastHeight = height
            }

            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                    root.moveSelection(event.key === Qt.Key_Up)
                    event.accepted = true
                } else if (event.key === Qt.Key_A && (event.modifiers & Qt.ControlModifier)) {
                    visibleTransfers.selectAll()
                    event.accepted = true
                } else if (event.key === Qt.Key_Space) {
                    const selected = root.store.selectedTorrent
                    event.accepted = selected.torrentID !== undefined
                    if (event.accepted)
                        root.toggleFrom(selected.torrentID, selected.isRunning)
                } else if (event.key === Qt.Key_Delete) {
                    const selected = root.store.selectedTorrent
                    if (selected.torrentID !== undefined)
                        root.askRemoval(selected.torrentID, selected.name)
                    event.accepted = true
                } else if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                    const row = list.currentItem
                    if (row)
                        root.openContextMenu(row, Qt.point(24, row.height / 2))
                    event.accepted = row !== null
                } else {
                    event.accepted = false
                }
            }

            delegate: TransferRow {
                id: row
                width: ListView.view.width
                selected: visibleTransfers.selectionRevision >= 0 && visibleTransfers.isSelected(torrentID)
                onSelectRequested: {
                    visibleTransfers.clickRow(torrentID, false, false)
                    list.forceActiveFocus()
                }
                onToggleSelectionRequested: {
                    visibleTransfers.clickRow(torrentID, true, false)
                    list.forceActiveFocus()
                }
                onExtendSelectionRequested: {
                    visibleTransfers.clickRow(torrentID, false, true)
                    list.forceActiveFocus()
                }
                onToggleRequested: root.store.togglePause(torrentID)
                onContextMenuRequested: (position) => root.openContextMenu(row, position)
            }
        }

        ColumnLayout {
            id: detailArea
            objectName: "detailArea"
            Layout.fillWidth: true
            spacing: 0
            visible: root.showDetails && shelf.transferID.length > 0 && root.store.selectedTorrent.torrentID !== undefined

            // Several rows chosen: how many, their size and their rates, in place of one
            // transfer's shelf.
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: selectionSummary.visible
                color: Qt.alpha(Theme.primary, 0.1)
            }
            ColumnLayout {
                id: selectionSummary
                objectName: "selectionSummary"
                Layout.fillWidth: true
                Layout.margins: 18
                visible: visibleTransfers.selectionCount > 1
                spacing: 4
                Label {
                    objectName: "selectionTitle"
                    text: visibleTransfers.selectionTitle
                    font.pixelSize: Math.round(15 * Theme.fontScale)
                    font.weight: Font.DemiBold
                    color: Theme.primary
                }
                Label {
                    objectName: "selectionFigures"
                    text: visibleTransfers.selectionSummary
                    font.family: Theme.numericFamily
                    font.pixelSize: Math.round(12 * Theme.fontScale)
                    color: Theme.secondary
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.alpha(Theme.primary, 0.1)
            }
            DetailShelf {
                id: shelf
                objectName: "detailShelf"
                Layout.fillWidth: true
                visible: !selectionSummary.visible
                store: root.store
                transferID: root.store.selectedID
                showFiles: root.showFiles
                section: root.shownSection
                details: root.details
                onShowFilesToggled: root.showFiles = !root.showFiles
                onSectionPicked: (section) => root.pickSection(section)
                onRevealRequested: root.store.reveal(transferID)
                onTagsRequested: tagDialog.present(visibleTransfers.commandTargets(transferID))
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: root.showFiles
                color: Qt.alpha(Theme.primary, 0.1)
            }
            Loader {
                objectName: "fileSelectionSlot"
                // All it asks for when there is room; in a short window it gives up height (its
                // list scrolls) before the transfer list does, and never more than it can spare.
                readonly property real minimumHeight: item && item.minimumHeight !== undefined ? item.minimumHeight : implicitHeight
                readonly property real room: root.height - root.fixedHeight - list.Layout.minimumHeight
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(minimumHeight, Math.min(implicitHeight, room))
                visible: root.showFiles
                active: root.showFiles && root.fileSelection !== null
                sourceComponent: root.fileSelection
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                visible: sectionSlot.active
                color: Qt.alpha(Theme.primary, 0.1)
            }
            Loader {
                id: sectionSlot
                objectName: "detailSectionSlot"
                readonly property real minimumHeight: item && item.minimumHeight !== undefined ? item.minimumHeight : implicitHeight
                readonly property real room: root.height - root.fixedHeight - list.Layout.minimumHeight
                // As tall as the tallest section (a list of four peers or trackers), or the tallest
                // one has been: a shorter one leaves room below instead of moving the shelf and its
                // section tabs.
                property real steadyHeight: Math.round(200 * Math.max(1, Theme.fontScale))
                onImplicitHeightChanged: steadyHeight = Math.max(steadyHeight, implicitHeight)
                Layout.fillWidth: true
                Layout.preferredHeight: Math.max(minimumHeight, Math.min(Math.max(steadyHeight, implicitHeight), room))
                active: root.details !== null && root.detailSection.length > 0
                visible: active
                // A file of its own per section, given the details as it is made (this file's
                // components are bound, and Qt 6.4's Loader refuses those).
                function reload() {
                    if (!active)
                        return
                    const files = { peers: "PeersSection.qml", trackers: "TrackersSection.qml",
                                    pieces: "PiecesSection.qml", activity: "ActivitySection.qml" }
                    setSource(files[root.detailSection], { details: root.details })
                }
                onActiveChanged: reload()
                Connections {
                    target: root
                    function onDetailSectionChanged() { sectionSlot.reload() }
                    function onDetailsChanged() { sectionSlot.reload() }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }
        Loader {
            id: statusSlot
            objectName: "statusBarSlot"
            Layout.fillWidth: true
            sourceComponent: root.statusBar
        }
    }

    }

    TransferContextMenu {
        id: contextMenu
        objectName: "contextMenu"
        details: root.details
        onShowFilesRequested: (torrentID) => {
            root.store.selectedID = torrentID
            root.showDetails = true
            root.showFiles = true
        }
        onToggleRequested: (torrentID) => root.toggleFrom(torrentID, root.store.transfer(torrentID).isRunning)
        onRevealRequested: (torrentID) => root.store.reveal(torrentID)
        onRecheckRequested: (torrentID) => {
            const ids = visibleTransfers.commandTargets(torrentID)
            if (ids.length > 1)
                root.store.recheckMany(ids)
            else
                root.store.recheck(torrentID)
        }
        onDownloadAgainRequested: (torrentID, name) => downloadAgainDialog.ask(torrentID, name)
        onDataFolderRequested: (torrentID) => root.store.chooseDataFolder(torrentID)
        onMoveRequested: (torrentID) => {
            const ids = visibleTransfers.commandTargets(torrentID)
            if (ids.length > 1)
                root.store.chooseMoveFolderMany(ids)
            else
                root.store.chooseMoveFolder(torrentID)
        }
        onCategoryRequested: (torrentID, category) => root.fileUnder(visibleTransfers.commandTargets(torrentID), category)
        onManageCategoriesRequested: categoriesDialog.present()
        onTagsRequested: (torrentID) => tagDialog.present(visibleTransfers.commandTargets(torrentID))
        onTagRemovalRequested: (torrentID, tag) => root.store.removeTags(visibleTransfers.commandTargets(torrentID), [tag])
        onRemoveRequested: (torrentID, name) => root.askRemoval(torrentID, name)
        onCopyMagnetRequested: (torrentID) => root.store.copyMagnetLink(torrentID)
        onOpenFolderRequested: (torrentID) => root.store.openFolder(torrentID)
        onAnnounceRequested: (torrentID) => root.store.announceNow(torrentID)
        defaultGoalText: root.store.seedingGoals.defaultText
        onSeedingGoalRequested: (torrentID, kind, ratio, minutes) => {
            const ids = visibleTransfers.commandTargets(torrentID)
            if (ids.length > 1)
                root.store.seedingGoals.setTransfersGoal(ids, kind, ratio, minutes)
            else
                root.store.seedingGoals.setTransferGoal(torrentID, kind, ratio, minutes)
        }
        onDefaultSeedingGoalRequested: (torrentID) => {
            const ids = visibleTransfers.commandTargets(torrentID)
            if (ids.length > 1)
                root.store.seedingGoals.useDefaultGoalFor(ids)
            else
                root.store.seedingGoals.useDefaultGoal(torrentID)
        }
        queueEnabled: root.store.downloadQueue.enabled
        onQueueMoveRequested: (torrentID, move) => {
            const queue = root.store.downloadQueue
            if (move === "up")
                queue.moveUp(torrentID)
            else if (move === "down")
                queue.moveDown(torrentID)
            else if (move === "top")
                queue.moveToTop(torrentID)
            else
                queue.moveToBottom(torrentID)
        }
    }

    DropArea {
        id: dropArea
        objectName: "dropArea"
        anchors.fill: parent
        // Whether the hovering drag carries something a transfer can come from.
        property bool acceptable: false
        onEntered: (drag) => {
            acceptable = drag.hasUrls || drag.hasText
            drag.accepted = acceptable
        }
        onExited: acceptable = false
        onDropped: (drop) => {
            acceptable = false
            if (!root.store.isReady) {
                drop.accepted = false
                return
            }
            const text = ViewTexts.dropText(drop.hasUrls ? drop.urls : [], drop.hasText ? drop.text : null)
            if (text === undefined || text === null) {
                drop.accepted = false
                return
            }
            drop.accept(Qt.CopyAction)
            root.openAddSheet(text)
        }
    }

    DropHighlight {
        objectName: "dropHighlight"
        anchors.fill: parent
        visible: root.isDropTargeted
    }

    ErrorAlert {
        store: root.store
    }

    ImportDialog {
        id: importDialog
        store: root.store
    }

    DownloadAgainDialog {
        id: downloadAgainDialog
        onConfirmed: (torrentID) => root.store.downloadAgain(torrentID)
    }

    RemovalDialog {
        candidate: root.removalCandidate
        onRemoveConfirmed: (torrentID) => {
            const candidate = root.removalCandidate
            if (candidate && candidate.ids)
                root.store.removeMany(candidate.ids)
            else
                root.store.remove(torrentID)
        }
        onDeleteConfirmed: (torrentID) => root.store.removeAndDeleteFiles(torrentID)
        onFinished: root.removalCandidate = null
    }

    TagDialog {
        id: tagDialog
        entries: visibleTransfers.sidebar
        onTagsChosen: (ids, tags) => root.store.addTags(ids, tags)
    }

    CategoriesDialog {
        id: categoriesDialog
        store: root.store
    }

    AlertDialog {
        id: categoryMove
        objectName: "categoryMoveDialog"
        property var ids: []
        property string category: ""
        property string question: ""
        heading: qsTr("Move the data too?")
        Label {
            objectName: "categoryMoveQuestion"
            width: parent.width
            text: categoryMove.question
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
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
                objectName: "categoryKeepData"
                text: qsTr("Leave It Where It Is")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: root.store.setCategory(categoryMove.ids, categoryMove.category, false)
            }
            ProminentButton {
                objectName: "categoryMoveData"
                text: qsTr("Move Data")
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                onClicked: root.store.setCategory(categoryMove.ids, categoryMove.category, true)
            }
        }
    }

    Loader {
        objectName: "addSheetSlot"
        active: root.store.showAddSheet && root.addSheet !== null
        sourceComponent: root.addSheet
    }
}
