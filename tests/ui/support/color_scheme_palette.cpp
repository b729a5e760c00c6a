/*
 * Builds a QPalette from a colour scheme file read as INI settings. The window and button colours
 * are required, as the palette is constructed from them; other colours replace the constructed
 * ones only where the scheme has them. Disabled text is mixed last, from the finished active
 * colours.
 */
#include "tests/ui/support/color_scheme_palette.h"

#include "ui/color_mix.h"

#include <QColor>
#include <QFile>
#include <QSettings>
#include <QStringList>

#include <optional>

namespace {

QColor schemeColor(QSettings& scheme, const QString& set, const QString& key)
{
    // QSettings splits an unquoted comma list, so "35,38,41" arrives as three strings. A missing
    // key gives an empty list, and anything but three parts yields an invalid colour, which
    // callers take as "not set".
    const QStringList parts = scheme.value(QStringLiteral("Colors:%1/%2").arg(set, key)).toStringList();
    if (parts.size() != 3)
        return {};
    return QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

}   // namespace

std::optional<QPalette> colorSchemePalette(const QString& name)
{
    const QString path = QStringLiteral(KELVOR_UI_FIXTURES_DIR "/color-schemes/") + name + QStringLiteral(".colors");
    if (!QFile::exists(path))
        return std::nullopt;
    QSettings scheme(path, QSettings::IniFormat);
    const auto color = [&](const char* set, const char* key) {
        return schemeColor(scheme, QString::fromLatin1(set), QString::fromLatin1(key));
    };
    const QColor window = color("Window", "BackgroundNormal");
    const QColor button = color("Button", "BackgroundNormal");
    // Without both colours there is nothing to derive the shades from, so the result is empty, as
    // for a missing file.
    if (!window.isValid() || !button.isValid())
        return std::nullopt;

    // Light, midlight, mid, dark and shadow come from the button colour, as Qt derives them.
    QPalette palette(button, window);
    const QList<std::pair<QPalette::ColorRole, QColor>> colors = {
        {QPalette::Window, window},
        {QPalette::WindowText, color("Window", "ForegroundNormal")},
        {QPalette::Base, color("View", "BackgroundNormal")},
        {QPalette::AlternateBase, color("View", "BackgroundAlternate")},
        {QPalette::Text, color("View", "ForegroundNormal")},
        {QPalette::Button, button},
        {QPalette::ButtonText, color("Button", "ForegroundNormal")},
        {QPalette::Highlight, color("Selection", "BackgroundNormal")},
        {QPalette::HighlightedText, color("Selection", "ForegroundNormal")},
        {QPalette::ToolTipBase, color("Tooltip", "BackgroundNormal")},
        {QPalette::ToolTipText, color("Tooltip", "ForegroundNormal")},
        {QPalette::Link, color("View", "ForegroundLink")},
        {QPalette::LinkVisited, color("View", "ForegroundVisited")},
    };
    // setColor without a group sets the role for the active, inactive and disabled groups alike.
    // The disabled texts therefore have to be set after this loop, or it would overwrite them.
    for (const auto& [role, value] : colors) {
        if (value.isValid())
            palette.setColor(role, value);
    }

    // The scheme's disabled effect fades a text toward what it stands on.
    const double fade = scheme.value(QStringLiteral("ColorEffects:Disabled/ContrastAmount"), 0.65).toDouble();
    const QList<std::pair<QPalette::ColorRole, QPalette::ColorRole>> texts = {
        {QPalette::WindowText, QPalette::Window}, {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button}, {QPalette::HighlightedText, QPalette::Highlight}};
    // Each text role is paired with the background it is drawn on. Reading the active group and
    // writing the disabled one keeps the pairs independent of each other.
    for (const auto& [text, ground] : texts) {
        const QRgb faded = mixColors(palette.color(QPalette::Active, text).rgba(),
                                     palette.color(QPalette::Active, ground).rgba(), 1 - fade);
        palette.setColor(QPalette::Disabled, text, QColor::fromRgba(faded));
    }
    return palette;
}
