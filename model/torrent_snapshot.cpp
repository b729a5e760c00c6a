#include "model/torrent_snapshot.h"

#include "model/formatting.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

struct StateName {
    TorrentState state;
    std::string_view raw;
};

constexpr std::array<StateName, 7> stateNames{{
    {TorrentState::downloading, "downloading"},
    {TorrentState::seeding, "seeding"},
    {TorrentState::paused, "paused"},
    {TorrentState::checking, "checking"},
    {TorrentState::metadata, "metadata"},
    {TorrentState::queued, "queued"},
    {TorrentState::error, "error"},
}};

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

std::optional<TorrentState> torrentStateFromRawValue(QStringView raw)
{
    for (const StateName& entry : stateNames) {
        if (raw == QLatin1StringView(entry.raw.data(), qsizetype(entry.raw.size())))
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
        return QStringLiteral("Moving…");
    const auto whole = static_cast<qint64>(std::floor(std::clamp(torrent.moveProgress, 0.0, 1.0) * 100));
    return QStringLiteral("Moving… ") + QString::number(whole) + QStringLiteral("%");
}

QString statusText(const TorrentSnapshot& torrent)
{
    if (torrent.moving)
        return movingText(torrent);
    if (torrent.heldForSpace)
        return QStringLiteral("Paused · The disk is almost full");
    switch (torrent.state) {
    case TorrentState::downloading:
        return QStringLiteral("Downloading");
    case TorrentState::seeding:
        if (uploadsToSomeone(torrent)) {
            return QStringLiteral("Seeding · Uploading to %1 %2")
                .arg(QString::number(torrent.uploadPeers),
                     torrent.uploadPeers == 1 ? QStringLiteral("peer") : QStringLiteral("peers"));
        }
        return QStringLiteral("Seeding · Waiting for peers");
    case TorrentState::paused:
        if (torrent.seedGoalMet && torrent.seedGoalMet->kind != SeedingGoal::Kind::never)
            return QStringLiteral("Seeding goal reached · ") + seedingGoalText(*torrent.seedGoalMet);
        return QStringLiteral("Paused");
    case TorrentState::checking:
        return QStringLiteral("Checking files");
    case TorrentState::metadata:
        return QStringLiteral("Finding metadata");
    case TorrentState::queued:
        if (torrent.queuePlace > 0)
            return QStringLiteral("Queued · Position %1").arg(torrent.queuePlace);
        return QStringLiteral("Queued");
    case TorrentState::error:
        return QStringLiteral("Needs attention");
    }
    return {};
}

QString seedingGoalText(const SeedingGoal& goal)
{
    switch (goal.kind) {
    case SeedingGoal::Kind::never:
        return QStringLiteral("Never stop");
    case SeedingGoal::Kind::ratio:
        return QStringLiteral("Ratio ") + QString::number(goal.ratio, 'f', 2);
    case SeedingGoal::Kind::time: {
        const qint64 days = goal.minutes / (24 * 60);
        const qint64 hours = goal.minutes / 60 % 24;
        const qint64 minutes = goal.minutes % 60;
        QStringList parts;
        if (days > 0)
            parts << (days == 1 ? QStringLiteral("1 day") : QStringLiteral("%1 days").arg(days));
        if (hours > 0)
            parts << QStringLiteral("%1 h").arg(hours);
        if (minutes > 0 || parts.isEmpty())
            parts << QStringLiteral("%1 min").arg(minutes);
        return QStringLiteral("Seed for ") + parts.join(QLatin1Char(' '));
    }
    }
    return {};
}

QString activityText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    // Same condition as the "Uploading to" line: both need at least one peer and one byte per second.
    if (uploadsToSomeone(torrent))
        return statusText(torrent) + QStringLiteral(" · ↑ ") + rateText(torrent.uploadRate, locale);
    return statusText(torrent);
}
