import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// Which pieces of the shown transfer are here, as one bar at the shelf's width; the pieces of the
// file that is current in the file list stand out, and the line below says which they are.
ColumnLayout {
    id: section

    required property AbstractTransferDetails details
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
        emphasisFirst: section.details.emphasisFirst
        emphasisLast: section.details.emphasisLast
        color: Theme.accent
        emptyColor: Qt.alpha(Theme.primary, 0.08)
        frameColor: Qt.alpha(Theme.primary, 0.75)
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Pieces")
        Accessible.description: section.details.piecesCaption
    }
    Label {
        objectName: "piecesCaption"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 10
        text: section.details.piecesCaption
        elide: Text.ElideMiddle
        font.pixelSize: Math.round(10 * Theme.fontScale)
        font.family: Theme.numericFamily
        color: Theme.secondary
    }
    // The shelf gives every section the same height: what is left stays below, not between.
    Item { Layout.fillHeight: true }
}
