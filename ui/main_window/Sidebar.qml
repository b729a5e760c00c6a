pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The sidebar beside the list: All, the state filters, "Needs Attention", each category (nested
// ones indented below their parent) and each tag, every entry with its count. It only shows
// `entry` (the view's) and reports the one the user chose; Up and Down move through the entries
// once it has the focus (Tab reaches it).
Rectangle {
    id: sidebar

    required property SidebarModel entries
    property string entry: "all"

    signal chosen(string entry)

    implicitWidth: 200
    color: Qt.alpha(Theme.primary, Theme.isDark ? 0.04 : 0.025)
    Accessible.role: Accessible.List
    Accessible.name: qsTr("Sidebar")

    ListView {
        id: list
        objectName: "sidebarList"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        clip: true
        activeFocusOnTab: true
        keyNavigationEnabled: false
        boundsBehavior: Flickable.StopAtBounds
        model: sidebar.entries
        currentIndex: {
            sidebar.entries.count // read again when the entries are laid out anew
            return sidebar.entries.rowOfEntry(sidebar.entry)
        }
        ScrollBar.vertical: ListScrollBar {}

        Keys.onPressed: (event) => {
            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down) {
                event.accepted = false
                return
            }
            const next = Math.max(0, Math.min(list.count - 1, list.currentIndex + (event.key === Qt.Key_Up ? -1 : 1)))
            const raw = sidebar.entries.entryAt(next)
            if (raw.length > 0)
                sidebar.chosen(raw)
            list.positionViewAtIndex(next, ListView.Contain)
            event.accepted = true
        }

        delegate: Item {
            id: item
            required property int index
            required property string entry
            required property string title
            required property string countText
            required property int depth
            required property string symbol
            required property string heading
            required property bool startsSection
            readonly property bool current: item.entry === sidebar.entry

            objectName: "sidebar:" + entry
            width: ListView.view.width
            implicitHeight: headingLabel.height + row.implicitHeight + 10
            Accessible.role: Accessible.ListItem
            Accessible.name: item.title + ", " + item.countText
            Accessible.selectable: true
            Accessible.selected: item.current
            Accessible.onPressAction: sidebar.chosen(item.entry)

            Label {
                id: headingLabel
                width: parent.width
                visible: item.startsSection
                height: item.startsSection ? implicitHeight : 0
                text: item.heading
                leftPadding: 16
                topPadding: 14
                bottomPadding: 4
                font.pixelSize: Math.round(11 * Theme.fontScale)
                font.weight: Font.DemiBold
                color: Theme.secondary
                Accessible.role: Accessible.Heading
            }
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: headingLabel.height
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                radius: 6
                color: item.current ? Qt.alpha(Theme.accent, list.activeFocus ? 0.22 : 0.14)
                     : hover.hovered ? Qt.alpha(Theme.primary, 0.05) : "transparent"
            }
            HoverHandler { id: hover }
            TapHandler {
                onTapped: {
                    sidebar.chosen(item.entry)
                    list.forceActiveFocus()
                }
            }
            RowLayout {
                id: row
                anchors.fill: parent
                anchors.topMargin: headingLabel.height
                anchors.leftMargin: 16 + 14 * item.depth
                anchors.rightMargin: 16
                spacing: 8
                Symbol {
                    name: item.symbol
                    size: 14
                    color: item.current ? Theme.accent : Theme.secondary
                }
                Label {
                    Layout.fillWidth: true
                    text: item.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: Math.round(13 * Theme.fontScale)
                    color: Theme.primary
                }
                Label {
                    objectName: "sidebarCount"
                    text: item.countText
                    font.family: Theme.numericFamily
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    color: Theme.secondary
                }
            }
        }
    }

    Rectangle {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        color: Qt.alpha(Theme.primary, 0.1)
    }
}
