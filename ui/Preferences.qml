import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The preferences: the default download folder, the watched folder, the finished notification,
// the seeding goal and the speed limits. A window of its own, made
// afresh each time it opens; every change applies at once, so there is nothing to confirm.
KelvorWindow {
    id: root

    required property TransferStore store
    // The watched folder's settings; the section is left out without one.
    property QtObject watchFolder: null

    // Ctrl+Q quits from this window as from the main one.
    signal quitRequested()

    title: qsTr("Preferences")
    width: Math.round(410 * Math.max(1, Theme.fontScale))
    height: form.implicitHeight + 2 * 24
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height

    Shortcut {
        sequences: [StandardKey.Cancel, "Ctrl+W"]
        onActivated: root.close()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: root.quitRequested()
    }

    ColumnLayout {
        id: form
        anchors.fill: parent
        anchors.margins: 24
        spacing: 20

        Label {
            objectName: "downloadsHeading"
            text: qsTr("Downloads")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Symbol {
                name: "folder"
                size: 16
                color: Theme.secondary
            }
            NameLabel {
                objectName: "downloadFolder"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: root.store.defaultDownloadDirectory
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: Theme.primary
            }
            Button {
                objectName: "chooseFolderButton"
                text: qsTr("Choose…")
                onClicked: root.store.chooseDownloadDirectory()
            }
        }

        Label {
            objectName: "folderCaption"
            Layout.fillWidth: true
            text: qsTr("New transfers use this folder. You can choose a different folder when adding a transfer.")
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(10 * Theme.fontScale)
            color: Theme.secondary
        }

        CheckBox {
            objectName: "notifyWhenFinished"
            leftPadding: 0 // aligned with the texts above
            Layout.fillWidth: true
            text: qsTr("Notify me when a download finishes")
            Accessible.name: text
            checked: root.store.completions.enabled
            onToggled: root.store.completions.enabled = checked
        }

        CheckBox {
            objectName: "stayAwake"
            leftPadding: 0 // aligned with the texts above
            Layout.fillWidth: true
            text: qsTr("Keep the computer awake while downloading")
            Accessible.name: text
            checked: root.store.stayAwake.enabled
            onToggled: root.store.stayAwake.enabled = checked
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            Label {
                text: qsTr("Pause downloads when less than")
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: Theme.primary
            }
            SpinBox {
                objectName: "diskFloor"
                Layout.preferredWidth: Math.round(120 * Math.max(1, Theme.fontScale))
                Accessible.name: qsTr("Free space in megabytes below which downloads pause, 0 for automatic")
                from: 0
                to: 1000000
                stepSize: 100
                editable: true
                value: root.store.diskFloorMegabytes
                onValueModified: root.store.diskFloorMegabytes = value
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("MB are free on their disk (0: automatic)")
                elide: Text.ElideRight
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: Theme.primary
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            CheckBox {
                id: queueEnabled
                objectName: "queueEnabled"
                leftPadding: 0 // aligned with the texts above
                text: qsTr("Download at most")
                Accessible.name: qsTr("Download at most a number of transfers at once")
                checked: root.store.downloadQueue.enabled
                onToggled: root.store.downloadQueue.enabled = checked
            }
            SpinBox {
                objectName: "queueCount"
                Layout.preferredWidth: Math.round(100 * Math.max(1, Theme.fontScale))
                enabled: queueEnabled.checked
                Accessible.name: qsTr("Transfers downloading at once")
                from: 1
                to: 999
                editable: true
                value: root.store.downloadQueue.count
                onValueModified: root.store.downloadQueue.count = value
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("transfers at once")
                elide: Text.ElideRight
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: queueEnabled.checked ? Theme.primary : Theme.secondary
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            enabled: queueEnabled.checked

            Label {
                text: qsTr("Let the next start when one gets no data for")
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: queueEnabled.checked ? Theme.primary : Theme.secondary
            }
            SpinBox {
                objectName: "queueStalledMinutes"
                Layout.preferredWidth: Math.round(100 * Math.max(1, Theme.fontScale))
                Accessible.name: qsTr("Minutes without data before the next transfer starts, 0 for never")
                from: 0
                to: 1440
                editable: true
                value: root.store.downloadQueue.stalledMinutes
                onValueModified: root.store.downloadQueue.stalledMinutes = value
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("minutes (0: never)")
                elide: Text.ElideRight
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: queueEnabled.checked ? Theme.primary : Theme.secondary
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        Label {
            objectName: "seedingHeading"
            text: qsTr("Seeding")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
        }

        // The default seeding goal; a transfer's own goal is set from its context menu.
        RowLayout {
            id: goalRow
            Layout.fillWidth: true
            spacing: 8

            readonly property AbstractSeedingGoals goals: root.store.seedingGoals
            readonly property var kinds: ["never", "ratio", "time"]

            function apply() {
                goals.setDefaultGoal(kinds[goalKind.currentIndex], goalRatio.value / 100, goalHours.value * 60)
            }

            Label {
                text: qsTr("Stop seeding")
                font.pixelSize: Math.round(13 * Theme.fontScale)
                color: Theme.primary
            }
            ComboBox {
                id: goalKind
                objectName: "seedingGoalKind"
                Layout.fillWidth: true
                Accessible.name: qsTr("Stop seeding")
                model: [qsTr("Never"), qsTr("At a ratio of"), qsTr("After seeding for")]
                currentIndex: Math.max(0, goalRow.kinds.indexOf(goalRow.goals.kind))
                onActivated: goalRow.apply()
            }
            SpinBox {
                id: goalRatio
                objectName: "seedingGoalRatio"
                Layout.preferredWidth: Math.round(110 * Math.max(1, Theme.fontScale))
                visible: goalKind.currentIndex === 1
                Accessible.name: qsTr("Seeding ratio")
                from: 10
                to: 10000
                stepSize: 25
                editable: true
                value: goalRow.goals.kind === "ratio" ? Math.round(goalRow.goals.ratio * 100) : 200
                textFromValue: (value, locale) => (value / 100).toFixed(2)
                valueFromText: (text, locale) => Math.round(parseFloat(text) * 100)
                validator: DoubleValidator { bottom: 0.1; top: 100; decimals: 2; notation: DoubleValidator.StandardNotation }
                onValueModified: goalRow.apply()
            }
            SpinBox {
                id: goalHours
                objectName: "seedingGoalHours"
                Layout.preferredWidth: Math.round(110 * Math.max(1, Theme.fontScale))
                visible: goalKind.currentIndex === 2
                Accessible.name: qsTr("Seeding hours")
                from: 1
                to: 8760
                editable: true
                value: goalRow.goals.kind === "time" ? Math.max(1, Math.round(goalRow.goals.minutes / 60)) : 24
                textFromValue: (value, locale) => value + " h"
                valueFromText: (text, locale) => parseInt(text)
                validator: RegularExpressionValidator { regularExpression: /\d{1,4}( ?h)?/ }
                onValueModified: goalRow.apply()
            }
        }

        Label {
            objectName: "seedingCaption"
            Layout.fillWidth: true
            text: qsTr("A transfer that reaches this goal is paused. Resume it to seed on.")
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(10 * Theme.fontScale)
            color: Theme.secondary
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.alpha(Theme.primary, 0.1)
        }

        ColumnLayout {
            objectName: "watchFolderSection"
            Layout.fillWidth: true
            visible: root.watchFolder !== null
            spacing: 10

            FilePanel {
                id: watchPanel
                kind: FilePanel.Folder
                title: qsTr("Choose a folder to watch for torrent files")
                prompt: qsTr("Choose folder")
                onChosen: (path) => {
                    root.watchFolder.folder = path
                    root.watchFolder.enabled = true
                }
            }

            Label {
                objectName: "watchFolderHeading"
                text: qsTr("Watch folder")
                font.pixelSize: Math.round(13 * Theme.fontScale)
                font.weight: Font.DemiBold
                color: Theme.primary
            }
            CheckBox {
                objectName: "watchFolderBox"
                leftPadding: 0
                text: qsTr("Add torrent files saved in a folder")
                checked: root.watchFolder ? root.watchFolder.enabled : false
                font.pixelSize: Math.round(13 * Theme.fontScale)
                onToggled: {
                    root.watchFolder.enabled = checked
                    if (checked && root.watchFolder.folder.length === 0)
                        watchPanel.open("")
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                enabled: root.watchFolder ? root.watchFolder.enabled : false
                Symbol {
                    name: "folder"
                    size: 16
                    color: Theme.secondary
                }
                Label {
                    objectName: "watchFolderPath"
                    Layout.fillWidth: true
                    text: root.watchFolder ? root.watchFolder.folderText : ""
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pixelSize: Math.round(13 * Theme.fontScale)
                    color: Theme.primary
                }
                Button {
                    objectName: "chooseWatchFolderButton"
                    text: qsTr("Choose…")
                    Accessible.name: qsTr("Choose the watched folder")
                    onClicked: watchPanel.open(root.watchFolder.folder)
                }
            }
            CheckBox {
                objectName: "watchStartBox"
                leftPadding: 0
                enabled: root.watchFolder ? root.watchFolder.enabled : false
                text: qsTr("Start transfers added from the folder")
                checked: root.watchFolder ? root.watchFolder.startsTransfers : true
                font.pixelSize: Math.round(13 * Theme.fontScale)
                onToggled: root.watchFolder.startsTransfers = checked
            }
            Label {
                objectName: "watchFolderCaption"
                Layout.fillWidth: true
                text: qsTr("Each torrent file that appears there is added to the download folder above, then renamed to end in “.added”, or “.invalid” when it cannot be added.")
                wrapMode: Text.Wrap
                font.pixelSize: Math.round(10 * Theme.fontScale)
                color: Theme.secondary
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            visible: root.watchFolder !== null
            color: Qt.alpha(Theme.primary, 0.1)
        }

        SpeedLimitsView {
            objectName: "preferencesLimits"
            Layout.fillWidth: true
            padding: 0
            store: root.store
            showDone: false
        }
    }
}
