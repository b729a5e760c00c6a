/*
 * Passes plain text to and from Qt's clipboard, which needs a running QGuiApplication.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Clipboard {

QString text()
{
    return QGuiApplication::clipboard()->text();
}

void setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace Clipboard
