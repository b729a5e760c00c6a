/*
 * Builds the status bar's texts and indicator colour from plain values passed in, keeping no
 * state. Where several conditions hold at once, the order of the tests decides which one is shown.
 * Sentences go through the application's translations, while the locale parameter governs how
 * numbers inside them are written.
 */
#include "model/status_bar_texts.h"

#include "model/formatting.h"

#include <QCoreApplication>

EngineIndicatorColor engineIndicatorColor(bool isReady, bool listening)
{
    // Readiness outranks listening: until the engine is ready, `listening` is ignored.
    // engineIndicatorWord tests in the same order, so colour and word agree.
    if (!isReady)
        return EngineIndicatorColor::secondary;
    return listening ? EngineIndicatorColor::teal : EngineIndicatorColor::orange;
}

QString engineIndicatorColorName(EngineIndicatorColor color)
{
    switch (color) {
    case EngineIndicatorColor::teal: return QStringLiteral("teal");
    case EngineIndicatorColor::orange: return QStringLiteral("orange");
    // Leaves the switch for the shared return below, which also gives a value outside the
    // enumerators a name.
    case EngineIndicatorColor::secondary: break;
    }
    return QStringLiteral("secondary");
}

// The first match wins: a lost interface, then a listen failure, then the open port. A failure
// text that is present but empty counts as absent. With nothing to report the result is empty.
QString networkStateText(qint64 listenPort, const std::optional<QString>& listenFailure,
                         const std::optional<QString>& interfaceGone, int fixedPort, const QLocale& locale)
{
    Q_UNUSED(locale)
    if (interfaceGone && !interfaceGone->isEmpty())
        return QCoreApplication::translate("StatusBar", "The network interface %1 is gone; Kelvor waits for it.")
            .arg(*interfaceGone);
    if (listenFailure && !listenFailure->isEmpty()) {
        // A positive fixed port is named in the message; zero or less selects the general wording.
        // Both texts go into one arg call, so a "%1" inside the failure text is not replaced in
        // turn.
        if (fixedPort > 0)
            return QCoreApplication::translate("StatusBar",
                                               "Port %1 cannot be used: %2. Kelvor tries again at the next start.")
                .arg(QString::number(fixedPort), *listenFailure);
        return QCoreApplication::translate("StatusBar", "Kelvor cannot listen for incoming connections: %1")
            .arg(*listenFailure);
    }
    // Digits only: a port reads as one number, never with group separators.
    if (listenPort > 0)
        return QCoreApplication::translate("StatusBar", "Listening on port %1").arg(QString::number(listenPort));
    return {};
}

QString engineIndicatorWord(bool isReady, bool listening)
{
    if (!isReady)
        return QCoreApplication::translate("StatusBar", "Starting");
    return listening ? QCoreApplication::translate("StatusBar", "Ready")
                     : QCoreApplication::translate("StatusBar", "Connecting");
}

QString engineIndicatorTooltip(bool isReady, const QString& statusMessage)
{
    // The status message is used only once the engine is ready; before that it is ignored.
    return isReady ? statusMessage : QCoreApplication::translate("StatusBar", "Starting the torrent engine");
}

QString proxyUnreachableText(const QString& host, int port, const QString& reason, bool only)
{
    // A colon in the host marks an IPv6 address, which needs brackets to keep the port apart:
    // "::1" with 1080 gives "[::1]:1080".
    const QString where = host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(port)
                                                           : QStringLiteral("%1:%2").arg(host).arg(port);
    if (only)
        return QCoreApplication::translate("StatusBar",
                                           "The proxy %1 cannot be reached (%2); nothing goes around it.")
            .arg(where, reason);
    return QCoreApplication::translate("StatusBar",
                                       "The proxy %1 cannot be reached (%2); connections through it fail.")
        .arg(where, reason);
}

QString transferCountText(qsizetype count)
{
    // The count fills %n and also selects the plural form in a loaded translation. translate takes
    // an int, hence the cast.
    return QCoreApplication::translate("StatusBar", "%n transfer(s)", nullptr, int(count));
}

QString restoringText(qint64 restored, qint64 total, const QLocale& locale)
{
    // The third argument is a note that tells translators the context; it is not displayed, but it
    // is part of the lookup key, so changing it detaches existing translations.
    return QCoreApplication::translate("StatusBar", "Restoring %1 of %2…", "transfers restored so far, of all")
        .arg(locale.toString(restored), locale.toString(total));
}

bool limitsActive(const SpeedLimits& limits)
{
    return limits.download.enabled || limits.upload.enabled;
}

QString limitSummary(const SpeedLimits& limits, const QLocale& locale)
{
    // With one limit on, both directions are shown, as in "↓ 5 MB/s · ↑ Unlimited"; the plain
    // label appears only when both are off.
    if (!limitsActive(limits))
        return QCoreApplication::translate("StatusBar", "Speed limits");
    return QCoreApplication::translate("StatusBar", "↓ %1 · ↑ %2")
               .arg(limits.download.limitText(locale), limits.upload.limitText(locale));
}

QString limitsAccessibleName(const SpeedLimits& limits, const QLocale& locale)
{
    // Unlike limitSummary, this names both directions even when both are off, each then reading
    // "Unlimited".
    return QCoreApplication::translate("StatusBar", "Speed limits. Download %1. Upload %2")
               .arg(limits.download.limitText(locale), limits.upload.limitText(locale));
}

QString limitsHelp()
{
    return QCoreApplication::translate("StatusBar", "Set download and upload speed limits");
}

QString downloadRateAccessibleName(qint64 bytesPerSecond, const QLocale& locale)
{
    return QCoreApplication::translate("StatusBar", "Download speed %1").arg(rateText(bytesPerSecond, locale));
}

QString uploadRateAccessibleName(qint64 bytesPerSecond, const QLocale& locale)
{
    return QCoreApplication::translate("StatusBar", "Upload speed %1").arg(rateText(bytesPerSecond, locale));
}
