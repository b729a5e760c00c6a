/*
 * Puts a transfer's snapshot into the words the views show, and maps states to and from their text
 * in the engine's document. activityText builds on statusText, which passes moves to movingText
 * and met goals to seedingGoalText. Nothing is cached: each text is made from the arguments, the
 * installed translations and the locale at the time of the call, so it has to be asked for again
 * when one of these changes.
 */
#include "model/torrent_snapshot.h"

#include "model/formatting.h"

#include <QLocale>
#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct StateName {
    TorrentState state;
    std::string_view raw;
};

// Both lookups search this one table, so a state and its text convert back and forth alike. A new
// state needs a row here and a larger array size; without a row its text comes out empty.
constexpr std::array<StateName, 7> stateNames{{
    {TorrentState::downloading, "downloading"},
    {TorrentState::seeding, "seeding"},
    {TorrentState::paused, "paused"},
    {TorrentState::checking, "checking"},
    {TorrentState::metadata, "metadata"},
    {TorrentState::queued, "queued"},
    {TorrentState::error, "error"},
}};

// Connected peers are not enough: with 3 peers at a rate of 0 the transfer still reads as waiting
// for peers.
bool uploadsToSomeone(const TorrentSnapshot& torrent)
{
    return torrent.state == TorrentState::seeding && torrent.uploadPeers >= 1 && torrent.uploadRate >= 1;
}

} // namespace

QString torrentStateRawValue(TorrentState state)
{
    for (const StateName& entry : stateNames) {
        if (entry.state == state)
            return QString::fromLatin1(entry.raw.data(), qsizetype(entry.raw.size()));
    }
    return {};
}

std::optional<TorrentState> torrentStateFromRawValue(std::string_view utf8)
{
    for (const StateName& entry : stateNames) {
        if (entry.raw == utf8)
            return entry.state;
    }
    return std::nullopt;
}

bool isRunning(const TorrentSnapshot& torrent)
{
    return torrent.state != TorrentState::paused && torrent.state != TorrentState::error;
}

QString movingText(const TorrentSnapshot& torrent)
{
    if (torrent.moveProgress < 0)
        return QCoreApplication::translate("TransferStatus", "Moving…");
    // Rounds down, so 0.999 shows 99% and 100% appears only once the share reaches 1; the clamp
    // holds larger values at 100%.
    const auto whole = static_cast<qint64>(std::floor(std::clamp(torrent.moveProgress, 0.0, 1.0) * 100));
    return QCoreApplication::translate("TransferStatus", "Moving… %1%").arg(whole);
}

QString statusText(const TorrentSnapshot& torrent)
{
    // Moving and the full disk are tested before the state, because they are flags beside it: a
    // seeding transfer on the move reads "Moving…", not "Seeding".
    if (torrent.moving)
        return movingText(torrent);
    if (torrent.heldForSpace)
        return QCoreApplication::translate("TransferStatus", "Paused · The disk is almost full");
    // Without a default case, compilers can warn when a new state is not handled here.
    switch (torrent.state) {
    case TorrentState::downloading:
        return QCoreApplication::translate("TransferStatus", "Downloading");
    case TorrentState::seeding:
        if (uploadsToSomeone(torrent)) {
            return QCoreApplication::translate("TransferStatus", "Seeding · Uploading to %n peer(s)", nullptr,
                                               int(torrent.uploadPeers));
        }
        return QCoreApplication::translate("TransferStatus", "Seeding · Waiting for peers");
    case TorrentState::paused:
        if (torrent.seedGoalMet && torrent.seedGoalMet->kind != SeedingGoal::Kind::never)
            return QCoreApplication::translate("TransferStatus", "Seeding goal reached · %1")
                       .arg(seedingGoalText(*torrent.seedGoalMet));
        return QCoreApplication::translate("TransferStatus", "Paused");
    case TorrentState::checking:
        return QCoreApplication::translate("TransferStatus", "Checking files");
    case TorrentState::metadata:
        return QCoreApplication::translate("TransferStatus", "Finding metadata");
    case TorrentState::queued:
        if (torrent.queuePlace > 0)
            return QCoreApplication::translate("TransferStatus", "Queued · Position %1").arg(torrent.queuePlace);
        return QCoreApplication::translate("TransferStatus", "Queued");
    case TorrentState::error:
        return QCoreApplication::translate("TransferStatus", "Needs attention");
    }
    return {};
}

QString seedingGoalText(const SeedingGoal& goal)
{
    switch (goal.kind) {
    case SeedingGoal::Kind::never:
        return QCoreApplication::translate("TransferStatus", "Never stop");
    case SeedingGoal::Kind::ratio:
        return QCoreApplication::translate("TransferStatus", "Ratio %1").arg(QLocale().toString(goal.ratio, 'f', 2));
    case SeedingGoal::Kind::time: {
        // For 1590 minutes: 1590 / 1440 is 1 day, 1590 / 60 is 26 and 26 % 24 leaves 2 h, and 1590
        // % 60 leaves 30 min, giving "1 day 2 h 30 min".
        const qint64 days = goal.minutes / (24 * 60);
        const qint64 hours = goal.minutes / 60 % 24;
        const qint64 minutes = goal.minutes % 60;
        QStringList parts;
        if (days > 0)
            parts << QCoreApplication::translate("TransferStatus", "%n day(s)", nullptr, int(days));
        if (hours > 0)
            parts << QStringLiteral("%1 h").arg(hours);
        // Zero parts are left out, so 1440 minutes read "1 day"; a goal of 0 minutes still gives
        // "0 min" rather than an empty text.
        if (minutes > 0 || parts.isEmpty())
            parts << QCoreApplication::translate("TransferStatus", "%1 min").arg(minutes);
        return QCoreApplication::translate("TransferStatus", "Seed for %1", "a seeding time such as 2 days 3 h")
                   .arg(parts.join(QLatin1Char(' ')));
    }
    }
    return {};
}

// The rate depends on state, peers and rate alone, so a seeding transfer that uploads while being
// moved shows its rate after the "Moving…" text.
QString activityText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // Same condition as the "Uploading to" line: both need at least one peer and one byte per second.
    if (uploadsToSomeone(torrent))
        return QCoreApplication::translate("TransferStatus", "%1 · ↑ %2", "status · upload rate")
                   .arg(statusText(torrent), rateText(torrent.uploadRate, locale));
    return statusText(torrent);
}
