#pragma once

#include "model/speed_limits.h"

#include <QLocale>
#include <QString>

#include <optional>

// Texts of the main window's status bar, from the store's values. Numbers follow `locale`.

// The engine indicator's dot colour, by role.
enum class EngineIndicatorColor { secondary, teal, orange };

// Secondary while the engine starts, teal once it listens, orange while it does not.
EngineIndicatorColor engineIndicatorColor(bool isReady, bool listening);
// "secondary", "teal" or "orange": the role's name as views look it up in the theme.
QString engineIndicatorColorName(EngineIndicatorColor color);
// "Starting", "Ready" or "Connecting".
QString engineIndicatorWord(bool isReady, bool listening);
// The store's status message once ready, else "Starting the torrent engine".
QString engineIndicatorTooltip(bool isReady, const QString& statusMessage);

// "Listening on port 6881", why Kelvor cannot listen, or that the bound interface is gone (which
// says the most, so it wins); empty before the engine says anything. `fixedPort` is the port the
// user chose, 0 for a random one.
QString networkStateText(qint64 listenPort, const std::optional<QString>& listenFailure,
                         const std::optional<QString>& interfaceGone, int fixedPort,
                         const QLocale& locale = QLocale());

// "The proxy 127.0.0.1:1080 cannot be reached (Connection refused); nothing goes around it.": a
// proxy that does not answer, in the status bar instead of the listening state (unless the bound
// interface is gone, which says more). `only`: "proxy only" is on.
QString proxyUnreachableText(const QString& host, int port, const QString& reason, bool only);

// "1 transfer", "0 transfers", "12 transfers".
QString transferCountText(qsizetype count);
// "Restoring 1,234 of 5,000…": how far the start got bringing the library back.
QString restoringText(qint64 restored, qint64 total, const QLocale& locale = QLocale());

// A download or upload limit is enabled.
bool limitsActive(const SpeedLimits& limits);
// "Speed limits" with no limit active, else "↓ 500 KB/s · ↑ Unlimited".
QString limitSummary(const SpeedLimits& limits, const QLocale& locale = QLocale());
// "Speed limits. Download 500 KB/s. Upload Unlimited", active or not.
QString limitsAccessibleName(const SpeedLimits& limits, const QLocale& locale = QLocale());
QString limitsHelp();

// "Download speed 1.2 MB/s" and "Upload speed 0 B/s".
QString downloadRateAccessibleName(qint64 bytesPerSecond, const QLocale& locale = QLocale());
QString uploadRateAccessibleName(qint64 bytesPerSecond, const QLocale& locale = QLocale());
