/*
 * Carries speed limits to and from variant maps, using the same keys and unit texts as the stored
 * JSON. Reading converts each half separately and gives none if either fails; ranges are not
 * checked, so isValid remains the caller's step.
 */
#include "model/speed_limits_variant.h"

namespace {

QVariantMap limitToVariant(const SpeedLimit& limit)
{
    return {
        {QStringLiteral("enabled"), limit.enabled},
        {QStringLiteral("value"), limit.value},
        {QStringLiteral("unit"), speedUnitRawValue(limit.unit)},
    };
}

std::optional<SpeedLimit> limitFromVariant(const QVariant& variant)
{
    if (!variant.canConvert<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = variant.toMap();
    const QVariant enabled = map.value(QStringLiteral("enabled"));
    const QVariant value = map.value(QStringLiteral("value"));
    // A missing key yields an invalid variant, which fails here.
    if (!enabled.canConvert<bool>() || !value.isValid())
        return std::nullopt;
    bool numeric = false;
    // Looser than the JSON reader: the text "2.5" converts and is accepted, while "abc" leaves
    // `numeric` false and rejects the limit.
    const double number = value.toDouble(&numeric);
    const std::optional<SpeedUnit> unit = speedUnitFromRawValue(map.value(QStringLiteral("unit")).toString());
    if (!numeric || !unit)
        return std::nullopt;
    return SpeedLimit{enabled.toBool(), number, *unit};
}

}   // namespace

QVariantMap speedLimitsToVariant(const SpeedLimits& limits)
{
    return {
        {QStringLiteral("download"), limitToVariant(limits.download)},
        {QStringLiteral("upload"), limitToVariant(limits.upload)},
    };
}

std::optional<SpeedLimits> speedLimitsFromVariant(const QVariantMap& map)
{
    const std::optional<SpeedLimit> download = limitFromVariant(map.value(QStringLiteral("download")));
    const std::optional<SpeedLimit> upload = limitFromVariant(map.value(QStringLiteral("upload")));
    if (!download || !upload)
        return std::nullopt;
    return SpeedLimits{*download, *upload};
}
