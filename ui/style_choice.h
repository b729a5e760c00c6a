#pragma once

// Chooses Fusion for Qt Quick Controls unless the user or the desktop chose a style: only when
// QT_QUICK_CONTROLS_STYLE is unset and the resolved style is Basic or none. Call before the first
// QML engine is created.
void chooseQuickControlsStyle();
