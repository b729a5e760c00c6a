/*
 * Turns a drop into text in steps: droppedItem picks one item from the MIME data, takeDroppedItem
 * gives its text, and dropText trims that. A failure travels through as nullopt, so callers can
 * tell it from a text that is merely empty.
 */
#include "model/views/main_window/drop_text.h"

#include "model/transfer_source.h"

#include <QMimeData>
#include <QStringDecoder>

DroppedItem droppedItem(const QList<QUrl>& urls, const QString& text)
{
    if (!urls.isEmpty())
        return urls.first();
    // Tests for null, not for empty: an empty but non-null text still counts as an item.
    if (!text.isNull())
        return text;
    return std::monostate{};
}

DroppedItem droppedItem(const QMimeData& mime)
{
    return droppedItem(mime.hasUrls() ? mime.urls() : QList<QUrl>{},
                       mime.hasText() ? mime.text() : QString());
}

namespace {

QString urlText(const QUrl& url)
{
    // FullyEncoded keeps a magnet link's escapes (%20, %3A in tracker URLs) as they were sent.
    return url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
}

}   // namespace

std::optional<QString> takeDroppedItem(const DroppedItem& item)
{
    if (const auto* url = std::get_if<QUrl>(&item))
        return urlText(*url);
    if (const auto* data = std::get_if<QByteArray>(&item)) {
        auto decode = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decode(*data);
        // The decoder runs only on the conversion to QString above, so hasError means something
        // only after it. Stateless makes a sequence cut off at the end an error too.
        if (decode.hasError())
            return std::nullopt;
        const QUrl url(trimmedSourceText(text), QUrl::StrictMode);
        return url.isValid() && url.isLocalFile() ? url.toLocalFile() : text;
    }
    if (const auto* text = std::get_if<QString>(&item))
        return *text;
    return std::nullopt;
}

std::optional<QString> dropText(const DroppedItem& item)
{
    const std::optional<QString> text = takeDroppedItem(item);
    if (!text)
        return std::nullopt;
    return trimmedSourceText(*text);
}
