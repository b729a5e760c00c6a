/*
 * Turns raw tracker and peer values into display text, with each function standing alone and
 * holding no state. Negative seconds and counts become a dash, while zero keeps a text of its own.
 */
#include "model/views/detail_shelf/detail_section_texts.h"

#include "model/formatting.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

QString trackerStatusText(const QString& status, const QString& message)
{
    if (status == QLatin1String("working"))
        return QCoreApplication::translate("DetailSections", "Working");
    if (status == QLatin1String("updating"))
        return QCoreApplication::translate("DetailSections", "Updating");
    if (status == QLatin1String("not contacted"))
        return QCoreApplication::translate("DetailSections", "Not contacted");
    if (status == QLatin1String("error"))
        return message.isEmpty() ? QCoreApplication::translate("DetailSections", "Error")
                                 : QCoreApplication::translate("DetailSections", "Error: %1").arg(message);
    return status;
}

QString nextAnnounceText(qint64 seconds)
{
    if (seconds < 0)
        return QStringLiteral("—");
    if (seconds == 0)
        return QCoreApplication::translate("DetailSections", "Now");
    return QCoreApplication::translate("DetailSections", "In %1", "the next announce, in a time from now")
               .arg(etaText(seconds));
}

QString trackerCountText(int count)
{
    return count < 0 ? QStringLiteral("—") : QLocale().toString(count);
}

QString peerProgressText(double progress)
{
    // A NaN passes through clamp and its conversion to int is undefined, so non-finite input
    // becomes 0 first; an infinity therefore reads as 0, not 100.
    const double clamped = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    const QLocale locale;
    // 0.29 * 100 comes out just below 29 in binary floating point, and the tiny addition keeps
    // floor from giving 28; 0.9999 still gives 99.
    return locale.toString(int(std::floor(clamped * 100 + 1e-9))) + locale.percent();
}
