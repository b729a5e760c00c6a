#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

// The tray item's picture: the download glyph (an arrow on a disc) and, from 22 pixels up, the
// compact rate ("1.2M") on a pill beneath it. Most tray hosts show no text beside an icon, so the
// rate has to be part of the picture. The panel's colour is unknown and is not the application's,
// so both are drawn on a ground that reads on light and dark panels alike.
namespace TrayIconImage {

// The pixel sizes the icon is drawn at, so every host finds one that fits its panel.
const QList<int>& sizes();

// One size. An empty `rateText` draws the glyph alone.
QImage draw(int size, const QString& rateText);

// Every size of sizes().
QIcon icon(const QString& rateText);

}   // namespace TrayIconImage
