import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The editor of the global download and upload limits, shown in the status bar's popup (with
// Done) and in the preferences (without). It edits a copy of the store's limits and applies every
// valid edit at once; an invalid text never reaches the store.
Control {
    id: root

    required property TransferStore store
    property bool showDone: true
    readonly property alias viewModel: viewModel

    // Done was pressed (or Return while Done may be used).
    signal done()

    implicitWidth: Math.round(302 * Math.max(1, Theme.fontScale))
    padding: 20
    focusPolicy: Qt.StrongFocus

    Keys.onReturnPressed: (event) => event.accepted = root.activateDone()
    Keys.onEnterPressed: (event) => event.accepted = root.activateDone()

    function activateDone() {
        if (!root.showDone || !doneButton.enabled)
            return false
        root.done()
        return true
    }

    SpeedLimitsViewModel {
        id: viewModel
        status: root.store.status
        onCommitRequested: (limits) => root.store.setLimits(limits)
    }

    contentItem: ColumnLayout {
        spacing: 0

        Label {
            objectName: "limitsTitle"
            text: viewModel.title
            font.pixelSize: Math.round(13 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        Label {
            objectName: "limitsSubtitle"
            Layout.topMargin: 5
            Layout.fillWidth: true
            text: viewModel.subtitle
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(11 * Theme.fontScale)
            color: Theme.secondary
        }
        // Which pair is in force and why: these limits are the normal pair.
        Label {
            objectName: "limitsInForce"
            Layout.topMargin: 5
            Layout.fillWidth: true
            visible: root.store.alternativeSpeeds !== null
            text: root.store.alternativeSpeeds ? root.store.alternativeSpeeds.reason : ""
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(11 * Theme.fontScale)
            color: root.store.alternativeSpeeds && root.store.alternativeSpeeds.enabled ? Theme.accentText : Theme.secondary
        }

        ColumnLayout {
            objectName: "limitsControls"
            Layout.topMargin: 22
            Layout.fillWidth: true
            spacing: 0
            enabled: viewModel.isReady

            SpeedLimitEditor {
                objectName: "downloadEditor"
                Layout.fillWidth: true
                editor: viewModel.download
            }
            Rectangle {
                Layout.topMargin: 17
                Layout.bottomMargin: 17
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.alpha(Theme.primary, 0.1)
            }
            SpeedLimitEditor {
                objectName: "uploadEditor"
                Layout.fillWidth: true
                editor: viewModel.upload
            }
            Rectangle {
                Layout.topMargin: 20
                Layout.bottomMargin: 14
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.alpha(Theme.primary, 0.1)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8

                AbstractButton {
                    id: disableButton
                    objectName: "disableLimitsButton"
                    text: qsTr("Disable limits")
                    focusPolicy: Qt.TabFocus
                    font.pixelSize: Math.round(11 * Theme.fontScale)
                    contentItem: Label {
                        text: disableButton.text
                        font: disableButton.font
                        color: Theme.secondary
                        opacity: disableButton.enabled ? 1 : 0.6
                    }
                    Accessible.name: text
                    onClicked: viewModel.disableLimits()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    id: doneButton
                    objectName: "doneButton"
                    visible: root.showDone
                    text: qsTr("Done")
                    highlighted: true
                    enabled: viewModel.doneEnabled
                    onClicked: root.done()
                }
            }
        }
    }
}
