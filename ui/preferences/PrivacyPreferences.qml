import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// Where peers come from, whether connections are encrypted, and anonymous mode.
PreferencesPage {
    id: page
    title: qsTr("Privacy")

    readonly property var values: network ? network.values : ({})

    PreferencesHeading { text: qsTr("Finding peers") }
    SettingCheckBox {
        settings: page.network
        key: "dht"
        text: qsTr("Find peers in the distributed hash table (DHT)")
    }
    SettingCheckBox {
        settings: page.network
        key: "localDiscovery"
        text: qsTr("Find peers on the local network")
    }
    SettingCheckBox {
        settings: page.network
        key: "peerExchange"
        text: qsTr("Exchange peers with other peers (PeX)")
    }
    PreferencesCaption {
        text: qsTr("Private torrents use none of these, whatever is chosen here.")
    }

    PreferencesHeading { text: qsTr("Encryption") }
    ButtonGroup { id: encryptionGroup }
    Repeater {
        model: [
            { key: "prefer", text: qsTr("Prefer encrypted connections") },
            { key: "require", text: qsTr("Require encryption") },
            { key: "allowPlain", text: qsTr("Allow plain connections") },
        ]
        RadioButton {
            required property var modelData
            objectName: "encryption_" + modelData.key
            leftPadding: 0
            ButtonGroup.group: encryptionGroup
            text: modelData.text
            Accessible.name: text
            checked: page.values.encryption === modelData.key
            onToggled: if (checked) page.network.setValue("encryption", modelData.key)
        }
    }
    PreferencesCaption {
        text: qsTr("With encryption required, peers that only speak plain are refused.")
    }

    PreferencesHeading { text: qsTr("IP filter") }
    FilePanel {
        id: filterPanel
        kind: FilePanel.AnyFile
        title: qsTr("Choose an IP filter file")
        prompt: qsTr("Use this filter")
        onChosen: (path) => page.network.setValue("ipFilterPath", path)
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Symbol {
            name: "doc"
            size: 16
            color: Theme.secondary
        }
        NameLabel {
            objectName: "ipFilterPath"
            Layout.fillWidth: true
            Layout.minimumWidth: 0
            text: page.values.ipFilterPath ? page.values.ipFilterPath : qsTr("No filter")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        Button {
            objectName: "chooseIpFilterButton"
            text: qsTr("Choose…")
            Accessible.name: qsTr("Choose an IP filter file")
            onClicked: filterPanel.open(page.values.ipFilterPath)
        }
        Button {
            objectName: "clearIpFilterButton"
            visible: !!page.values.ipFilterPath
            text: qsTr("Remove")
            Accessible.name: qsTr("Stop using the IP filter")
            onClicked: page.network.setValue("ipFilterPath", "")
        }
    }
    Label {
        objectName: "ipFilterState"
        Layout.fillWidth: true
        visible: text.length > 0
        text: page.network ? page.network.ipFilterState : ""
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: Theme.primary
    }
    SettingCheckBox {
        settings: page.network
        key: "ipFilterTrackers"
        text: qsTr("Apply the filter to trackers too")
    }
    PreferencesCaption {
        text: qsTr("Peers in the filter’s address ranges are refused. eMule (.dat), PeerGuardian (.p2p) and plain address or CIDR lines are read, also gzip-compressed.")
    }

    PreferencesHeading { text: qsTr("Anonymous mode") }
    SettingCheckBox {
        settings: page.network
        key: "anonymous"
        text: qsTr("Tell peers and trackers as little as possible about this client")
    }
    PreferencesCaption {
        text: qsTr("Kelvor then sends no client name or version, and no local address to trackers.")
    }
}
