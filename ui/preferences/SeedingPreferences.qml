import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import org.kelvor.Kelvor

// The default seeding goal; a transfer's own goal is set from its context menu.
PreferencesPage {
    id: page
    title: qsTr("Seeding")

    RowLayout {
        id: goalRow
        Layout.fillWidth: true
        spacing: 8

        readonly property AbstractSeedingGoals goals: page.store.seedingGoals
        readonly property var kinds: ["never", "ratio", "time"]

        function apply() {
            goals.setDefaultGoal(kinds[goalKind.currentIndex], goalRatio.value / 100, goalHours.value * 60)
        }

        Label {
            text: qsTr("Stop seeding")
            font.pixelSize: Math.round(13 * Theme.fontScale)
            color: Theme.primary
        }
        ComboBox {
            id: goalKind
            objectName: "seedingGoalKind"
            Layout.fillWidth: true
            Accessible.name: qsTr("Stop seeding")
            model: [qsTr("Never"), qsTr("At a ratio of"), qsTr("After seeding for")]
            currentIndex: Math.max(0, goalRow.kinds.indexOf(goalRow.goals.kind))
            onActivated: goalRow.apply()
        }
        SpinBox {
            id: goalRatio
            objectName: "seedingGoalRatio"
            Layout.preferredWidth: Math.round(110 * Math.max(1, Theme.fontScale))
            visible: goalKind.currentIndex === 1
            Accessible.name: qsTr("Seeding ratio")
            from: 10
            to: 10000
            stepSize: 25
            editable: true
            value: goalRow.goals.kind === "ratio" ? Math.round(goalRow.goals.ratio * 100) : 200
            // In the locale's digits and decimal separator, as every number is shown.
            textFromValue: (value, locale) => Number(value / 100).toLocaleString(locale, "f", 2)
            valueFromText: (text, locale) => {
                try {
                    return Math.round(Number.fromLocaleString(locale, text) * 100)
                } catch (failure) {
                    return value
                }
            }
            validator: DoubleValidator { bottom: 0.1; top: 100; decimals: 2; notation: DoubleValidator.StandardNotation }
            onValueModified: goalRow.apply()
        }
        SpinBox {
            id: goalHours
            objectName: "seedingGoalHours"
            Layout.preferredWidth: Math.round(110 * Math.max(1, Theme.fontScale))
            visible: goalKind.currentIndex === 2
            Accessible.name: qsTr("Seeding hours")
            from: 1
            to: 8760
            editable: true
            value: goalRow.goals.kind === "time" ? Math.max(1, Math.round(goalRow.goals.minutes / 60)) : 24
            textFromValue: (value, locale) => value + " h"
            valueFromText: (text, locale) => parseInt(text)
            validator: RegularExpressionValidator { regularExpression: /\d{1,4}( ?h)?/ }
            onValueModified: goalRow.apply()
        }
    }

    PreferencesCaption {
        objectName: "seedingCaption"
        text: qsTr("A transfer that reaches this goal is paused. Resume it to seed on.")
    }
}
