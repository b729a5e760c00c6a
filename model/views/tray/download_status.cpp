/*
 * Selects the transfers that are fetching data or metadata and formats their count, rates,
 * progress and remaining time. The functions keep no state: a caller narrows the list with
 * downloadingTransfers, then passes the result on for the sum and its size for the count texts.
 */
#include "model/views/tray/download_status.h"

#include "model/formatting.h"
#include "model/printable_text.h"

#include <QLocale>
#include <QCoreApplication>

#include <array>
#include <cmath>

bool countsAsDownloading(const TorrentSnapshot& torrent)
{
    return torrent.state == TorrentState::downloading || torrent.state == TorrentState::metadata;
}

QList<TorrentSnapshot> downloadingTransfers(const QList<TorrentSnapshot>& torrents)
{
    QList<TorrentSnapshot> downloading;
    for (const TorrentSnapshot& torrent : torrents) {
        if (countsAsDownloading(torrent))
            downloading.append(torrent);
    }
    return downloading;
}

// Adds up the list as given without looking at states, so it expects the result of
// downloadingTransfers.
qint64 summedDownloadRate(const QList<TorrentSnapshot>& downloading)
{
    qint64 sum = 0;
    for (const TorrentSnapshot& torrent : downloading) {
        if (torrent.downloadRate > 0)
            sum += torrent.downloadRate;
    }
    return sum;
}

QString downloadCountText(qsizetype count)
{
    // Qt puts the count in place of %n and takes the plural form from an installed translation;
    // without one the literal "(s)" stays in the text.
    return QCoreApplication::translate("DownloadStatus", "%n download(s)", nullptr, int(count));
}

QString downloadStatusTooltip(qsizetype count, qint64 bytesPerSecond, const QLocale& locale)
{
    return QCoreApplication::translate("DownloadStatus", "Kelvor · %1 · %2", "downloads · rate")
               .arg(downloadCountText(count), rateText(bytesPerSecond, locale));
}

QString downloadStatusAccessibleText(qsizetype count, qint64 bytesPerSecond, const QLocale& locale)
{
    return QCoreApplication::translate("DownloadStatus", "Kelvor, %1, %2", "downloads, rate")
               .arg(downloadCountText(count), rateText(bytesPerSecond, locale));
}

QString downloadingCountText(qsizetype count)
{
    return QCoreApplication::translate("DownloadStatus", "%1 downloading").arg(QLocale().toString(count));
}

// Tries each unit in turn, first in tenths, then in whole units. 1,234,567 gives 1,235 whole K,
// too many, then 12 tenths of M: "1.2M". 9,950 rounds to 100 tenths of K, so it is shown whole as
// "10K". 999,500 rounds to 1,000 K and moves on to become "1.0M".
QString compactRateText(qint64 bytesPerSecond)
{
    if (bytesPerSecond < 1000)
        return QString::number(bytesPerSecond < 0 ? 0 : bytesPerSecond);
    static constexpr std::array<char, 6> suffixes = {'K', 'M', 'G', 'T', 'P', 'E'};
    // Unsigned, so that adding half a step cannot overflow near the largest rate.
    const auto rate = static_cast<quint64>(bytesPerSecond);
    quint64 unit = 1000;
    for (const char suffix : suffixes) {
        const quint64 tenth = unit / 10;
        const quint64 tenths = (rate + tenth / 2) / tenth;
        if (tenths < 100)
            return QStringLiteral("%1%2%3%4")
                .arg(tenths / 10)
                .arg(QLocale().decimalPoint())
                .arg(tenths % 10)
                .arg(QLatin1Char(suffix));
        const quint64 whole = (rate + unit / 2) / unit;
        // The last suffix returns whatever the size, so the loop never runs out and unit never
        // grows past 10^18.
        if (whole < 1000 || suffix == suffixes.back())
            return QString::number(whole) + QLatin1Char(suffix);
        unit *= 1000;
    }
    return QString();
}

double summaryProgress(const TorrentSnapshot& torrent)
{
    const double progress = torrent.progress;
    // NaN fails both range comparisons and would slip through as a progress, hence the finiteness
    // test. It also makes positive infinity 0 rather than 1.
    if (!std::isfinite(progress) || progress < 0)
        return 0;
    return progress > 1 ? 1 : progress;
}

QString summaryPercentText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // Rounds to the nearest percent, so 0.996 already shows as 100.
    const auto whole = static_cast<qint64>(std::llround(summaryProgress(torrent) * 100));
    return locale.toString(whole) + locale.percent();
}

bool summaryFindsMetadata(const TorrentSnapshot& torrent)
{
    return torrent.state == TorrentState::metadata;
}

QString findingMetadataText()
{
    return QCoreApplication::translate("DownloadStatus", "Finding metadata…");
}

QString summaryRateText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    return rateText(torrent.downloadRate, locale);
}

QString summaryRemainingText(const TorrentSnapshot& torrent)
{
    // Only negative seconds count as no estimate; 0 still produces a text.
    if (torrent.etaSeconds < 0)
        return QString();
    return QCoreApplication::translate("DownloadStatus", "%1 left", "time left").arg(etaText(torrent.etaSeconds));
}

QString summaryPauseName(const TorrentSnapshot& torrent)
{
    return QCoreApplication::translate("DownloadStatus", "Pause %1").arg(printableText(torrent.name));
}

QString summaryPauseHelp()
{
    return QCoreApplication::translate("DownloadStatus", "Pause download");
}
