/*
 * Decides which feed articles the download rules take, and records those choices in the history so
 * that a rule does not take the same article twice. For each usable rule, decide() makes two
 * passes: the first walks the items from oldest to newest and takes what can be taken at once, the
 * second settles the regular releases that a best-release rule held back. Both passes go through
 * needed() and remember(), so a choice made early in a call already counts for the releases after
 * it. matchingIndices() is a preview that touches no history.
 */
#include "model/feeds/rule_decisions.h"

#include "model/feeds/release_name.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

QStringList RuleDecisions::identitiesOf(const FeedItem& item)
{
    QStringList identities {item.feedId + QLatin1Char('|') + item.article.key};
    // Articles without a hash get no second identity; a bare "hash:" would make them all look like
    // the same torrent.
    if (!item.article.infoHash.isEmpty())
        identities << QStringLiteral("hash:") + item.article.infoHash;
    return identities;
}

namespace {

// Points into the caller's item list, which must stay unchanged while candidates exist. `kind` is
// a single RuleHistory flag.
struct Candidate {
    const FeedItem* item = nullptr;
    ReleaseName release;
    int kind = RuleHistory::Regular;
};

// One known identity is enough, so a torrent seen under another key or feed is recognised by its
// hash.
bool taken(const RuleHistory& history, const QStringList& identities)
{
    for (const QString& identity : identities)
        if (history.articles.contains(identity))
            return true;
    return false;
}

// Records the article under each of its identities and adds the release's flags to its episodes.
// Dropping firstSeen ends the best-release wait for those episodes.
void remember(RuleHistory& history, const Candidate& candidate, const QStringList& identities, qint64 now)
{
    for (const QString& identity : identities)
        history.articles.insert(identity, now);
    // A PROPER or REPACK seen first stands for the regular release as well.
    const int flags = candidate.kind | RuleHistory::Regular;
    // After a PROPER the flags are Proper and Regular: a later regular release is no longer
    // needed, a REPACK still is.
    for (const Episode& episode : candidate.release.episodes) {
        history.episodes[candidate.release.episodeKey(episode)] |= flags;
        history.firstSeen.remove(candidate.release.episodeKey(episode));
    }
}

// The release adds something: one of its episodes has no release of its kind yet.
bool needed(const RuleHistory& history, const Candidate& candidate)
{
    for (const Episode& episode : candidate.release.episodes)
        if (!(history.episodes.value(candidate.release.episodeKey(episode)) & candidate.kind))
            return true;
    return false;
}

} // namespace

