import QtQuick
import QtQuick.Controls

// A transfer's or a file's name on one line. Names come from strangers' torrents: they are shown
// as plain text (never as markup), cut in the middle when they do not fit, and hovering a cut
// name shows all of it.
Label {
    id: label

    textFormat: Text.PlainText
    // At the view's leading edge, also for a right-to-left name in a left-to-right view (the
    // layout mirrors it for a right-to-left one).
    horizontalAlignment: Text.AlignLeft
    elide: Text.ElideMiddle
    maximumLineCount: 1

    HoverHandler { id: hover }
    ToolTip.text: label.text
    ToolTip.visible: label.truncated && hover.hovered
    ToolTip.delay: 700
}
