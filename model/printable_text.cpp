#include "model/printable_text.h"

namespace {

// The marks that reorder what follows them (embeddings, overrides, isolates, and the implicit
// marks): U+202E can make "exe.txt" read as "txt.exe", in a name as on a terminal.
bool isBidirectionalControl(char16_t code)
{
    return code == 0x061C || code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

} // namespace

QString printableText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20)
            shown.append(QChar(char16_t(0x2400 + code)));
        else if (code == 0x7F)
            shown.append(QChar(char16_t(0x2421)));
        else if ((code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029 || isBidirectionalControl(code))
            shown.append(QChar::ReplacementCharacter);
        else
            shown.append(c);
    }
    return shown;
}
