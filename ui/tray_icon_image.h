#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

// The tray item's picture: the download glyph (an arrow in a circle) and, from 22 pixels up, the
// compact rate ("1.2M") beneath it. Most tray hosts show no text beside an icon, so the rate has
// to be part of the picture. The panel's colour is unknown, so glyph and text get a halo in the
// opposite colour.
namespace TrayIconImage {

// The pixel sizes the icon is drawn at, so every host finds one that fits its panel.
const QList<int>& sizes();

// One size: `ink` for glyph and text, `halo` around them. An empty `rateText` draws the glyph alone.
QImage draw(int size, const QString& rateText, const QColor& ink, const QColor& halo);

// Every size of sizes(), in the application palette's window text colour over its window colour.
QIcon icon(const QString& rateText);

}   // namespace TrayIconImage
