#pragma once

#include <QPalette>
#include <QString>

#include <optional>

// The palette a desktop colour scheme in the kdeglobals format gives an application: the window,
// view, button, selection and tool tip colour sets mapped to their roles, the shades derived
// from the button colour, and disabled text faded toward its background by the scheme's own
// contrast amount. Roles a scheme has no colours for (the placeholder text) keep Qt's defaults,
// as they do on the desktop. `name` is a file of tests/ui/fixtures/color-schemes without its
// ".colors"; an unreadable file gives an empty optional.
std::optional<QPalette> colorSchemePalette(const QString& name);
