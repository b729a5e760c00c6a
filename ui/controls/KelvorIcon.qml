import QtQuick

// The application's own icon, filling a square of `size` device-independent pixels; decoration
// only, so hidden from accessibility (the texts beside it say what it stands for). The image
// inside is drawn at the screen's pixels, but the item keeps `size` as its implicit size so that
// layouts do not grow it with the pixel ratio.
Item {
    id: root

    property real size: 64

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        source: "image://appicon/kelvor"
        sourceSize: Qt.size(Math.ceil(root.size * Screen.devicePixelRatio), Math.ceil(root.size * Screen.devicePixelRatio))
        fillMode: Image.PreserveAspectFit
        smooth: true
        Accessible.ignored: true
    }
}
