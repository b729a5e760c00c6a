/*
 * Works out the symbol, tint, percentage, status texts and pause button of a transfer row from its
 * snapshot, carrying nothing from one call to the next. The percentage functions all go through
 * clampedProgress(), so odd values are tamed before they are rounded. progressText() looks at the
 * state first and at byte counts after, while detailText() joins the state's line from
 * stateDetailText() with the transfer's own limits.
 */
#include "model/transfer_presenter.h"

#include "model/engine_error_text.h"
#include "model/formatting.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

double clampedProgress(const TorrentSnapshot& torrent)
{
    const double progress = torrent.progress;
    // Not-a-number needs its own test: it compares false with both bounds and would otherwise be
    // returned as it is.
    if (std::isnan(progress) || progress < 0)
        return 0;
    return progress > 1 ? 1 : progress;
}

QString fileTypeSymbol(const TorrentSnapshot& torrent)
{
    // A transfer with no files listed yet goes on to be judged by its name.
    if (torrent.files.size() > 1)
        return QStringLiteral("folder");
    // Cutting at the last slash keeps dots in folder names out of it: "a.b/readme" has no
    // extension and gets "doc".
    const QString lastComponent = torrent.name.section(QLatin1Char('/'), -1);
    const qsizetype dot = lastComponent.lastIndexOf(QLatin1Char('.'));
    // Only the last extension counts, in lower case: "backup.tar.gz" gives "gz" and so
    // "doc.zipper". The table below must therefore stay in lower case.
    const QString extension = dot < 0 ? QString() : lastComponent.mid(dot + 1).toLower();
    static const QList<std::pair<QStringList, QString>> table = {
        {{"iso", "dmg", "img"}, QStringLiteral("opticaldisc")},
        {{"mkv", "mp4", "mov", "webm"}, QStringLiteral("film")},
        {{"zip", "7z", "gz", "xz", "rar"}, QStringLiteral("doc.zipper")},
        {{"mp3", "flac", "wav", "m4a"}, QStringLiteral("music.note")},
    };
    for (const auto& [extensions, symbol] : table) {
        if (extensions.contains(extension))
            return symbol;
    }
    return QStringLiteral("doc");
}

ProgressTint progressTint(TorrentState state)
{
    switch (state) {
    case TorrentState::paused: return ProgressTint::secondary;
    case TorrentState::seeding: return ProgressTint::teal;
    // Every other state lands here, errors and queued transfers included.
    default: return ProgressTint::accent;
    }
}

QString progressTintName(ProgressTint tint)
{
    switch (tint) {
    case ProgressTint::secondary: return QStringLiteral("secondary");
    case ProgressTint::teal: return QStringLiteral("teal");
    case ProgressTint::accent: return QStringLiteral("accent");
    }
    // Reached only by a value outside the enum. With no default label, compilers can warn when a
    // new tint lacks a case.
    return {};
}

bool showsPercent(const TorrentSnapshot& torrent)
{
    return clampedProgress(torrent) < 1;
}

QString percentText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // Halves round up here: 0.125 becomes 12.5 and reads 13, where accessiblePercentText() says
    // 12.
    const auto whole = static_cast<qint64>(std::llround(clampedProgress(torrent) * 100));
    return locale.toString(whole) + locale.percent();
}

QString accessiblePercentText(const TorrentSnapshot& torrent)
{
    const auto whole = static_cast<qint64>(std::floor(clampedProgress(torrent) * 100));
    return QCoreApplication::translate("TransferRow", "%1 percent").arg(QLocale().toString(whole));
}

QString ratioText(double ratio, const QLocale& locale)
{
    return locale.toString(ratio, 'f', 2);
}

QString ratioText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // With nothing uploaded either, the plain ratio is shown, so an untouched transfer does not
    // read "∞".
    if (torrent.downloadedBytes < 1 && torrent.uploadedBytes > 0)
        return QStringLiteral("∞");
    return ratioText(torrent.ratio, locale);
}

