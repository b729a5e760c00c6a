/*
 * Passes QML's request for text on to the platform clipboard.
 */
#include "ui/clipboard_reader.h"

#include "platform/clipboard.h"

QString ClipboardReader::text() const
{
    return Clipboard::text();
}
