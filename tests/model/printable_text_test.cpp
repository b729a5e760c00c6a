#include "model/printable_text.h"

#include <gtest/gtest.h>

TEST(PrintableTextTest, showsEveryControlCharacterAsAVisibleSymbol)
{
    struct Case {
        QString text;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"plain name.iso", "plain name.iso"},
        {QString::fromUtf8("Übertragung · 日本"), QString::fromUtf8("Übertragung · 日本")},
        {"\x1b[31mred", QString::fromUtf8("␛[31mred")},
        {"a\r\nb\tc", QString::fromUtf8("a␍␊b␉c")},
        {QString(QChar(0)) + "x", QString::fromUtf8("␀x")},
        {"del\x7f", QString::fromUtf8("del␡")},
        {QString(QChar(0x9b)) + "2J", QString::fromUtf8("\xEF\xBF\xBD" "2J")},
        {QString(QChar(0x2028)) + QChar(0x2029), QString::fromUtf8("\xEF\xBF\xBD\xEF\xBF\xBD")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(printableText(c.text), c.shown);
    }
}
