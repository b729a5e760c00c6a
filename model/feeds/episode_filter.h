#pragma once

#include "model/feeds/release_name.h"

#include <QList>
#include <QString>

#include <optional>

// Which episodes a rule takes, written "1x01-5;2x01-;3": seasons and episode ranges separated by
// semicolons. "3" is all of season 3, "1x05" one episode, "1x01-5" episodes 1 to 5 of season 1,
// "2x10-" episode 10 of season 2 onwards and every later season, "4-" season 4 and later. A dated
// episode matches no filter.
class EpisodeFilter {
public:
    // The filter, or nothing with `error` saying what is wrong. An empty text is a filter that
    // takes everything.
    static std::optional<EpisodeFilter> parse(const QString& text, QString* error = nullptr);

    bool isEmpty() const { return m_ranges.isEmpty(); }
    bool matches(const Episode& episode) const;
    // True when any of the release's episodes matches (always for an empty filter).
    bool matchesAny(const QList<Episode>& episodes) const;

private:
    struct Range {
        int season = 0;
        int first = 1;
        int last = -1;              // -1: to the season's end
        bool laterSeasons = false;  // and every season after it
    };
    QList<Range> m_ranges;
};
