import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The search field under the filter bar. It shows the view's `query` and reports what the user
// typed (`edited`), so that the view's resets show in the field. Escape empties and hides it
// (`dismissed`).
Item {
    id: bar

    property string query: ""
    readonly property alias field: field

    signal edited(string query)
    signal dismissed()

    implicitHeight: box.implicitHeight + 18
    implicitWidth: box.implicitWidth + 40

    Rectangle {
        id: box
        anchors.fill: parent
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 9
        anchors.bottomMargin: 9
        implicitHeight: content.implicitHeight + 18
        implicitWidth: content.implicitWidth + 18
        radius: 7
        color: Qt.alpha(Theme.primary, 0.04)
        // The field has no frame of its own: the box shows where the typing goes.
        border.width: field.activeFocus ? 2 : 0
        border.color: Theme.accent

        RowLayout {
            id: content
            anchors.fill: parent
            anchors.margins: 9
            spacing: 8

            Symbol {
                name: "magnifyingglass"
                size: 13
                color: Theme.secondary
            }
            TextField {
                id: field
                objectName: "searchField"
                Layout.fillWidth: true
                placeholderText: qsTr("Search transfers")
                // The palette's placeholder colour is unreadable in dark palettes.
                placeholderTextColor: Theme.secondary
                text: bar.query
                background: null
                padding: 0
                font.pixelSize: Math.round(13 * Theme.fontScale)
                Accessible.name: qsTr("Search transfer names")
                onTextEdited: bar.edited(text)
                Keys.onEscapePressed: bar.dismissed()
            }
            ToolButton {
                objectName: "clearSearchButton"
                visible: bar.query.length > 0
                focusPolicy: Qt.NoFocus
                padding: 0
                implicitWidth: 18
                implicitHeight: 18
                icon.source: "image://symbol/xmark.circle.fill"
                icon.width: 13
                icon.height: 13
                icon.color: Theme.secondary
                display: AbstractButton.IconOnly
                Accessible.name: qsTr("Clear search")
                ToolTip.text: qsTr("Clear search")
                ToolTip.visible: hovered
                ToolTip.delay: 700
                onClicked: bar.edited("")
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: Qt.alpha(Theme.primary, 0.1)
    }
}
