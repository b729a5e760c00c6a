#pragma once

#include <QLocale>
#include <QString>

// Short display texts for rates, remaining times and byte counts. Units are decimal (1 KB is 1,000
// bytes). Numbers follow `locale`, the current default locale unless given.

// "999 B/s", "1 KB/s", "1,000 KB/s", "2.5 MB/s". Negative rates read as 0.
QString rateText(qint64 bytesPerSecond, const QLocale& locale = QLocale());

// "—" below 0 (no estimate), then "59 sec", "1 min", "1 hr 1 min", "2 days". Plain digits.
QString etaText(qint64 seconds);

// "0 B" below 1, "1 byte", "999 bytes", then "2 KB" (no decimals), "1.5 MB" (one), "1.25 GB",
// "3 TB", "7.1 PB" (two), trailing zeros dropped. A value that rounds to 1,000 of a unit is
// written in the next one ("1 MB", not "1,000 KB").
QString byteText(qint64 bytes, const QLocale& locale = QLocale());

// `value` with at most `maximumDecimals` fraction digits in `locale`, trailing zeros and a dangling
// decimal separator removed. Shared by limitText and byteText.
QString trimmedDecimalText(double value, int maximumDecimals, const QLocale& locale);
