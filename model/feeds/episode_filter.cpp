/*
 * Reads a filter text into a list of ranges and tests episodes against it. parse builds one Range
 * for each non-empty segment between semicolons, and a single bad segment discards the whole
 * filter. An episode passes when one range takes it, and a list passes when one of its episodes
 * does; with no ranges everything passes.
 */
#include "model/feeds/episode_filter.h"

#include <QCoreApplication>
#include <QRegularExpression>

std::optional<EpisodeFilter> EpisodeFilter::parse(const QString& text, QString* error)
{
    // Groups: 1 season, 2 first episode, 3 its dash, 4 last episode, 5 the dash after a bare
    // season. Four digits at most keep toInt from overflowing.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})(?:x(\\d{1,4})(?:(-)(\\d{1,4})?)?|(-))?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    EpisodeFilter filter;
    const QStringList segments = text.split(QLatin1Char(';'));
    for (const QString& raw : segments) {
        const QString segment = raw.trimmed().remove(QLatin1Char(' '));
        // A stray or trailing semicolon is allowed; a text of nothing else gives the empty filter.
        if (segment.isEmpty())
            continue;
        const QRegularExpressionMatch match = form.match(segment);
        // A bare season takes neither branch below and keeps the defaults, episode 1 to the end.
        Range range;
        bool valid = match.hasMatch();
        if (valid) {
            range.season = match.captured(1).toInt();
            if (!match.captured(5).isEmpty()) {
                range.laterSeasons = true; // "4-"
            } else if (!match.captured(2).isEmpty()) {
                range.first = match.captured(2).toInt();
                if (match.captured(3).isEmpty())
                    range.last = range.first; // "1x05"
                else if (match.captured(4).isEmpty())
                    range.laterSeasons = true; // "2x10-"
                else
                    range.last = match.captured(4).toInt(); // "1x01-5"
                // Refuses a backward range such as 1x05-3; -1 is an open end.
                valid = range.last < 0 || range.last >= range.first;
            }
        }
        if (!valid) {
            if (error)
                *error = QCoreApplication::translate("EpisodeFilter",
                                                     "“%1” is not an episode range: write a season (2), an episode "
                                                     "(1x05), a range (1x01-5) or an open range (2x10-).")
                             .arg(segment);
            return std::nullopt;
        }
        filter.m_ranges << range;
    }
    return filter;
}

bool EpisodeFilter::matches(const Episode& episode) const
{
    if (m_ranges.isEmpty())
        return true;
    if (episode.dated)
        return false;
    for (const Range& range : m_ranges) {
        // For 2x10-, 3x01 passes here whatever its number, while 2x09 fails both tests.
        if (range.laterSeasons && episode.season > range.season)
            return true;
        if (episode.season == range.season && episode.number >= range.first
            && (range.last < 0 || episode.number <= range.last))
            return true;
    }
    return false;
}

bool EpisodeFilter::matchesAny(const QList<Episode>& episodes) const
{
    if (m_ranges.isEmpty())
        return true;
    for (const Episode& episode : episodes)
        if (matches(episode))
            return true;
    return false;
}