QString progressText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // These three states answer at once, whatever the byte counts are; the others go on below.
    switch (torrent.state) {
    case TorrentState::checking: return QCoreApplication::translate("TransferRow", "Verifying downloaded data…");
    case TorrentState::metadata: return QCoreApplication::translate("TransferRow", "Finding peers and fetching metadata…");
    case TorrentState::error:
        // The optional is tested before it is read, and an empty report gets the general text
        // instead of a blank line.
        return torrent.error && !torrent.error->isEmpty() ? engineReportText(*torrent.error)
                                                          : QCoreApplication::translate("TransferRow", "Transfer error");
    default: break;
    }
    // Without this, a transfer of still unknown size would show zero bytes of zero.
    if (torrent.totalBytes == 0 && torrent.files.isEmpty())
        return QCoreApplication::translate("TransferRow", "Metadata pending");
    // Unclamped progress serves here: values above 1 count as complete, and not-a-number fails the
    // test and falls to the byte counts. A finished transfer shows its ratio only while seeding; a
    // paused one reads "Download complete".
    if (torrent.progress >= 1) {
        const QString tail = torrent.state == TorrentState::seeding
            ? QCoreApplication::translate("TransferRow", "Ratio %1").arg(ratioText(torrent, locale))
            : QCoreApplication::translate("TransferRow", "Download complete");
        // Passing both values to one arg() call fills the places in a single pass, so text inside
        // a value is never taken for a placeholder.
        return QCoreApplication::translate("TransferRow", "%1 · %2", "size · state")
                   .arg(byteText(torrent.totalBytes, locale), tail);
    }
    return QCoreApplication::translate("TransferRow", "%1 of %2", "bytes done of total")
               .arg(byteText(torrent.completedBytes, locale), byteText(torrent.totalBytes, locale));
}

// " · Limit ↓ 1 MB/s ↑ 500 KB/s" for the transfer's own limits; empty without any.
static QString ownLimitsText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // Only limits above 0 are named, so an upload limit alone gives " · Limit ↑ 500 KB/s". The
    // leading separator lets detailText() append the result directly.
    QStringList parts;
    if (torrent.downloadLimit > 0)
        parts << QStringLiteral("↓ ") + rateText(torrent.downloadLimit, locale);
    if (torrent.uploadLimit > 0)
        parts << QStringLiteral("↑ ") + rateText(torrent.uploadLimit, locale);
    return parts.isEmpty() ? QString() : QCoreApplication::translate("TransferRow", " · Limit %1")
               .arg(parts.join(QLatin1Char(' ')));
}

static QString stateDetailText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    const QString peers = QCoreApplication::translate("TransferRow", "%n peer(s)", nullptr, int(torrent.peers));
    // The order decides what wins: a move hides the disk space hold, and both hide the state's own
    // text.
    if (torrent.moving)
        return movingText(torrent);
    if (torrent.heldForSpace)
        return QCoreApplication::translate("TransferRow", "Paused · The disk is almost full");
    switch (torrent.state) {
    case TorrentState::downloading:
        // A negative time means no estimate, and the peer count takes its place; 0 still counts as
        // an estimate.
        return QCoreApplication::translate("TransferRow", "%1 · %2", "rate · peers or time left")
                   .arg(rateText(torrent.downloadRate, locale),
                 torrent.etaSeconds < 0 ? peers : QCoreApplication::translate("TransferRow", "%1 left", "time left")
                     .arg(etaText(torrent.etaSeconds)));
    case TorrentState::seeding: return activityText(torrent, locale);
    case TorrentState::paused: return statusText(torrent); // "Paused", or the goal that paused it
    case TorrentState::checking: return QCoreApplication::translate("TransferRow", "Checking files");
    case TorrentState::metadata: return peers;
    case TorrentState::queued: return statusText(torrent); // with its place in the queue
    case TorrentState::error: return QCoreApplication::translate("TransferRow", "Needs attention");
    }
    return {};
}

QString detailText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // The transfer's own limits are named while they can slow it: while it runs.
    const QString base = stateDetailText(torrent, locale);
    if (!isRunning(torrent))
        return base;
    return base + ownLimitsText(torrent, locale);
}

QString pauseButtonSymbol(const TorrentSnapshot& torrent)
{
    // The label below uses the same isRunning() test; change both together, or symbol and words
    // will disagree.
    return isRunning(torrent) ? QStringLiteral("pause") : QStringLiteral("play");
}

QString pauseButtonLabel(const TorrentSnapshot& torrent)
{
    return (isRunning(torrent) ? QCoreApplication::translate("TransferRow", "Pause %1")
                               : QCoreApplication::translate("TransferRow", "Resume %1"))
        .arg(torrent.name);
}
