import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The preferences: a sidebar of pages and the chosen page beside it, each page scrolling on its
// own. A window of its own, made afresh each time it opens; every change applies at once, so there
// is nothing to confirm. A new page is a PreferencesPage file and one entry in `pages`.
KelvorWindow {
    id: root

    required property TransferStore store
    // The watched folder's settings; its page is left out without one.
    property QtObject watchFolder: null
    // The connection and privacy settings; their pages are left out without them.
    property QtObject network: null
    // Holds quitWhenWindowClosed; null hides the choice.
    property QtObject windowClosing: null

    // Ctrl+Q quits from this window as from the main one.
    signal quitRequested()

    // Each page: its name in the sidebar, its file, and whether it has what it shows.
    readonly property var pages: [
        { key: "general", title: qsTr("General"), source: "GeneralPreferences.qml", shown: true },
        { key: "downloads", title: qsTr("Downloads"), source: "DownloadsPreferences.qml", shown: true },
        { key: "seeding", title: qsTr("Seeding"), source: "SeedingPreferences.qml", shown: true },
        { key: "watchFolder", title: qsTr("Watch folder"), source: "WatchFolderPreferences.qml", shown: watchFolder !== null },
        { key: "speed", title: qsTr("Speed"), source: "SpeedPreferences.qml", shown: true },
        { key: "connection", title: qsTr("Connection"), source: "ConnectionPreferences.qml", shown: network !== null },
        { key: "privacy", title: qsTr("Privacy"), source: "PrivacyPreferences.qml", shown: network !== null },
    ].filter(page => page.shown)

    property alias currentPage: sidebar.currentIndex
    readonly property Item currentPageItem: pageRepeater.count > 0 && pageRepeater.itemAt(sidebar.currentIndex)
        ? pageRepeater.itemAt(sidebar.currentIndex).item : null

    // Opens the page of that key; false when there is none.
    function showPage(key) {
        const index = pages.findIndex(page => page.key === key)
        if (index < 0)
            return false
        sidebar.currentIndex = index
        return true
    }

    title: qsTr("Preferences")
    readonly property real sizeScale: Math.max(1, Theme.fontScale)
    // Sized for the longest page, and never larger than the screen: the pages scroll instead.
    width: Math.min(Math.round(760 * sizeScale), Screen.desktopAvailableWidth > 0 ? Screen.desktopAvailableWidth : 1e6)
    height: Math.min(Math.round(520 * sizeScale), Screen.desktopAvailableHeight > 0 ? Screen.desktopAvailableHeight - 40 : 1e6)
    minimumWidth: 600
    minimumHeight: 420

    Shortcut {
        sequences: [StandardKey.Cancel, "Ctrl+W"]
        onActivated: root.close()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.quitRequested()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: sidebar
            objectName: "preferencesSidebar"
            Layout.fillHeight: true
            Layout.preferredWidth: Math.round(170 * root.sizeScale)
            topMargin: 12
            model: root.pages
            currentIndex: 0
            keyNavigationEnabled: true
            focus: true
            Accessible.role: Accessible.PageTabList
            Accessible.name: qsTr("Preference pages")

            delegate: ItemDelegate {
                required property var modelData
                required property int index
                objectName: "page_" + modelData.key
                width: ListView.view.width
                text: modelData.title
                highlighted: ListView.isCurrentItem
                font.pixelSize: Math.round(13 * Theme.fontScale)
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.title
                Accessible.selected: highlighted
                onClicked: sidebar.currentIndex = index
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        StackLayout {
            id: stack
            objectName: "preferencesPages"
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: sidebar.currentIndex

            Repeater {
                id: pageRepeater
                model: root.pages
                Loader {
                    required property var modelData
                    objectName: "pageLoader_" + modelData.key
                    Component.onCompleted: setSource(modelData.source, {
                        store: root.store,
                        watchFolder: root.watchFolder,
                        network: root.network,
                        windowClosing: root.windowClosing
                    })
                }
            }
        }
    }
}
