import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// Help ▸ About Kelvor: the icon, the name and version, the licence, and the libraries Kelvor runs
// on with their versions (what a bug report needs). Escape or Close dismisses it.
AlertDialog {
    id: dialog

    objectName: "aboutDialog"
    width: 400

    onOpened: closeButton.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: 6

        KelvorIcon {
            size: 64
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
        }
        Label {
            objectName: "aboutName"
            text: "Kelvor"
            textFormat: Text.PlainText
            font.pixelSize: Math.round(17 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "aboutVersion"
            text: qsTr("Version %1").arg(AboutInfo.version)
            textFormat: Text.PlainText
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.secondary
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTr("A BitTorrent client for Linux")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
            Layout.fillWidth: true
            Layout.topMargin: 8
        }
        Label {
            objectName: "aboutLicense"
            text: qsTr("Free software under the %1 (%2).").arg(AboutInfo.licenseTitle).arg(AboutInfo.license)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Math.round(12 * Theme.fontScale)
            color: Theme.secondary
            Layout.fillWidth: true
        }
        Label {
            text: qsTr("Libraries")
            textFormat: Text.PlainText
            font.pixelSize: Math.round(12 * Theme.fontScale)
            font.weight: Font.DemiBold
            color: Theme.primary
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
        }
        Label {
            objectName: "aboutLibraries"
            // One library a line, so that a bug report can copy them as they are.
            text: AboutInfo.libraries.join("\n")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Math.round(12 * Theme.fontScale)
            color: Theme.secondary
            Layout.alignment: Qt.AlignHCenter
        }
    }

    footer: DialogButtonBox {
        leftPadding: 24
        rightPadding: 24
        topPadding: 12
        bottomPadding: 20
        background: null
        Button {
            id: closeButton
            objectName: "aboutClose"
            text: qsTr("Close")
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
