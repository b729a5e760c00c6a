import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// How Kelvor reaches peers and trackers: the listening port, the network interface, the proxy and
// the connection limits. Every change applies at once.
PreferencesPage {
    id: page
    title: qsTr("Connection")

    readonly property var values: network ? network.values : ({})

    Label {
        objectName: "networkProblem"
        Layout.fillWidth: true
        visible: page.network !== null && page.network.problem.length > 0
        text: page.network ? page.network.problem : ""
        wrapMode: Text.Wrap
        font.pixelSize: Math.round(13 * Theme.fontScale)
        color: Theme.red
    }

    PreferencesHeading { text: qsTr("Listening port") }
    SettingCheckBox {
        settings: page.network
        key: "randomPort"
        text: qsTr("Use a random port at each start")
    }
    SettingNumberRow {
        settings: page.network
        key: "port"
        enabled: page.values.randomPort === false
        label: qsTr("Port for incoming connections")
        from: 1
        to: 65535
    }
    SettingCheckBox {
        settings: page.network
        key: "upnp"
        text: qsTr("Forward the port on the router with UPnP")
    }
    SettingCheckBox {
        settings: page.network
        key: "natpmp"
        text: qsTr("Forward the port on the router with NAT-PMP")
    }

    PreferencesHeading { text: qsTr("Network interface") }
    SettingTextRow {
        settings: page.network
        key: "interface"
        label: qsTr("Interface")
        placeholderText: qsTr("e.g. tun0; empty for every interface")
    }
    PreferencesCaption {
        text: qsTr("With an interface named, Kelvor sends nothing over any other. When it goes away, transfers wait until it is back.")
    }

    PreferencesHeading { text: qsTr("Proxy") }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        readonly property var kinds: ["none", "socks4", "socks5", "http"]
        Label {
            Layout.preferredWidth: Math.round(150 * Math.max(1, Theme.fontScale))
            text: qsTr("Proxy")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        ComboBox {
            id: proxyKind
            objectName: "proxyKind"
            Layout.fillWidth: true
            Accessible.name: qsTr("Proxy")
            model: [qsTr("None"), qsTr("SOCKS4"), qsTr("SOCKS5"), qsTr("HTTP")]
            currentIndex: Math.max(0, parent.kinds.indexOf(page.values.proxyKind))
            onActivated: (index) => page.network.setValue("proxyKind", parent.kinds[index])
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8
        enabled: page.values.proxyKind !== "none"

        SettingTextRow {
            settings: page.network
            key: "proxyHost"
            label: qsTr("Host")
            placeholderText: qsTr("e.g. proxy.example.org")
        }
        SettingNumberRow {
            settings: page.network
            key: "proxyPort"
            label: qsTr("Port")
            from: 1
            to: 65535
        }
        SettingTextRow {
            settings: page.network
            key: "proxyUser"
            enabled: page.values.proxyKind === "socks5" || page.values.proxyKind === "http"
            label: qsTr("User name")
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            enabled: page.values.proxyKind === "socks5" || page.values.proxyKind === "http"
            Label {
                Layout.preferredWidth: Math.round(150 * Math.max(1, Theme.fontScale))
                text: qsTr("Password")
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: parent.enabled ? Theme.primary : Theme.secondary
            }
            TextField {
                objectName: "proxyPassword"
                Layout.fillWidth: true
                Accessible.name: qsTr("Proxy password")
                echoMode: TextInput.Password
                placeholderText: page.network && page.network.hasProxyPassword ? qsTr("Set; type to replace it") : ""
                onEditingFinished: {
                    page.network.setProxyPassword(text)
                    text = ""
                }
            }
        }
        PreferencesCaption {
            objectName: "passwordNote"
            text: page.network ? page.network.passwordNote : ""
        }
        SettingCheckBox {
            settings: page.network
            key: "proxyPeers"
            text: qsTr("Use the proxy for peers")
        }
        SettingCheckBox {
            settings: page.network
            key: "proxyTrackers"
            text: qsTr("Use the proxy for trackers")
        }
        SettingCheckBox {
            settings: page.network
            key: "proxyHostNames"
            text: qsTr("Look up host names through the proxy")
        }
        SettingCheckBox {
            settings: page.network
            key: "proxyOnly"
            text: qsTr("Connect only through the proxy")
        }
        PreferencesCaption {
            text: qsTr("Only through the proxy: no incoming connections, no DHT, local discovery or port forwarding, and nothing at all while the proxy cannot be reached.")
        }
    }

    PreferencesHeading { text: qsTr("Connection limits") }
    SettingNumberRow {
        settings: page.network
        key: "globalPeers"
        label: qsTr("Peers connected at once")
        from: 1
        to: 65535
    }
    SettingNumberRow {
        settings: page.network
        key: "peersPerTransfer"
        label: qsTr("Peers per transfer (0 for no limit)")
        from: 0
        to: 65535
    }
    SettingNumberRow {
        settings: page.network
        key: "uploadSlots"
        label: qsTr("Peers uploaded to at once (0 for no limit)")
        from: 0
        to: 65535
    }
}
