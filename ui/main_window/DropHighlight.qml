import QtQuick
import QtQuick.Shapes
import org.kelvor.Kelvor

// The outline drawn over the window while a drag hovers: a rounded rectangle inset by 8 with a
// faint accent fill and a dashed accent border. It takes no input.
Item {
    id: highlight

    readonly property real inset: 8
    readonly property real radius: 8

    Rectangle {
        anchors.fill: parent
        anchors.margins: highlight.inset
        radius: highlight.radius
        color: Qt.alpha(Theme.accent, 0.06)
    }

    Shape {
        anchors.fill: parent
        anchors.margins: highlight.inset

        ShapePath {
            id: outline
            // The border lies inside the rectangle: its centre line is one stroke half in.
            readonly property real l: 1
            readonly property real t: 1
            readonly property real r: highlight.width - 2 * highlight.inset - 1
            readonly property real b: highlight.height - 2 * highlight.inset - 1
            readonly property real c: highlight.radius - 1

            strokeColor: Theme.accent
            strokeWidth: 2
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            dashPattern: [3.5, 2]
            startX: l + c
            startY: t

            PathLine { x: outline.r - outline.c; y: outline.t }
            PathArc { x: outline.r; y: outline.t + outline.c; radiusX: outline.c; radiusY: outline.c }
            PathLine { x: outline.r; y: outline.b - outline.c }
            PathArc { x: outline.r - outline.c; y: outline.b; radiusX: outline.c; radiusY: outline.c }
            PathLine { x: outline.l + outline.c; y: outline.b }
            PathArc { x: outline.l; y: outline.b - outline.c; radiusX: outline.c; radiusY: outline.c }
            PathLine { x: outline.l; y: outline.t + outline.c }
            PathArc { x: outline.l + outline.c; y: outline.t; radiusX: outline.c; radiusY: outline.c }
        }
    }
}
