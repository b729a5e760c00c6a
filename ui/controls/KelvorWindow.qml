import QtQuick
import QtQuick.Controls
import org.kelvor.Kelvor

// Every top-level window of Kelvor: Fusion in Qt 6.4 ignores the desktop palette, so all colour
// groups are bound to the system palette here, which follows the desktop (dark mode included).
// All but the placeholder colour: binding the window palette's placeholderText made loading this
// file fail at random in Qt 6.4 ("not available due to component versioning"). The tool tip
// colours, which the system palette leaves out, come from the theme.
ApplicationWindow {
    SystemPalette { id: activeColors; colorGroup: SystemPalette.Active }
    SystemPalette { id: inactiveColors; colorGroup: SystemPalette.Inactive }
    SystemPalette { id: disabledColors; colorGroup: SystemPalette.Disabled }

    palette.active.alternateBase: activeColors.alternateBase
    palette.active.base: activeColors.base
    palette.active.button: activeColors.button
    palette.active.buttonText: activeColors.buttonText
    palette.active.dark: activeColors.dark
    palette.active.highlight: activeColors.highlight
    palette.active.highlightedText: activeColors.highlightedText
    palette.active.light: activeColors.light
    palette.active.mid: activeColors.mid
    palette.active.midlight: activeColors.midlight
    palette.active.shadow: activeColors.shadow
    palette.active.text: activeColors.text
    palette.active.window: activeColors.window
    palette.active.windowText: activeColors.windowText
    palette.active.toolTipBase: Theme.toolTipBase
    palette.active.toolTipText: Theme.toolTipText

    palette.inactive.alternateBase: inactiveColors.alternateBase
    palette.inactive.base: inactiveColors.base
    palette.inactive.button: inactiveColors.button
    palette.inactive.buttonText: inactiveColors.buttonText
    palette.inactive.dark: inactiveColors.dark
    palette.inactive.highlight: inactiveColors.highlight
    palette.inactive.highlightedText: inactiveColors.highlightedText
    palette.inactive.light: inactiveColors.light
    palette.inactive.mid: inactiveColors.mid
    palette.inactive.midlight: inactiveColors.midlight
    palette.inactive.shadow: inactiveColors.shadow
    palette.inactive.text: inactiveColors.text
    palette.inactive.window: inactiveColors.window
    palette.inactive.windowText: inactiveColors.windowText
    palette.inactive.toolTipBase: Theme.toolTipBase
    palette.inactive.toolTipText: Theme.toolTipText

    palette.disabled.alternateBase: disabledColors.alternateBase
    palette.disabled.base: disabledColors.base
    palette.disabled.button: disabledColors.button
    palette.disabled.buttonText: disabledColors.buttonText
    palette.disabled.dark: disabledColors.dark
    palette.disabled.highlight: disabledColors.highlight
    palette.disabled.highlightedText: disabledColors.highlightedText
    palette.disabled.light: disabledColors.light
    palette.disabled.mid: disabledColors.mid
    palette.disabled.midlight: disabledColors.midlight
    palette.disabled.shadow: disabledColors.shadow
    palette.disabled.text: disabledColors.text
    palette.disabled.window: disabledColors.window
    palette.disabled.windowText: disabledColors.windowText
    palette.disabled.toolTipBase: Theme.toolTipBase
    palette.disabled.toolTipText: Theme.toolTipText
}
