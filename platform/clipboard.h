#pragma once

#include <QString>

// The desktop's clipboard (text only).
namespace Clipboard {
QString text();
void setText(const QString& text);
} // namespace Clipboard
