import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// What the window shows when the list is empty: a welcome without transfers, or a way back when
// the filter and the search hide them all.
Item {
    id: placeholder

    required property bool hasTransfers

    signal addRequested()
    signal showAllRequested()

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        visible: !placeholder.hasTransfers

        KelvorIcon {
            Layout.alignment: Qt.AlignHCenter
            size: 88
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Ready for your first transfer")
            font.pixelSize: Math.round(17 * Theme.fontScale)
            font.weight: Font.Medium
            color: Theme.primary
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Drop a torrent file or add a magnet link to begin.")
            font.pixelSize: Math.round(12 * Theme.fontScale)
            color: Theme.secondary
        }
        ProminentButton {
            objectName: "emptyAddButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 9
            text: qsTr("Add transfer")
            symbol: "plus"
            font.pixelSize: Math.round(13 * Theme.fontScale)
            onClicked: placeholder.addRequested()
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        visible: placeholder.hasTransfers

        Symbol {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 5
            name: "magnifyingglass"
            size: 39
            color: Qt.alpha(Theme.accent, 0.75)
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No transfers here")
            font.pixelSize: Math.round(17 * Theme.fontScale)
            font.weight: Font.Medium
            color: Theme.primary
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Try another filter or search term.")
            font.pixelSize: Math.round(12 * Theme.fontScale)
            color: Theme.secondary
        }
        AbstractButton {
            id: showAll
            objectName: "showAllButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            text: qsTr("Show all transfers")
            Accessible.role: Accessible.Link
            Accessible.name: text
            contentItem: Label {
                text: showAll.text
                font.pixelSize: Math.round(12 * Theme.fontScale)
                font.underline: showAll.hovered
                color: showAll.pressed ? Theme.primary : Theme.accentText
            }
            onClicked: placeholder.showAllRequested()
        }
    }
}
