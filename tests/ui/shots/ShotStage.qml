import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// One state of the catalogue, drawn in a window of its own.
KelvorWindow {
    id: stage

    required property string shot
    required property QtObject store

    width: 790
    height: shot === "rows" ? 640 : 140
    visible: true
    title: "Kelvor"

    VisibleTransfersModel {
        id: visibleTransfers
        store: stage.store
    }

    Loader {
        anchors.fill: parent
        sourceComponent: stage.shot === "rows" ? rows : shelf
    }

    Component {
        id: rows
        ListView {
            model: visibleTransfers
            interactive: false
            delegate: TransferRow {
                required property int index
                width: ListView.view.width
                selected: index === 1
            }
        }
    }

    Component {
        id: shelf
        ColumnLayout {
            spacing: 0
            DetailShelf {
                Layout.fillWidth: true
                store: stage.store
                transferID: "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
            }
            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 1
                color: Qt.alpha(Theme.primary, 0.1)
            }
            DetailShelf {
                Layout.fillWidth: true
                store: stage.store
                transferID: "eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee"
                showFiles: true
            }
            Item { Layout.fillHeight: true }
        }
    }
}
