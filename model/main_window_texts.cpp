/*
 * Builds the wording and symbol names of the main window from plain values, keeping no state.
 * Button texts name the action a click would take, so running transfers give "Pause" and stopped
 * ones "Resume".
 */
#include "model/main_window_texts.h"

QString windowSubtitle(const QList<TorrentSnapshot>& torrents)
{
    if (torrents.isEmpty())
        return QStringLiteral("Your transfers, at a glance");
    qsizetype downloading = 0;
    qsizetype seeding = 0;
    // Fetching metadata counts as downloading, and a state outside the three tested counts for
    // neither: a list of two paused transfers reads "0 downloading · 0 seeding".
    for (const TorrentSnapshot& torrent : torrents) {
        if (torrent.state == TorrentState::downloading || torrent.state == TorrentState::metadata)
            ++downloading;
        else if (torrent.state == TorrentState::seeding)
            ++seeding;
    }
    return QStringLiteral("%1 downloading · %2 seeding").arg(downloading).arg(seeding);
}

QString pauseAllSymbol(bool hasActiveTransfers)
{
    return hasActiveTransfers ? QStringLiteral("pause") : QStringLiteral("play");
}

QString pauseAllLabel(bool hasActiveTransfers)
{
    return hasActiveTransfers ? QStringLiteral("Pause all transfers") : QStringLiteral("Resume all transfers");
}

QString detailsSymbol(bool showDetails)
{
    // The symbol shows the present state, filled while the details are visible, whereas
    // detailsLabel() names the opposite, the action.
    return showDetails ? QStringLiteral("rectangle.bottomthird.inset.filled")
                       : QStringLiteral("rectangle.bottomthird.inset");
}

QString detailsHelp(bool showDetails)
{
    return detailsLabel(showDetails) + QStringLiteral(" (Ctrl+I)");
}

QString detailsLabel(bool showDetails)
{
    return showDetails ? QStringLiteral("Hide details") : QStringLiteral("Show details");
}

QString contextPauseText(const TorrentSnapshot& torrent)
{
    return isRunning(torrent) ? QStringLiteral("Pause") : QStringLiteral("Resume");
}

QString removalMessage(const QString& name)
{
    // Joined with + instead of arg(), so a "%1" inside a transfer's name stays as it is.
    return QStringLiteral("“") + name + QStringLiteral("” will be removed from Kelvor. Your downloaded files will stay on disk.");
}
