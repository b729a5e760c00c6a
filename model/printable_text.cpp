#include "model/printable_text.h"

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
        else if ((code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029)
            shown.append(QChar::ReplacementCharacter);
        else
            shown.append(c);
    }
    return shown;
}
