#pragma once

#include <QList>
#include <QString>

// One episode as a release name counts it, whatever the spelling: "S01E02", "s1e2", "1x02" and
// "01x02" are all season 1, episode 2; a daily show's "2026.12.31" is the date itself.
struct Episode {
    int season = 0;  // the year for a dated episode
    int number = 0;  // month * 100 + day for a dated episode
    bool dated = false;

    // "S01E02" or "2026-12-31": the identity kept in a rule's history.
    QString key() const;
    bool operator==(const Episode&) const = default;
};

// What a release's name says about the episodes it holds.
struct ReleaseName {
    QString show;            // the words before the episode, lower case, separators as spaces
    QList<Episode> episodes; // empty when the name holds none (a season pack, a film)
    bool proper = false;
    bool repack = false;

    // The history's key of one of its episodes: the show and the episode.
    QString episodeKey(const Episode& episode) const { return show + QLatin1Char('|') + episode.key(); }
};

namespace ReleaseNames {

// A release of more episodes than this (S01E01-99) is taken for a misreading and counts for none.
inline constexpr int kMaxEpisodesPerRelease = 40;

ReleaseName parse(const QString& title);

} // namespace ReleaseNames
