#pragma once

#include "model/feeds/episode_filter.h"
#include "model/feeds/release_name.h"

#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QStringMatcher>

#include <optional>

// A download rule as the user writes it. Category and tags are kept as the user typed them; they
// travel with each add the rule makes.
struct FeedRule {
    QString id;
    QString name;
    bool enabled = true;
    QStringList feedIds;   // the feeds it follows; empty: every feed
    QString mustContain;   // wildcards: words all present, "|" between alternatives, * and ?
    QString mustNotContain;
    bool useRegex = false; // both fields are regular expressions instead
    QString episodeFilter; // "1x01-5;2x01-;"
    bool smartFilter = false;
    // Best release: wait this long after an episode's first release, then take the one of the
    // highest quality of `qualities` (best first).
    bool bestRelease = false;
    int bestReleaseWaitMinutes = 60;
    QStringList qualities;
    QString category;
    QStringList tags;
    QString folder;        // empty: the default download folder
    bool startPaused = false;

    QJsonObject toJson() const;
    static FeedRule fromJson(const QJsonObject& object);
    bool operator==(const FeedRule&) const = default;
};

// A rule made ready to match titles. A rule with an error matches nothing.
class CompiledRule {
public:
    explicit CompiledRule(const FeedRule& rule);

    const FeedRule& rule() const { return m_rule; }
    // Empty when the rule can be applied; else what is wrong, as the editor shows it.
    const QString& error() const { return m_error; }
    bool follows(const QString& feedId) const { return m_rule.feedIds.isEmpty() || m_rule.feedIds.contains(feedId); }
    // The title passes the text fields and the episode filter.
    bool matches(const QString& title) const;
    bool matches(const QString& title, const ReleaseName& release) const;
    // The text fields alone, without the episode filter. `lowered` is the title in lower case,
    // for callers that match one title against many rules.
    bool matchesText(const QString& title) const { return matchesText(title, title.toLower()); }
    bool matchesText(const QString& title, const QString& lowered) const;
    bool hasEpisodeFilter() const { return m_filter && !m_filter->isEmpty(); }
    bool matchesEpisodes(const QList<Episode>& episodes) const { return !hasEpisodeFilter() || m_filter->matchesAny(episodes); }
    // The place of the title's quality in the rule's list (0 is the best); the list's length
    // when it names none of them.
    int qualityRank(const QString& title) const;

private:
    struct Word {
        QStringMatcher plain; // in lower case, found in the lower-case title
        std::optional<QRegularExpression> wildcard;
    };
    struct Pattern {
        QList<QList<Word>> alternatives; // any alternative whose words all match
        std::optional<QRegularExpression> expression;
        bool isEmpty() const { return alternatives.isEmpty() && !expression; }
        bool matches(const QString& title, const QString& lowered) const;
    };
    Pattern compile(const QString& text, const char* field);

    FeedRule m_rule;
    QString m_error;
    Pattern m_must;
    Pattern m_mustNot;
    std::optional<EpisodeFilter> m_filter;
};
