/*
 * Builds the main window's translated texts and symbol names from plain values and snapshots. The
 * list form of windowSubtitle sorts each transfer with subtitleKind and passes the totals to the
 * form that takes counts, so both give the same wording. A symbol and its label come from separate
 * functions, which agree only when called with the same flag.
 */
#include "model/views/main_window/main_window_texts.h"

#include "model/formatting.h"

#include <QLocale>
#include <QCoreApplication>

SubtitleKind subtitleKind(const TorrentSnapshot& torrent)
{
    if (torrent.state == TorrentState::downloading || torrent.state == TorrentState::metadata)
        return SubtitleKind::downloading;
    return torrent.state == TorrentState::seeding ? SubtitleKind::seeding : SubtitleKind::other;
}

QString windowSubtitle(qsizetype total, qsizetype downloading, qsizetype seeding)
{
    // Tests the total, not the two counts: three transfers that neither download nor seed give "0
    // downloading · 0 seeding".
    if (total == 0)
        return QCoreApplication::translate("MainWindow", "Your transfers, at a glance");
    return QCoreApplication::translate("MainWindow", "%1 downloading · %2 seeding")
        .arg(QLocale().toString(downloading), QLocale().toString(seeding));
}

QString windowSubtitle(const QList<TorrentSnapshot>& torrents)
{
    qsizetype downloading = 0;
    qsizetype seeding = 0;
    for (const TorrentSnapshot& torrent : torrents) {
        const SubtitleKind kind = subtitleKind(torrent);
        // The comparison adds 1 or 0. A transfer of the kind other adds to neither count but is
        // still part of the total.
        downloading += kind == SubtitleKind::downloading;
        seeding += kind == SubtitleKind::seeding;
    }
    return windowSubtitle(torrents.size(), downloading, seeding);
}

QString pauseAllSymbol(bool hasActiveTransfers)
{
    return hasActiveTransfers ? QStringLiteral("pause") : QStringLiteral("play");
}

QString pauseAllLabel(bool hasActiveTransfers)
{
    return hasActiveTransfers ? QCoreApplication::translate("MainWindow", "Pause all transfers")
                              : QCoreApplication::translate("MainWindow", "Resume all transfers");
}

QString detailsSymbol(bool showDetails)
{
    return showDetails ? QStringLiteral("rectangle.bottomthird.inset.filled")
                       : QStringLiteral("rectangle.bottomthird.inset");
}

QString detailsHelp(bool showDetails)
{
    return QCoreApplication::translate("MainWindow", "%1 (Ctrl+I)").arg(detailsLabel(showDetails));
}

QString detailsLabel(bool showDetails)
{
    return showDetails ? QCoreApplication::translate("MainWindow", "Hide details")
                       : QCoreApplication::translate("MainWindow", "Show details");
}

QString contextPauseText(const TorrentSnapshot& torrent)
{
    return isRunning(torrent) ? QCoreApplication::translate("MainWindow", "Pause")
                              : QCoreApplication::translate("MainWindow", "Resume");
}

QString removalMessage(const QString& name, int fileCount, qint64 bytes)
{
    // Without files, bytes is ignored and deleting is not mentioned.
    if (fileCount <= 0)
        return QCoreApplication::translate("MainWindow",
                                           "“%1” will be removed from Kelvor. Your downloaded files will stay on disk.")
            .arg(name);
    // translate fills %Ln with fileCount in the locale's digits and picks the plural form. arg
    // then fills %1 and %2 in one pass, so a name that contains "%2" is shown as it is.
    return QCoreApplication::translate("MainWindow",
                                       "“%1” will be removed from Kelvor. Remove keeps its %Ln file(s) (%2) on disk; "
                                       "Remove and Delete Files moves them to the trash.",
                                       nullptr, fileCount)
        .arg(name, byteText(bytes));
}
