#include "model/formatting.h"


#include <QCoreApplication>

#include <array>
#include <cmath>

QString trimmedDecimalText(double value, int maximumDecimals, const QLocale& locale)
{
    QString text = locale.toString(value, 'f', maximumDecimals);
    if (maximumDecimals <= 0)
        return text;
    // Find the separator from the locale, not by guessing: some locales group with ".", and the
    // decimal point may be more than one character in principle.
    const QString point = locale.decimalPoint();
    const qsizetype at = text.lastIndexOf(point);
    if (at < 0)
        return text;
    const QString zero = locale.zeroDigit();
    qsizetype end = text.size();
    while (end > at + point.size() && QStringView(text).first(end).endsWith(zero))
        end -= zero.size();
    if (end == at + point.size())
        end = at;
    text.truncate(end);
    return text;
}

QString rateText(qint64 bytesPerSecond, const QLocale& locale)
{
    const qint64 n = std::max<qint64>(bytesPerSecond, 0);
    if (n >= 1'000'000)
        return locale.toString(double(n) / 1e6, 'f', 1) + QStringLiteral(" MB/s");
    if (n >= 1'000)
        return locale.toString(double(n) / 1e3, 'f', 0) + QStringLiteral(" KB/s");
    return locale.toString(n) + QStringLiteral(" B/s");
}

QString etaText(qint64 seconds)
{
    if (seconds < 0)
        return QStringLiteral("—");
    if (seconds < 60)
        return QCoreApplication::translate("Formatting", "%1 sec", "seconds").arg(QLocale().toString(seconds));
    if (seconds < 3'600)
        return QCoreApplication::translate("Formatting", "%1 min", "minutes").arg(QLocale().toString(seconds / 60));
    if (seconds < 86'400) {
        const qint64 hours = seconds / 3'600;
        const qint64 minutes = seconds % 3'600 / 60;
        return QCoreApplication::translate("Formatting", "%1 hr %2 min", "hours and minutes").arg(QLocale().toString(hours), QLocale().toString(minutes));
    }
    // Outside the call: lupdate reads a digit separator inside one as an open character literal.
    const int days = int(seconds / 86'400);
    return QCoreApplication::translate("Formatting", "%n day(s)", nullptr, days);
}

QString byteText(qint64 bytes, const QLocale& locale)
{
    if (bytes < 1)
        return QStringLiteral("0 B");
    if (bytes < 1'000) {
        // The count picks the plural form; the digits are the locale's.
        const int count = int(bytes);
        return QCoreApplication::translate("Formatting", "%1 byte(s)", nullptr, count).arg(locale.toString(bytes));
    }

    struct Unit {
        const char* name;
        double scale;
        int decimals;
    };
    static constexpr std::array<Unit, 5> units{{
        {"KB", 1e3, 0}, {"MB", 1e6, 1}, {"GB", 1e9, 2}, {"TB", 1e12, 2}, {"PB", 1e15, 2}}};

    std::size_t unit = 0;
    while (unit + 1 < units.size() && double(bytes) >= units[unit + 1].scale)
        ++unit;
    // 999,999 bytes would round to "1,000 KB"; written in the next unit it reads "1 MB".
    const auto rounded = [&](std::size_t u) {
        const double factor = std::pow(10.0, units[u].decimals);
        return std::round(double(bytes) / units[u].scale * factor) / factor;
    };
    if (unit + 1 < units.size() && rounded(unit) >= 1000.0)
        ++unit;
    return trimmedDecimalText(double(bytes) / units[unit].scale, units[unit].decimals, locale)
        + QLatin1Char(' ') + QLatin1StringView(units[unit].name);
}
