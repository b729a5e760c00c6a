/*
 * Converts the feed history of each rule to JSON and back. toJson caps a rule's articles as it
 * writes, while episodes and firstSeen are written in full. fromJson reads the same keys and takes
 * what it can: a missing or mistyped object reads as empty.
 */
#include "model/feeds/feed_history.h"

#include <QJsonArray>

#include <algorithm>
#include <vector>

namespace {

QJsonObject numbersToJson(const QHash<QString, qint64>& values)
{
    QJsonObject object;
    // JSON numbers are handled as doubles here, exact for whole numbers up to 2^53.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), static_cast<double>(it.value()));
    return object;
}

QHash<QString, qint64> numbersOf(const QJsonObject& object)
{
    QHash<QString, qint64> values;
    // An entry that isn't a number is left out rather than read as 0.
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (it.value().isDouble())
            values.insert(it.key(), static_cast<qint64>(it.value().toDouble()));
    return values;
}

} // namespace

QJsonObject FeedHistory::toJson() const
{
    QJsonObject object;
    for (auto it = rules.cbegin(); it != rules.cend(); ++it) {
        // A copy, so trimming changes what is written and not the history in memory.
        QHash<QString, qint64> articles = it->articles;
        if (articles.size() > kMaxArticlesPerRule) {
            std::vector<std::pair<qint64, QString>> byAge;
            for (auto a = articles.cbegin(); a != articles.cend(); ++a)
                byAge.emplace_back(a.value(), a.key());
            // Sorts by number, then by key, so ties are cut the same way each time.
            std::sort(byAge.begin(), byAge.end());
            // Drops the lowest numbers: with a cap of 3 and five articles, indices 0 and 1 go. The
            // size check above keeps this subtraction from wrapping.
            for (std::size_t i = 0; i < byAge.size() - kMaxArticlesPerRule; ++i)
                articles.remove(byAge[i].second);
        }
        QJsonObject episodes;
        for (auto e = it->episodes.cbegin(); e != it->episodes.cend(); ++e)
            episodes.insert(e.key(), e.value());
        object.insert(it.key(), QJsonObject {{QStringLiteral("articles"), numbersToJson(articles)},
                                             {QStringLiteral("episodes"), episodes},
                                             {QStringLiteral("firstSeen"), numbersToJson(it->firstSeen)}});
    }
    return QJsonObject {{QStringLiteral("version"), 1}, {QStringLiteral("rules"), object}};
}

FeedHistory FeedHistory::fromJson(const QJsonObject& object)
{
    FeedHistory history;
    const QJsonObject rules = object.value(QStringLiteral("rules")).toObject();
    for (auto it = rules.constBegin(); it != rules.constEnd(); ++it) {
        const QJsonObject rule = it.value().toObject();
        RuleHistory entry;
        entry.articles = numbersOf(rule.value(QStringLiteral("articles")).toObject());
        entry.firstSeen = numbersOf(rule.value(QStringLiteral("firstSeen")).toObject());
        const QJsonObject episodes = rule.value(QStringLiteral("episodes")).toObject();
        // toInt gives 0 for a value that isn't a number, so the episode's key is still kept.
        for (auto e = episodes.constBegin(); e != episodes.constEnd(); ++e)
            entry.episodes.insert(e.key(), e.value().toInt());
        history.rules.insert(it.key(), entry);
    }
    return history;
}
