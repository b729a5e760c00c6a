#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

class QMimeData;

// What a drop onto the main window turns into: the text handed to the add sheet.

// The first dropped item, loaded as the most specific kind it offers.
using DroppedItem = std::variant<std::monostate, QUrl, QByteArray, QString>;

// The item a drop offers, by preference: the first URL (a local file first of all, then any URL
// such as a magnet link), else the text. Empty when the drop carries neither.
DroppedItem droppedItem(const QList<QUrl>& urls, const QString& text);
DroppedItem droppedItem(const QMimeData& mime);

// The untrimmed text of a loaded item: a file URL gives its path, another URL its complete
// (encoded) text, data its UTF-8 text (or the path of the file URL it names), a text itself.
// None for nothing loaded, or data that is not UTF-8.
std::optional<QString> takeDroppedItem(const DroppedItem& item);

// The text to open the add sheet with, trimmed at both ends; none when the drop has no item. An item
// that trims to nothing gives an empty text, which opens an empty sheet.
std::optional<QString> dropText(const DroppedItem& item);
