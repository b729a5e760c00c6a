#pragma once

#include "model/speed_limits.h"

#include <QVariantMap>

#include <optional>

// Speed limits as the views hand them around: {"download": {"enabled", "value", "unit"},
// "upload": {...}} with the unit as its text ("KB/s", "MB/s"). Further keys are ignored.
QVariantMap speedLimitsToVariant(const SpeedLimits& limits);
// None unless both limits are maps with a boolean-like "enabled", a number "value" and a known unit.
std::optional<SpeedLimits> speedLimitsFromVariant(const QVariantMap& map);
