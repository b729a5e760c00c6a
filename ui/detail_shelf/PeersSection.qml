pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The peers of the shown transfer, fastest first. The model changes row by row, so the list keeps
// its place while the rates move.
ColumnLayout {
    id: section

    required property AbstractTransferDetails details
    readonly property int baseFont: Math.round(11 * Theme.fontScale)
    readonly property real minimumHeight: header.implicitHeight + 28
    readonly property int rateWidth: Math.round(70 * Math.max(1, Theme.fontScale))

    spacing: 0

    component HeaderLabel: Label {
        font.pixelSize: Math.round(10 * Theme.fontScale)
        color: Theme.secondary
        elide: Text.ElideRight
    }

    RowLayout {
        id: header
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.preferredHeight: 26
        spacing: 10
        HeaderLabel { text: qsTr("Address"); Layout.preferredWidth: 150 }
        HeaderLabel { text: qsTr("Client"); Layout.fillWidth: true; Layout.minimumWidth: 40 }
        HeaderLabel { text: qsTr("Download"); Layout.preferredWidth: section.rateWidth; horizontalAlignment: Text.AlignRight }
        HeaderLabel { text: qsTr("Upload"); Layout.preferredWidth: section.rateWidth; horizontalAlignment: Text.AlignRight }
        HeaderLabel { text: qsTr("Has"); Layout.preferredWidth: 40; horizontalAlignment: Text.AlignRight }
    }

    ListView {
        id: list
        objectName: "peerList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 40 * Math.max(1, Math.min(count, 4))
        Layout.minimumHeight: 40
        visible: count > 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: section.details ? section.details.peers : null
        ScrollBar.vertical: ListScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Peers")

        delegate: Item {
            id: row
            required property string address
            required property string client
            required property string kind
            required property string flags
            required property var downloadRate
            required property var uploadRate
            required property real progress
            width: ListView.view.width
            height: 40
            Accessible.role: Accessible.ListItem
            Accessible.name: address + ", " + client

            // Right-click (or a long press): the peer's own menu.
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: (point) => peerMenu.popup(row, point.position)
            }
            Menu {
                id: peerMenu
                objectName: "peerMenu"
                MenuItem {
                    objectName: "banPeerItem"
                    text: qsTr("Ban This Peer")
                    onTriggered: section.details.banPeer(row.address)
                }
            }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 10

                Label {
                    objectName: "peerAddress"
                    Layout.preferredWidth: 150
                    text: row.address
                    elide: Text.ElideMiddle
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 40
                    spacing: 1
                    NameLabel {
                        objectName: "peerClient"
                        Layout.fillWidth: true
                        text: row.client.length > 0 ? row.client : qsTr("Unknown client")
                        font.pixelSize: section.baseFont
                        color: Theme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.flags.length > 0 ? row.kind + " · " + row.flags : row.kind
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(10 * Theme.fontScale)
                        color: Theme.secondary
                    }
                }
                Label {
                    Layout.preferredWidth: section.rateWidth
                    horizontalAlignment: Text.AlignRight
                    text: ViewTexts.rateText(row.downloadRate)
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.primary
                }
                Label {
                    Layout.preferredWidth: section.rateWidth
                    horizontalAlignment: Text.AlignRight
                    text: ViewTexts.rateText(row.uploadRate)
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.primary
                }
                Label {
                    Layout.preferredWidth: 40
                    horizontalAlignment: Text.AlignRight
                    text: ViewTexts.peerProgressText(row.progress)
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                }
            }
        }
    }

    Label {
        objectName: "blockedPeers"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        visible: section.details !== null && section.details.blockedPeers > 0
        text: section.details ? qsTr("Peers refused by the IP filter or a ban: %1").arg(Number(section.details.blockedPeers).toLocaleString(Qt.locale(), "f", 0)) : ""
        font.pixelSize: Math.round(10 * Theme.fontScale)
        color: Theme.secondary
    }

    Label {
        objectName: "peersHint"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.preferredHeight: 40
        visible: list.count === 0
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: qsTr("No peers connected.")
        font.pixelSize: section.baseFont
        color: Theme.secondary
    }
}
