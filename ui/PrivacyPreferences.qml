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
