import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// What the window shows while the engine starts, or after it failed to start.
Item {
    id: placeholder

    required property TransferStore store

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 64)
        spacing: 12

        BusyIndicator {
            objectName: "startingBusy"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: placeholder.store.isBusy
            running: visible
        }
        KelvorIcon {
            Layout.alignment: Qt.AlignHCenter
            size: 64
        }
        Label {
            objectName: "startingStatus"
            Layout.fillWidth: true
            Layout.maximumWidth: placeholder.width - 64
            text: placeholder.store.statusMessage
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.secondary
        }
        Button {
            objectName: "tryAgainButton"
            Layout.alignment: Qt.AlignHCenter
            visible: !placeholder.store.isBusy
            text: qsTr("Try again")
            onClicked: {
                placeholder.store.errorMessage = ""
                placeholder.store.start()
            }
        }
    }
}
