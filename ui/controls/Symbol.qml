import QtQuick
import org.kelvor.Kelvor

// A bundled monochrome symbol in one colour. The item measures `size` in device-independent
// pixels while the image inside asks the provider for the screen's pixels: an image's own
// implicit size is its pixel count, which a layout would otherwise double on a dense screen.
Item {
    id: root

    property string name
    property real size: 16
    property color color: Theme.primary

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        sourceSize: Qt.size(Math.ceil(root.size * Screen.devicePixelRatio), Math.ceil(root.size * Screen.devicePixelRatio))
        source: root.name.length > 0 ? "image://symbol/" + root.name + "?color=" + encodeURIComponent(root.color.toString()) : ""
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }
}
