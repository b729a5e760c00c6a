pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// How the rates moved over the last ten minutes: the shown transfer's, and all transfers'.
ColumnLayout {
    id: section

    required property AbstractTransferDetails details
    readonly property real minimumHeight: implicitHeight

    spacing: 6

    function refresh() {
        transferGraph.samples = details.rateSamples(details.transferID)
        totalGraph.samples = details.rateSamples("")
    }
    Component.onCompleted: refresh()

    Connections {
        target: section.details
        function onHistoryChanged() { section.refresh() }
    }

    component Legend: RowLayout {
        id: legend
        required property string title
        required property real peak
        spacing: 8
        Label {
            text: legend.title
            font.pixelSize: Math.round(10.5 * Theme.fontScale)
            font.weight: Font.Medium
            color: Theme.primary
        }
        Rectangle { implicitWidth: 10; implicitHeight: 2; color: Theme.accent }
        Label { text: qsTr("Download"); font.pixelSize: Math.round(10 * Theme.fontScale); color: Theme.secondary }
        Rectangle { implicitWidth: 10; implicitHeight: 2; color: Theme.teal }
        Label { text: qsTr("Upload"); font.pixelSize: Math.round(10 * Theme.fontScale); color: Theme.secondary }
        Item { Layout.fillWidth: true }
        Label {
            objectName: "graphPeak"
            text: legend.peak > 0 ? qsTr("Peak %1").arg(ViewTexts.rateText(legend.peak)) : qsTr("No activity")
            font.pixelSize: Math.round(10 * Theme.fontScale)
            font.family: Theme.numericFamily
            color: Theme.secondary
        }
    }

    component Graph: RateGraph {
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        capacity: 600
        downloadColor: Theme.accent
        uploadColor: Theme.teal
        gridColor: Qt.alpha(Theme.primary, 0.12)
        Accessible.role: Accessible.Graphic
    }

    Legend {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 10
        title: qsTr("This transfer")
        peak: transferGraph.peak
    }
    Graph {
        id: transferGraph
        objectName: "transferGraph"
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Accessible.name: qsTr("Rates of this transfer over the last 10 minutes")
    }
    Legend {
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.topMargin: 4
        title: qsTr("All transfers")
        peak: totalGraph.peak
    }
    Graph {
        id: totalGraph
        objectName: "totalGraph"
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        Layout.bottomMargin: 10
        Accessible.name: qsTr("Rates of all transfers over the last 10 minutes")
    }
    // The shelf gives every section the same height: what is left stays below, not between.
    Item { Layout.fillHeight: true }
}
