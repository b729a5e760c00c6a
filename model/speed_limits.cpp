/*
 * Turns user-entered speed limits into bytes per second for the engine, and to and from compact
 * JSON. A limit keeps the amount and unit as entered; bytes are worked out on demand by one shared
 * product, so the range test and the rounding see the same number. Reading is all or nothing: one
 * bad half rejects the pair. It checks shape only, so a caller that needs usable rates must also
 * ask isValid.
 */
#include "model/speed_limits.h"

#include "model/formatting.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>

namespace {

// value × bytes-per-unit in double. The range test runs on this product before rounding (so 0.0005 KB,
// half a byte, stays invalid); dividing the bounds by the unit instead, or converting to an integer
// early, misjudges edge values such as 2,147.483647 MB.
double bytesProduct(const SpeedLimit& limit)
{
    return limit.value * double(speedUnitBytesPerSecond(limit.unit));
}

QJsonObject limitObject(const SpeedLimit& limit)
{
    return QJsonObject{
        {QStringLiteral("enabled"), limit.enabled},
        {QStringLiteral("value"), limit.value},
        {QStringLiteral("unit"), speedUnitRawValue(limit.unit)},
    };
}

// A missing key comes back as an undefined value, which fails the type tests, so absent and
// mistyped keys are rejected alike.
std::optional<SpeedLimit> limitFrom(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject object = json.toObject();
    const QJsonValue enabled = object.value(QStringLiteral("enabled"));
    const QJsonValue value = object.value(QStringLiteral("value"));
    const QJsonValue unit = object.value(QStringLiteral("unit"));
    if (!enabled.isBool() || !value.isDouble() || !unit.isString())
        return std::nullopt;
    const std::optional<SpeedUnit> parsedUnit = speedUnitFromRawValue(unit.toString());
    if (!parsedUnit)
        return std::nullopt;
    return SpeedLimit{enabled.toBool(), value.toDouble(), *parsedUnit};
}

} // namespace

QString speedUnitRawValue(SpeedUnit unit)
{
    return unit == SpeedUnit::megabytes ? QStringLiteral("MB/s") : QStringLiteral("KB/s");
}

std::optional<SpeedUnit> speedUnitFromRawValue(QStringView raw)
{
    // The match is exact and case-sensitive: "kb/s" gives none. These texts must stay the inverse
    // of speedUnitRawValue, or stored limits no longer load.
    if (raw == u"KB/s")
        return SpeedUnit::kilobytes;
    if (raw == u"MB/s")
        return SpeedUnit::megabytes;
    return std::nullopt;
}

qint64 speedUnitBytesPerSecond(SpeedUnit unit)
{
    return unit == SpeedUnit::megabytes ? 1'000'000 : 1'000;
}

bool SpeedLimit::isValid() const
{
    if (!std::isfinite(value) || value <= 0)
        return false;
    const double bytes = bytesProduct(*this);
    // 0.001 KB/s gives 1 and passes; 2,148 MB/s gives 2,148,000,000 and fails.
    return bytes >= 1 && bytes <= double(maximumBytesPerSecond);
}

qint64 SpeedLimit::bytesPerSecond() const
{
    if (!enabled || !isValid())
        return 0;
    // The product is already within 1 to the maximum, so rounding can't yield 0 and turn an
    // enabled limit into an unlimited one. 0.0625 KB/s is 62.5 and becomes 63.
    return qint64(std::round(bytesProduct(*this)));   // std::round: halves away from zero
}

void SpeedLimit::setUnit(SpeedUnit newUnit)
{
    if (newUnit == unit)
        return;
    // Needs the old unit, so it runs before `unit` is overwritten: 1.5 MB/s is 1,500,000 bytes,
    // divided by 1,000 gives 1,500 KB/s.
    value = value * double(speedUnitBytesPerSecond(unit)) / double(speedUnitBytesPerSecond(newUnit));
    unit = newUnit;
}

QString SpeedLimit::limitText(const QLocale& locale) const
{
    if (!enabled)
        return QCoreApplication::translate("SpeedLimits", "Unlimited");
    return trimmedDecimalText(value, 3, locale) + QLatin1Char(' ') + speedUnitRawValue(unit);
}

bool SpeedLimits::isValid() const
{
    return download.isValid() && upload.isValid();
}

QByteArray SpeedLimits::toJson() const
{
    const QJsonObject object{
        {QStringLiteral("download"), limitObject(download)},
        {QStringLiteral("upload"), limitObject(upload)},
    };
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<SpeedLimits> SpeedLimits::fromJson(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const std::optional<SpeedLimit> download = limitFrom(object.value(QStringLiteral("download")));
    const std::optional<SpeedLimit> upload = limitFrom(object.value(QStringLiteral("upload")));
    if (!download || !upload)
        return std::nullopt;
    return SpeedLimits{*download, *upload};
}
