/*
 * Checks how transfer rates, remaining times and byte counts turn into text. Rates and byte counts
 * are asked for in English and German from the same row, so a separator written into the code
 * would fail in one of them. Rates and byte counts follow different rules: a million is "1.0 MB/s"
 * as a rate but "1 MB" as a size.
 */
#include "model/formatting.h"

#include "model_printers.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Named locales, so that the expected separators do not depend on the machine's settings.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

struct TextCase {
    qint64 input;
    QString inEnglish;
    QString inGerman;
};

} // namespace

TEST(FormattingTest, rateTextScalesByThousands)
{
    // The unit follows from the unrounded value: 999'999 is below a million, stays in KB and
    // rounds to 1,000. MB keeps one decimal even when it is zero, and 1'234'560'000 stays in MB
    // too. A negative rate shows as zero.
    const QList<TextCase> cases = {
        {-5, "0 B/s", "0 B/s"},
        {0, "0 B/s", "0 B/s"},
        {999, "999 B/s", "999 B/s"},
        {1'000, "1 KB/s", "1 KB/s"},
        {1'499, "1 KB/s", "1 KB/s"},
        {350'000, "350 KB/s", "350 KB/s"},
        {999'999, "1,000 KB/s", "1.000 KB/s"},
        {1'000'000, "1.0 MB/s", "1,0 MB/s"},
        {2'500'000, "2.5 MB/s", "2,5 MB/s"},
        {12'340'000, "12.3 MB/s", "12,3 MB/s"},
        {1'234'560'000, "1,234.6 MB/s", "1.234,6 MB/s"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(rateText(c.input, english), c.inEnglish);
        EXPECT_EQ(rateText(c.input, german), c.inGerman);
    }
}

TEST(FormattingTest, etaTextInWholeUnits)
{
    // Units are cut off, not rounded: 200'000 seconds are 2.3 days and show as 2. Hours keep their
    // minutes, days drop their hours. A negative time gives a dash, while zero is a real time.
    const QList<std::pair<qint64, QString>> cases = {
        {-1, "—"}, {-100, "—"}, {0, "0 sec"}, {59, "59 sec"}, {60, "1 min"}, {61, "1 min"},
        {3'599, "59 min"}, {3'600, "1 hr 0 min"}, {3'660, "1 hr 1 min"}, {86'399, "23 hr 59 min"},
        {86'400, "1 days"}, {200'000, "2 days"}, {86'400'000, "1000 days"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(etaText(seconds), text);
    }
}

TEST(FormattingTest, byteTextUsesDecimalUnitsWithFewDigits)
{
    // Here rounding can lift a value into the next unit: 999'960'000 is 999.96 MB, which at one
    // decimal would read 1,000, so it becomes 1 GB. KB has no decimals, MB up to one, and GB and
    // above up to two, without zeros at the end. PB is the last unit in the table, so the largest
    // qint64 stays at 9,223.37 PB. Negative counts show as zero.
    const QList<TextCase> cases = {
        {std::numeric_limits<qint64>::min(), "0 B", "0 B"},
        {-1, "0 B", "0 B"},
        {0, "0 B", "0 B"},
        {1, "1 byte", "1 byte"},
        {2, "2 bytes", "2 bytes"},
        {999, "999 bytes", "999 bytes"},
        {1'000, "1 KB", "1 KB"},
        {1'499, "1 KB", "1 KB"},
        {1'501, "2 KB", "2 KB"},
        {999'499, "999 KB", "999 KB"},
        {999'999, "1 MB", "1 MB"},   // not "1,000 KB"
        {1'000'000, "1 MB", "1 MB"},
        {1'234'567, "1.2 MB", "1,2 MB"},
        {999'960'000, "1 GB", "1 GB"},
        {5'000'000'000, "5 GB", "5 GB"},
        {12'345'678'901, "12.35 GB", "12,35 GB"},
        {1'100'000'000, "1.1 GB", "1,1 GB"},
        {1'000'000'000'000, "1 TB", "1 TB"},
        {2'512'000'000'000'000, "2.51 PB", "2,51 PB"},
        {std::numeric_limits<qint64>::max(), "9,223.37 PB", "9.223,37 PB"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(byteText(c.input, english), c.inEnglish);
        EXPECT_EQ(byteText(c.input, german), c.inGerman);
    }
}

TEST(FormattingTest, trimmingFindsTheLocalesDecimalSeparator)
{
    struct Case {
        double value;
        int decimals;
        QString inEnglish;
        QString inGerman;
    };
    // German groups with ".", so stripping zeros after the last "." would eat "1.000".
    const QList<Case> cases = {
        {1000, 3, "1,000", "1.000"},
        {1000.5, 3, "1,000.5", "1.000,5"},
        {100, 2, "100", "100"},
        {0.1, 1, "0.1", "0,1"},
        {10, 0, "10", "10"},
        {1234.5678, 3, "1,234.568", "1.234,568"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inEnglish.toStdString());
        EXPECT_EQ(trimmedDecimalText(c.value, c.decimals, english), c.inEnglish);
        EXPECT_EQ(trimmedDecimalText(c.value, c.decimals, german), c.inGerman);
    }
    // Locales with their own digits have their own zero too.
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    // If this locale wrote its numbers with 0 to 9, the checks below would prove nothing about
    // other digits.
    ASSERT_NE(arabic.zeroDigit(), "0");
    // QLocale itself writes the expected digits, with exactly the decimals that should remain
    // after trimming.
    EXPECT_EQ(trimmedDecimalText(1500.5, 3, arabic), arabic.toString(1500.5, 'f', 1));
    EXPECT_EQ(trimmedDecimalText(20, 2, arabic), arabic.toString(20));
    EXPECT_EQ(byteText(1'234'567, arabic), arabic.toString(1.2, 'f', 1) + " MB");
    EXPECT_EQ(byteText(20, arabic), arabic.toString(20) + " bytes");
}
