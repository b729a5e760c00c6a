#pragma once

#include "model/feeds/feed_article.h"
#include "model/feeds/feed_history.h"
#include "model/feeds/feed_rule.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// An article as the rules see it: with the feed it came from.
struct FeedItem {
    QString feedId;
    FeedArticle article;
};

// An article a rule takes: add it with the rule's folder, category, tags and paused choice.
struct RuleDownload {
    QString ruleId;
    QString feedId;
    FeedArticle article;
};

namespace RuleDecisions {

// The identity by which a rule remembers an article: its feed and key, and its info hash when
// known (the same torrent under another key is still the same torrent).
QStringList identitiesOf(const FeedItem& item);

// What the rules take from `items` now, each article once ever: the history is read and brought
// up to date (articles taken, releases of each episode, when an episode was first seen). A
// disabled rule or one with an error takes nothing. `nextDecision` is set to the earliest moment a
// best-release wait ends, when one is pending.
QList<RuleDownload> decide(const QList<CompiledRule>& rules, const QList<FeedItem>& items, FeedHistory& history,
                           const QDateTime& now, std::optional<QDateTime>* nextDecision = nullptr);

// Preview: the items the rule matches (its words and episode filter), without the history.
QList<int> matchingIndices(const CompiledRule& rule, const QList<FeedItem>& items);

} // namespace RuleDecisions