QList<RuleDownload> RuleDecisions::decide(const QList<CompiledRule>& rules, const QList<FeedItem>& items,
                                          FeedHistory& history, const QDateTime& now,
                                          std::optional<QDateTime>* nextDecision)
{
    QList<RuleDownload> downloads;
    const qint64 seconds = now.toSecsSinceEpoch();
    // Oldest first, so that the first release of an episode is the one that came out first.
    QList<const FeedItem*> ordered;
    ordered.reserve(items.size());
    // Walking backwards puts the later entries of the list first, and the stable sort keeps that
    // order among items with equal times.
    for (qsizetype i = items.size() - 1; i >= 0; --i)
        ordered << &items[i];
    // Undated items keep their place in front of the dated ones.
    auto when = [](const FeedItem* item) {
        return item->article.published.isValid() ? item->article.published.toMSecsSinceEpoch()
                                                 : std::numeric_limits<qint64>::min();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](const FeedItem* a, const FeedItem* b) { return when(a) < when(b); });

    // Each title's episodes are read once, for the first rule that asks, and kept for the others.
    std::vector<std::optional<ReleaseName>> releases(items.size());
    auto releaseOf = [&](const FeedItem* item) -> const ReleaseName& {
        // The item's offset in `items` is its slot in the cache, so these helpers accept only
        // pointers into that list. The vector keeps its size, which keeps the returned references
        // valid.
        std::optional<ReleaseName>& release = releases[std::size_t(item - items.constData())];
        if (!release)
            release = ReleaseNames::parse(item->article.title);
        return *release;
    };
    // And each title in lower case, for the rules' plain words.
    std::vector<QString> lowered(items.size());
    auto loweredOf = [&](const FeedItem* item) -> const QString& {
        QString& title = lowered[std::size_t(item - items.constData())];
        if (title.isNull())
            title = item->article.title.toLower();
        return title;
    };
    // Likewise the identities by which the history knows each item.
    std::vector<QStringList> identities(items.size());
    auto identitiesOf = [&](const FeedItem* item) -> const QStringList& {
        QStringList& known = identities[std::size_t(item - items.constData())];
        // Empty means not computed yet, as identitiesOf() gives at least one entry.
        if (known.isEmpty())
            known = RuleDecisions::identitiesOf(*item);
        return known;
    };
    for (const CompiledRule& rule : rules) {
        if (!rule.rule().enabled || !rule.error().isEmpty())
            continue;
        // Creates the entry on a rule's first run. History is kept per rule, so two rules can each
        // take the same article.
        RuleHistory& past = history.rules[rule.rule().id];
        const bool episodic = rule.rule().smartFilter || rule.rule().bestRelease;
        QList<Candidate> waiting; // best release: regular releases whose episode may still get a better one
        for (const FeedItem* item : std::as_const(ordered)) {
            // An article without a source is skipped and not remembered, so it can still be taken
            // once a source is known.
            if (!rule.follows(item->feedId) || !item->article.hasSource() || !rule.matchesText(item->article.title, loweredOf(item))
                || taken(past, identitiesOf(item)))
                continue;
            const bool needsEpisodes = episodic || rule.hasEpisodeFilter();
            // When no episodes are needed, the empty release makes the candidate Regular, and
            // remember() then records just the article.
            Candidate candidate {item, needsEpisodes ? releaseOf(item) : ReleaseName {}};
            if (rule.hasEpisodeFilter() && !rule.matchesEpisodes(candidate.release.episodes))
                continue;
            // A title with both words counts as a REPACK.
            candidate.kind = candidate.release.repack   ? RuleHistory::Repack
                             : candidate.release.proper ? RuleHistory::Proper
                                                        : RuleHistory::Regular;
            // An episodic rule takes a release that names no episodes like any ordinary article.
            if (episodic && !candidate.release.episodes.isEmpty()) {
                if (!needed(past, candidate))
                    continue;
                // A PROPER or REPACK does not wait; it is taken at once. A waiting release is not
                // recorded as taken, so it must be among `items` again in a later call to be
                // chosen then.
                if (rule.rule().bestRelease && candidate.kind == RuleHistory::Regular) {
                    for (const Episode& episode : candidate.release.episodes)
                        if (!past.firstSeen.contains(candidate.release.episodeKey(episode)))
                            past.firstSeen.insert(candidate.release.episodeKey(episode), seconds);
                    waiting << candidate;
                    continue;
                }
            }
            remember(past, candidate, identitiesOf(item), seconds);
            downloads << RuleDownload {rule.rule().id, item->feedId, item->article};
        }
        // Best release: once an episode's wait is over, the highest quality of its releases.
        const qint64 wait = qint64(rule.rule().bestReleaseWaitMinutes) * 60;
        for (const Candidate& first : std::as_const(waiting)) {
            // This also drops a regular release whose episodes a PROPER covered in the first pass.
            if (!needed(past, first))
                continue; // a better one of these releases was taken for it already
            qint64 seen = seconds;
            // For several episodes the earliest sighting counts. An episode without one falls back
            // to the current time, which cannot lower the minimum.
            for (const Episode& episode : first.release.episodes)
                seen = std::min(seen, past.firstSeen.value(first.release.episodeKey(episode), seconds));
            // Seen at second 1000 with a wait of 60 minutes, the release is due at 4600, and that
            // very second already decides.
            if (seconds < seen + wait) {
                const QDateTime due = QDateTime::fromSecsSinceEpoch(seen + wait);
                // The caller's value is only filled or lowered, so the earliest pending moment
                // over all the rules remains.
                if (nextDecision && (!*nextDecision || due < **nextDecision))
                    *nextDecision = due;
                continue;
            }
            const Candidate* best = &first;
            int bestRank = rule.qualityRank(first.item->article.title);
            for (const Candidate& other : std::as_const(waiting)) {
                // Episodes do not carry their show, so the shows are compared separately.
                if (other.release.show != first.release.show || !needed(past, other))
                    continue;
                bool shares = false;
                for (const Episode& episode : other.release.episodes)
                    shares = shares || first.release.episodes.contains(episode);
                const int rank = rule.qualityRank(other.item->article.title);
                // A lower rank is better. The strict comparison leaves a tie with `first`, or with
                // the earlier of the others.
                if (shares && rank < bestRank) {
                    best = &other;
                    bestRank = rank;
                }
            }
            remember(past, *best, identitiesOf(best->item), seconds);
            downloads << RuleDownload {rule.rule().id, best->item->feedId, best->item->article};
        }
    }
    return downloads;
}

// Ignores whether the rule is enabled and whether an article has a source. The results are
// positions in `items`, in rising order.
QList<int> RuleDecisions::matchingIndices(const CompiledRule& rule, const QList<FeedItem>& items)
{
    QList<int> indices;
    if (!rule.error().isEmpty())
        return indices;
    for (int i = 0; i < items.size(); ++i)
        if (rule.follows(items[i].feedId) && rule.matches(items[i].article.title))
            indices << i;
    return indices;
}
