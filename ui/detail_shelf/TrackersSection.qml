pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The trackers of the shown transfer and what each last answered; below them a field to add one
// (announced to at once) and "Announce now".
ColumnLayout {
    id: section

    required property AbstractTransferDetails details
    readonly property int baseFont: Math.round(11 * Theme.fontScale)
    readonly property real minimumHeight: header.implicitHeight + 40 + footer.implicitHeight

    spacing: 0

    function addEntered() {
        const url = urlField.text.trim()
        if (url.length === 0 || !section.details)
            return
        section.details.addTracker(url)
        urlField.text = ""
    }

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
        visible: list.count > 0
        HeaderLabel { text: qsTr("Tracker"); Layout.fillWidth: true; Layout.minimumWidth: 60 }
        HeaderLabel { text: qsTr("Tier"); Layout.preferredWidth: 28; horizontalAlignment: Text.AlignRight }
        HeaderLabel { text: qsTr("Seeds / peers"); Layout.preferredWidth: 80; horizontalAlignment: Text.AlignRight }
        HeaderLabel { text: qsTr("Next announce"); Layout.preferredWidth: 90; horizontalAlignment: Text.AlignRight }
        Item { Layout.preferredWidth: 14 }
    }

    ListView {
        id: list
        objectName: "trackerList"
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: 40 * Math.max(1, Math.min(count, 3))
        Layout.minimumHeight: 40
        visible: count > 0
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: section.details ? section.details.trackers : null
        ScrollBar.vertical: ListScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Trackers")

        delegate: Item {
            id: row
            required property string url
            required property int tier
            required property string status
            required property string message
            required property int seeds
            required property int peers
            required property var nextAnnounceIn
            width: ListView.view.width
            height: 40
            Accessible.role: Accessible.ListItem
            Accessible.name: url

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 10

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 60
                    spacing: 1
                    NameLabel {
                        objectName: "trackerURL"
                        Layout.fillWidth: true
                        text: row.url
                        font.pixelSize: section.baseFont
                        color: Theme.primary
                    }
                    Label {
                        objectName: "trackerStatus"
                        Layout.fillWidth: true
                        text: ViewTexts.trackerStatusText(row.status, row.message)
                        elide: Text.ElideRight
                        font.pixelSize: Math.round(10 * Theme.fontScale)
                        color: row.status === "error" ? Theme.red : row.status === "working" ? Theme.teal : Theme.secondary
                    }
                }
                Label {
                    Layout.preferredWidth: 28
                    horizontalAlignment: Text.AlignRight
                    text: row.tier
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                }
                Label {
                    Layout.preferredWidth: 80
                    horizontalAlignment: Text.AlignRight
                    text: ViewTexts.trackerCountText(row.seeds) + " / " + ViewTexts.trackerCountText(row.peers)
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.primary
                }
                Label {
                    Layout.preferredWidth: 90
                    horizontalAlignment: Text.AlignRight
                    text: ViewTexts.nextAnnounceText(row.nextAnnounceIn)
                    font.pixelSize: section.baseFont
                    font.family: Theme.numericFamily
                    color: Theme.secondary
                }
                SymbolButton {
                    objectName: "removeTrackerButton"
                    symbol: "minus.circle"
                    symbolSize: 14
                    symbolColor: Theme.red
                    help: qsTr("Remove tracker")
                    label: qsTr("Remove tracker %1").arg(row.url)
                    onClicked: section.details.removeTracker(row.url)
                }
            }
        }
    }

    Label {
        objectName: "trackersHint"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.preferredHeight: 40
        visible: list.count === 0
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        text: qsTr("No trackers. Add one to find peers beyond DHT.")
        font.pixelSize: section.baseFont
        color: Theme.secondary
    }

    RowLayout {
        id: footer
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 4
        Layout.bottomMargin: 8
        spacing: 8

        TextField {
            id: urlField
            objectName: "trackerField"
            Layout.fillWidth: true
            Layout.minimumWidth: 80
            placeholderText: qsTr("e.g. %1").arg("https://tracker.example/announce")
            // An example, not data: plainly lighter than an address typed.
            placeholderTextColor: Theme.placeholder
            font.pixelSize: section.baseFont
            Accessible.name: qsTr("Tracker address")
            onAccepted: section.addEntered()
        }
        Button {
            objectName: "addTrackerButton"
            text: qsTr("Add")
            enabled: urlField.text.trim().length > 0
            font.pixelSize: section.baseFont
            onClicked: section.addEntered()
        }
        Button {
            objectName: "announceButton"
            text: qsTr("Announce now")
            enabled: list.count > 0
            font.pixelSize: section.baseFont
            onClicked: section.details.announceNow()
        }
    }
}
