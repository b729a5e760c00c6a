import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The main window's bottom strip: whether the engine is up, how many transfers there are (while
// the start restores the library, how far it got), which speed limits apply (a button that opens
// their editor above it) and the session's rates. It keeps no state: whether the editor is open
// belongs to the window's content, which binds `showLimits` and follows `showLimitsRequested`.
Rectangle {
    id: bar

    required property TransferStore store
    // All of the store's transfers, whatever the list's filter shows.
    required property int transferCount
    property bool showLimits: false
    readonly property alias presenter: presenter
    readonly property alias limitsPopup: limitsPopup

    signal showLimitsRequested(bool show)

    implicitHeight: row.implicitHeight + 14
    implicitWidth: row.implicitWidth + 32
    color: Qt.alpha(Theme.primary, 0.02)

    readonly property int textSize: Math.round(10.5 * Theme.fontScale)

    StatusBarPresenter {
        id: presenter
        status: bar.store.status
        torrentCount: bar.transferCount
    }

    onShowLimitsChanged: showLimits ? limitsPopup.open() : limitsPopup.close()
    Component.onCompleted: if (showLimits) limitsPopup.open()

    component BarLabel: Label {
        font.pixelSize: bar.textSize
        font.family: Theme.numericFamily
        color: Theme.secondary
    }

    component Rate: RowLayout {
        id: rate
        required property string symbol
        required property string rateText
        required property string accessibleName
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: accessibleName

        Symbol {
            name: rate.symbol
            size: Math.round(9 * Theme.fontScale)
            color: Theme.secondary
        }
        BarLabel {
            objectName: "rateText"
            Layout.minimumWidth: 47
            horizontalAlignment: Text.AlignRight
            text: rate.rateText
        }
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 12

        RowLayout {
            objectName: "engineIndicator"
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: presenter.indicatorWord
            Accessible.description: presenter.indicatorTooltip
            ToolTip.text: presenter.indicatorTooltip
            ToolTip.visible: indicatorHover.hovered
            ToolTip.delay: 700

            HoverHandler {
                id: indicatorHover
            }
            Rectangle {
                objectName: "engineDot"
                Layout.preferredWidth: 5
                Layout.preferredHeight: 5
                radius: 2.5
                color: Theme.roles[presenter.indicatorColor]
            }
            BarLabel {
                objectName: "engineWord"
                text: presenter.indicatorWord
            }
        }

        BarLabel {
            objectName: "networkState"
            Layout.maximumWidth: Math.round(bar.width * 0.4)
            visible: text.length > 0
            text: bar.store.networkState
            elide: Text.ElideRight
            ToolTip.text: text
            ToolTip.visible: truncated && networkHover.hovered
            HoverHandler { id: networkHover }
        }

        BarLabel {
            objectName: "transferCount"
            text: presenter.countText
        }

        // The last failure of background work (the watched folder), in the room between; a click
        // puts it away. The whole text is in the tool tip when it is cut.
        AbstractButton {
            id: noteButton
            objectName: "backgroundNote"
            Layout.fillWidth: true
            Layout.minimumWidth: 10
            visible: bar.store.backgroundNote.length > 0
            focusPolicy: Qt.NoFocus
            Accessible.role: Accessible.StaticText
            Accessible.name: bar.store.backgroundNote
            ToolTip.text: bar.store.backgroundNote + "\n" + qsTr("Click to dismiss.")
            ToolTip.visible: hovered
            ToolTip.delay: 700
            onClicked: bar.store.backgroundNote = ""
            contentItem: RowLayout {
                spacing: 5
                Symbol {
                    name: "exclamationmark.circle"
                    size: Math.round(10 * Theme.fontScale)
                    color: Theme.orange
                }
                Label {
                    objectName: "backgroundNoteText"
                    Layout.fillWidth: true
                    text: bar.store.backgroundNote
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: bar.textSize
                    color: Theme.primary
                }
            }
            background: null
        }
        Item {
            Layout.fillWidth: true
            Layout.minimumWidth: 10
            visible: !noteButton.visible
        }

        // The alternative limits on or off with one click.
        AbstractButton {
            id: alternativeButton
            objectName: "alternativeSpeedsButton"
            readonly property AbstractAlternativeSpeeds speeds: bar.store.alternativeSpeeds
            visible: speeds !== null
            checkable: true
            checked: speeds ? speeds.enabled : false
            leftPadding: 6
            rightPadding: 6
            topPadding: 4
            bottomPadding: 4
            focusPolicy: Qt.TabFocus
            text: checked ? qsTr("Alternative limits on") : qsTr("Alternative limits off")
            Accessible.name: text
            Accessible.role: Accessible.CheckBox
            Accessible.checkable: true
            Accessible.checked: checked
            ToolTip.text: speeds ? speeds.reason : ""
            ToolTip.visible: hovered
            ToolTip.delay: 700
            onToggled: {
                speeds.enabled = checked
                checked = Qt.binding(() => alternativeButton.speeds ? alternativeButton.speeds.enabled : false)
            }
            contentItem: Symbol {
                name: "tortoise"
                size: Math.round(13 * Theme.fontScale)
                color: alternativeButton.checked ? Theme.accentText : Theme.secondary
            }
            background: Rectangle {
                radius: 5
                color: alternativeButton.checked ? Qt.alpha(Theme.accent, alternativeButton.hovered ? 0.18 : 0.12)
                     : alternativeButton.hovered ? Qt.alpha(Theme.primary, 0.06) : "transparent"
                border.width: alternativeButton.visualFocus ? 2 : 0
                border.color: Theme.accent
            }
        }

        AbstractButton {
            id: limitsButton
            objectName: "limitsButton"
            leftPadding: 6
            rightPadding: 6
            topPadding: 4
            bottomPadding: 4
            focusPolicy: Qt.TabFocus
            text: presenter.limitSummary
            Accessible.name: presenter.limitsAccessibleName
            ToolTip.text: presenter.limitsHelp
            ToolTip.visible: hovered && !limitsPopup.visible
            ToolTip.delay: 700
            onClicked: bar.showLimitsRequested(!bar.showLimits)

            readonly property color tint: presenter.limitsActive ? Theme.accentText : Theme.secondary

            contentItem: RowLayout {
                spacing: 5
                Symbol {
                    name: "tortoise"
                    size: Math.round(11 * Theme.fontScale)
                    color: limitsButton.tint
                }
                BarLabel {
                    objectName: "limitSummary"
                    text: limitsButton.text
                    color: limitsButton.tint
                }
            }
            background: Rectangle {
                objectName: "limitsBackground"
                radius: 5
                color: limitsButton.pressed ? Qt.alpha(Theme.primary, 0.12)
                     : presenter.limitsActive ? Qt.alpha(Theme.accent, limitsButton.hovered ? 0.14 : 0.08)
                     : limitsButton.hovered ? Qt.alpha(Theme.primary, 0.06) : "transparent"
                border.width: limitsButton.visualFocus ? 2 : 0
                border.color: Theme.accent
            }

            Popup {
                id: limitsPopup
                objectName: "limitsPopup"
                // Above the button, as the bar sits at the window's bottom; kept inside the window.
                x: Math.round((limitsButton.width - width) / 2)
                y: -height - 6
                margins: 8
                padding: 0
                focus: true
                closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                background: Rectangle {
                    color: limitsPopup.palette.window
                    border.color: Qt.alpha(Theme.primary, 0.18)
                    radius: 8
                }
                onClosed: if (bar.showLimits) bar.showLimitsRequested(false)

                // Made afresh at each opening, so the editor starts again from the store's limits.
                contentItem: Loader {
                    objectName: "limitsViewSlot"
                    active: limitsPopup.visible
                    focus: true
                    sourceComponent: SpeedLimitsView {
                        objectName: "speedLimitsView"
                        store: bar.store
                        showDone: true
                        focus: true
                        onDone: limitsPopup.close()
                    }
                }
            }
        }

        Rate {
            objectName: "downloadRate"
            symbol: "arrow.down"
            rateText: presenter.downloadRateText
            accessibleName: presenter.downloadRateName
        }
        Rate {
            objectName: "uploadRate"
            symbol: "arrow.up"
            rateText: presenter.uploadRateText
            accessibleName: presenter.uploadRateName
        }
    }
}
