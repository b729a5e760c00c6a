#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// Units of a speed limit. They are decimal: 1 KB/s is 1,000 bytes per second.
enum class SpeedUnit { kilobytes, megabytes };

// "KB/s" or "MB/s": the unit's text both on screen and in the stored JSON.
QString speedUnitRawValue(SpeedUnit unit);
std::optional<SpeedUnit> speedUnitFromRawValue(QStringView raw);
qint64 speedUnitBytesPerSecond(SpeedUnit unit);

// One global limit as the user enters it: a (possibly fractional) amount in a unit, on or off.
struct SpeedLimit {
    // The largest rate libtorrent's settings hold (a signed 32-bit integer).
    static constexpr qint64 maximumBytesPerSecond = 2'147'483'647;

    bool enabled = false;
    double value = 0;
    SpeedUnit unit = SpeedUnit::kilobytes;

    // A finite positive value that converts to between 1 and maximumBytesPerSecond bytes per
    // second. Whether the limit is enabled plays no part.
    bool isValid() const;

    // The rate for the engine: 0 (unlimited) when disabled or invalid, otherwise the value in bytes
    // per second rounded half away from zero.
    qint64 bytesPerSecond() const;

    // Changes the unit and rescales `value` so that the rate in bytes per second stays the same.
    // (Assigning `unit` directly keeps the number and so changes the rate.)
    void setUnit(SpeedUnit newUnit);

    // "Unlimited" when disabled; otherwise the value in `locale` with at most 3 fraction digits and
    // no trailing zeros, a space and the unit: "1.25 MB/s", "1,500 KB/s".
    QString limitText(const QLocale& locale = QLocale()) const;

    friend bool operator==(const SpeedLimit&, const SpeedLimit&) = default;
};

// The pair of global limits. A default-constructed value is the application's initial one: both
// off, download 5 MB/s, upload 500 KB/s.
struct SpeedLimits {
    SpeedLimit download{false, 5.0, SpeedUnit::megabytes};
    SpeedLimit upload{false, 500.0, SpeedUnit::kilobytes};

    // Both limits valid, enabled or not.
    bool isValid() const;

    // The stored form of the "speedLimits" preference: {"download":{"enabled":..,"value":..,
    // "unit":"MB/s"},"upload":{...}}.
    QByteArray toJson() const;
    // Reads the stored form; none unless every key is present with the right type and a known
    // unit. Validity is not checked here (see isValid).
    static std::optional<SpeedLimits> fromJson(const QByteArray& json);

    friend bool operator==(const SpeedLimits&, const SpeedLimits&) = default;
};
