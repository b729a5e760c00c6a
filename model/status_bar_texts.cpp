#include "model/status_bar_texts.h"

#include "model/formatting.h"

EngineIndicatorColor engineIndicatorColor(bool isReady, bool listening)
{
    if (!isReady)
        return EngineIndicatorColor::secondary;
    return listening ? EngineIndicatorColor::teal : EngineIndicatorColor::orange;
}

QString engineIndicatorColorName(EngineIndicatorColor color)
{
    switch (color) {
    case EngineIndicatorColor::teal: return QStringLiteral("teal");
    case EngineIndicatorColor::orange: return QStringLiteral("orange");
    case EngineIndicatorColor::secondary: break;
    }
    return QStringLiteral("secondary");
}

QString engineIndicatorWord(bool isReady, bool listening)
{
    if (!isReady)
        return QStringLiteral("Starting");
    return listening ? QStringLiteral("Ready") : QStringLiteral("Connecting");
}

QString engineIndicatorTooltip(bool isReady, const QString& statusMessage)
{
    return isReady ? statusMessage : QStringLiteral("Starting the torrent engine");
}

QString transferCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" transfer") : QStringLiteral(" transfers"));
}

QString restoringText(qint64 restored, qint64 total, const QLocale& locale)
{
    return QStringLiteral("Restoring %1 of %2…").arg(locale.toString(restored), locale.toString(total));
}

bool limitsActive(const SpeedLimits& limits)
{
    return limits.download.enabled || limits.upload.enabled;
}

QString limitSummary(const SpeedLimits& limits, const QLocale& locale)
{
    if (!limitsActive(limits))
        return QStringLiteral("Speed limits");
    return QStringLiteral("↓ ") + limits.download.limitText(locale) + QStringLiteral(" · ↑ ")
        + limits.upload.limitText(locale);
}

QString limitsAccessibleName(const SpeedLimits& limits, const QLocale& locale)
{
    return QStringLiteral("Speed limits. Download ") + limits.download.limitText(locale)
        + QStringLiteral(". Upload ") + limits.upload.limitText(locale);
}

QString limitsHelp()
{
    return QStringLiteral("Set download and upload speed limits");
}

QString downloadRateAccessibleName(qint64 bytesPerSecond, const QLocale& locale)
{
    return QStringLiteral("Download speed ") + rateText(bytesPerSecond, locale);
}

QString uploadRateAccessibleName(qint64 bytesPerSecond, const QLocale& locale)
{
    return QStringLiteral("Upload speed ") + rateText(bytesPerSecond, locale);
}
