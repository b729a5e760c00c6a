import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The global speed limits, the same editor as the status bar's, without Done.
PreferencesPage {
    id: page
    title: qsTr("Speed")

    SpeedLimitsView {
        objectName: "preferencesLimits"
        Layout.fillWidth: true
        padding: 0
        store: page.store
        showDone: false
    }

    readonly property AbstractAlternativeSpeeds speeds: store ? store.alternativeSpeeds : null

    PreferencesHeading { text: qsTr("Alternative limits") }
    SelectionCheckBox {
        objectName: "alternativeEnabled"
        leftPadding: 0
        text: qsTr("Use the alternative limits now")
        Accessible.name: text
        checked: page.speeds ? page.speeds.enabled : false
        onToggled: {
            page.speeds.enabled = checked
            checked = Qt.binding(() => page.speeds ? page.speeds.enabled : false)
        }
    }
    GridLayout {
        columns: 2
        columnSpacing: 8
        rowSpacing: 8
        Label {
            text: qsTr("Download (KB/s, 0 for no limit)")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        SpinBox {
            objectName: "alternativeDownload"
            Layout.preferredWidth: Math.round(130 * Math.max(1, Theme.fontScale))
            editable: true
            from: 0
            to: 2147483
            Accessible.name: qsTr("Alternative download limit")
            value: page.speeds ? page.speeds.downloadKilobytes : 0
            onValueModified: page.speeds.downloadKilobytes = value
        }
        Label {
            text: qsTr("Upload (KB/s, 0 for no limit)")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        SpinBox {
            objectName: "alternativeUpload"
            Layout.preferredWidth: Math.round(130 * Math.max(1, Theme.fontScale))
            editable: true
            from: 0
            to: 2147483
            Accessible.name: qsTr("Alternative upload limit")
            value: page.speeds ? page.speeds.uploadKilobytes : 0
            onValueModified: page.speeds.uploadKilobytes = value
        }
    }
    SelectionCheckBox {
        id: scheduled
        objectName: "alternativeScheduled"
        leftPadding: 0
        text: qsTr("Switch to them on a schedule")
        Accessible.name: text
        checked: page.speeds ? page.speeds.scheduled : false
        onToggled: page.speeds.scheduled = checked
    }
    RowLayout {
        enabled: scheduled.checked
        spacing: 4
        Repeater {
            // Monday first; the bit of each day in the schedule's mask.
            model: 7
            SelectionCheckBox {
                required property int index
                objectName: "alternativeDay" + index
                text: Qt.locale().dayName((index + 1) % 7, Locale.ShortFormat)
                Accessible.name: Qt.locale().dayName((index + 1) % 7, Locale.LongFormat)
                checked: page.speeds ? ((page.speeds.days >> index) & 1) === 1 : false
                onToggled: page.speeds.days = checked ? (page.speeds.days | (1 << index)) : (page.speeds.days & ~(1 << index))
            }
        }
    }
    RowLayout {
        enabled: scheduled.checked
        spacing: 8
        Label {
            text: qsTr("From")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        SpinBox {
            objectName: "alternativeFrom"
            editable: true
            from: 0
            to: 24 * 60 - 1
            stepSize: 15
            Accessible.name: qsTr("Start of the alternative limits")
            value: page.speeds ? page.speeds.fromMinutes : 0
            textFromValue: (value, locale) => Qt.formatTime(new Date(2000, 0, 1, Math.floor(value / 60), value % 60), "hh:mm")
            valueFromText: (text, locale) => { const p = text.split(":"); return parseInt(p[0]) * 60 + parseInt(p[1] || "0") }
            validator: RegularExpressionValidator { regularExpression: /\d{1,2}(:\d{2})?/ }
            onValueModified: page.speeds.fromMinutes = value
        }
        Label {
            text: qsTr("to")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        SpinBox {
            objectName: "alternativeTo"
            editable: true
            from: 0
            to: 24 * 60 - 1
            stepSize: 15
            Accessible.name: qsTr("End of the alternative limits")
            value: page.speeds ? page.speeds.toMinutes : 0
            textFromValue: (value, locale) => Qt.formatTime(new Date(2000, 0, 1, Math.floor(value / 60), value % 60), "hh:mm")
            valueFromText: (text, locale) => { const p = text.split(":"); return parseInt(p[0]) * 60 + parseInt(p[1] || "0") }
            validator: RegularExpressionValidator { regularExpression: /\d{1,2}(:\d{2})?/ }
            onValueModified: page.speeds.toMinutes = value
        }
    }
    PreferencesCaption {
        text: qsTr("At the start of the time range the alternative limits come on, at its end they go off; in between the tortoise in the status bar switches them by hand.")
    }
}
