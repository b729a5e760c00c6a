#include "model/printable_text.h"

#include <gtest/gtest.h>

TEST(PrintableTextTest, showsEveryControlCharacterAsAVisibleSymbol)
{
    struct Case {
        QString text;
        QString shown;
    };
    // Some literals are split after \xBD because a hex escape takes all hex digits that follow:
    // joined with "a", it would read \xBDa.
    const std::vector<Case> cases = {
        {"plain name.iso", "plain name.iso"},
        {QString::fromUtf8("Übertragung · 日本"), QString::fromUtf8("Übertragung · 日本")},
        {"\x1b[31mred", QString::fromUtf8("␛[31mred")},
        {"a\r\nb\tc", QString::fromUtf8("a␍␊b␉c")},
        {QString(QChar(0)) + "x", QString::fromUtf8("␀x")},
        {"del\x7f", QString::fromUtf8("del␡")},
        {QString(QChar(0x9b)) + "2J", QString::fromUtf8("\xEF\xBF\xBD" "2J")},
        {QString(QChar(0x2028)) + QChar(0x2029), QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD")},
        // Reordering marks: "invoice" U+202E "fdp.exe" would read as "invoiceexe.pdf".
        {QString("invoice") + QChar(0x202E) + "fdp.exe", QString::fromUtf8("invoice\xEF\xBF\xBD" "fdp.exe")},
        {QString(QChar(0x2066)) + "a" + QChar(0x2069) + QChar(0x200F) + QChar(0x061C),
         QString::fromUtf8("\xEF\xBF\xBD" "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(printableText(c.text), c.shown);
    }
}
