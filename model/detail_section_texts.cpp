/*
 * Builds the short texts for a tracker's state, next announce and counts and for a peer's
 * progress. Negative numbers stand for unknown and show as a dash.
 */
#include "model/detail_section_texts.h"

#include "model/formatting.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

QString trackerStatusText(const QString& status, const QString& message)
{
    if (status == QLatin1String("working"))
        return QStringLiteral("Working");
    if (status == QLatin1String("updating"))
        return QStringLiteral("Updating");
    if (status == QLatin1String("not contacted"))
        return QStringLiteral("Not contacted");
    if (status == QLatin1String("error"))
        return message.isEmpty() ? QStringLiteral("Error") : QStringLiteral("Error: ") + message;
    // A status not known here is shown as it came.
    return status;
}

QString nextAnnounceText(qint64 seconds)
{
    if (seconds < 0)
        return QStringLiteral("—");
    if (seconds == 0)
        return QStringLiteral("Now");
    return QStringLiteral("In ") + etaText(seconds);
}

QString trackerCountText(int count)
{
    return count < 0 ? QStringLiteral("—") : QLocale().toString(count);
}

QString peerProgressText(double progress)
{
    // clamp would let NaN through, so it is caught first and counts as 0.
    const double clamped = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    // Rounds down, so 0.999 shows 99%. The small addend makes up for binary rounding: 0.29 * 100
    // comes out just below 29.
    return QString::number(int(std::floor(clamped * 100 + 1e-9))) + QLatin1Char('%');
}
