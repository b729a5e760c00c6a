import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// Which pieces of the shown transfer are here, as one bar at the shelf's width.
ColumnLayout {
    id: section

    required property QtObject details
    readonly property int pieceCount: details ? details.pieceCount : 0
    readonly property real minimumHeight: implicitHeight

    spacing: 8

    PieceBar {
        objectName: "pieceBar"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        Layout.preferredHeight: 22
        pieces: section.details.pieces
        color: Theme.accent
        emptyColor: Qt.alpha(Theme.primary, 0.08)
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Pieces")
    }
    Label {
        objectName: "piecesCaption"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 10
        text: section.pieceCount > 0 ? qsTr("%n piece(s)", "", section.pieceCount)
                                     : qsTr("The pieces show once the transfer’s metadata is here.")
        elide: Text.ElideRight
        font.pixelSize: Math.round(10 * Theme.fontScale)
        font.family: Theme.numericFamily
        color: Theme.secondary
    }
}
