/*
 * Keeps feeds, their states and download rules in memory and answers the views from them.
 * Subscriptions and rules are lists, while articles, read marks and failures sit in m_states under
 * the feed's id; state() joins the two for items(), statusText() and wasAdded(). Edits change
 * these containers at once and then emit the matching signal, so a handler reads the new content.
 * Nothing is fetched: articles come from fillWithSample().
 */
#include "tests/ui/support/recording_feeds.h"

#include "model/formatting.h"

#include <QCoreApplication>

RecordingFeeds::RecordingFeeds(QObject* parent)
    : FeedPort(parent)
{
}

namespace {

// A title's position becomes its article's key, so moving one changes which articles
// fillWithSample() marks as added or read.
const char* const kTitles[] = {
    "Night.Harbour.S02E05.1080p.WEB.h264-GRP", "Night.Harbour.S02E05.720p.HDTV.x264-GRP",
    "Night.Harbour.S02E04.PROPER.1080p.WEB.h264-GRP", "Night.Harbour.S02E04.1080p.WEB.h264-GRP",
    "Night.Harbour.S02E03.1080p.WEB.h264-GRP", "Night.Harbour.S02E01E02.1080p.WEB.h264-GRP",
};

} // namespace

void RecordingFeeds::fillWithSample()
{
    m_feeds = {FeedSubscription {QStringLiteral("harbour"), QStringLiteral("Night Harbour"), QStringLiteral("https://127.0.0.1/rss/night-harbour")},
               FeedSubscription {QStringLiteral("indexer"), QStringLiteral("Indexer"), QStringLiteral("https://127.0.0.1/api?t=tvsearch"), 60}};
    FeedState harbour;
    QList<FeedArticle> articles;
    const QDateTime newest(QDate(2027, 1, 3), QTime(21, 4));
    int i = 0;
    for (const char* title : kTitles) {
        FeedArticle article;
        article.key = QString::number(i);
        article.title = QLatin1String(title);
        // Each article is three and a half days older than the one before: for i = 1, 7 * 86,400 /
        // 2 = 302,400 seconds.
        article.published = newest.addSecs(-i * 7 * 86'400 / 2);
        // Six titles use the letters a to f, so the forty characters remain hexadecimal digits; a
        // seventh would bring in g.
        article.magnet = QStringLiteral("magnet:?xt=urn:btih:") + QString(40, QLatin1Char('a' + i));
        article.size = 1'546'234'880 - i * 97'000'000;
        article.seeders = 312 / (i + 1);
        articles << article;
        ++i;
    }
    harbour.merge(articles);
    harbour.added = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")};
    harbour.read = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    // Taken from the clock, unlike the fixed publishing times, so that statusText() says 12
    // minutes whenever the sample is filled.
    harbour.updated = QDateTime::currentDateTimeUtc().addSecs(-12 * 60);
    m_states.insert(QStringLiteral("harbour"), harbour);
    FeedState indexer;
    // Translated once, here, so the language has to be in place before the sample is filled.
    indexer.failure = QCoreApplication::translate("FeedFetch", "it is larger than %1.").arg(byteText(8'000'000));
    m_states.insert(QStringLiteral("indexer"), indexer);
    FeedRule rule;
    rule.id = QStringLiteral("rule");
    rule.name = QStringLiteral("Night Harbour");
    rule.mustContain = QStringLiteral("night harbour 1080p");
    rule.smartFilter = true;
    m_rules = {rule};
    emit feedsChanged();
    emit rulesChanged();
}

QStringList RecordingFeeds::sampleTexts() const
{
    QStringList texts;
    for (const char* title : kTitles)
        texts << QLatin1String(title);
    // Feed names come from the current subscriptions, so call this after fillWithSample(); before
    // it, only the titles are returned.
    for (const FeedSubscription& feed : m_feeds)
        texts << feed.name;
    return texts;
}

const FeedState& RecordingFeeds::state(const QString& feedId) const
{
    // Static, so that the reference returned for an unknown id outlives the call. A reference to a
    // stored state holds only until m_states changes.
    static const FeedState none;
    const auto it = m_states.constFind(feedId);
    return it == m_states.cend() ? none : *it;
}

QString RecordingFeeds::statusText(const QString& feedId, const QDateTime& now) const
{
    const FeedState& current = state(feedId);
    // A failure wins over the time of the last update.
    if (!current.failure.isEmpty())
        return QCoreApplication::translate("FeedManager", "The feed could not be read: %1").arg(current.failure);
    if (!current.updated.isValid())
        return QCoreApplication::translate("FeedManager", "Not updated yet");
    // Whole minutes, rounded down: 750 seconds give 12.
    return QCoreApplication::translate("FeedManager", "Updated %n minute(s) ago", nullptr, int(current.updated.secsTo(now) / 60));
}

QList<FeedItem> RecordingFeeds::items() const
{
    QList<FeedItem> all;
    for (const FeedSubscription& feed : m_feeds)
        for (const FeedArticle& article : state(feed.id).articles)
            all << FeedItem {feed.id, article};
    return all;
}

bool RecordingFeeds::wasAdded(const QString& feedId, const QString& key) const
{
    return state(feedId).added.contains(key);
}

// The URL doubles as the id and is what the caller gets back. No state is created, so the new feed
// has no articles and reads as not updated yet.
QString RecordingFeeds::addFeed(const QString& url, const QString& name, int intervalMinutes, QString*)
{
    m_feeds << FeedSubscription {url, name, url, intervalMinutes};
    emit feedsChanged();
    return url;
}

// Replaces the whole subscription with the same id; its articles stay, being stored apart. An
// unknown id changes nothing, yet still signals and returns true.
bool RecordingFeeds::updateFeed(const FeedSubscription& feed, QString*)
{
    for (FeedSubscription& existing : m_feeds)
        if (existing.id == feed.id)
            existing = feed;
    emit feedsChanged();
    return true;
}

void RecordingFeeds::removeFeed(const QString& feedId)
{
    m_feeds.removeIf([&](const FeedSubscription& feed) { return feed.id == feedId; });
    emit feedsChanged();
}

// An empty id means a new rule: beside the one sample rule it becomes "rule-2". A known id
// replaces the old rule, and the saved one moves to the end of the list.
QString RecordingFeeds::saveRule(FeedRule rule)
{
    if (rule.id.isEmpty())
        rule.id = QStringLiteral("rule-%1").arg(m_rules.size() + 1);
    m_rules.removeIf([&](const FeedRule& existing) { return existing.id == rule.id; });
    m_rules << rule;
    emit rulesChanged();
    return rule.id;
}

void RecordingFeeds::removeRule(const QString& ruleId)
{
    m_rules.removeIf([&](const FeedRule& rule) { return rule.id == ruleId; });
    emit rulesChanged();
}

void RecordingFeeds::markRead(const QString& feedId, const QString& key)
{
    m_states[feedId].read.insert(key);
    emit articlesChanged(feedId);
}

void RecordingFeeds::markAllRead(const QString& feedId)
{
    // The first lookup creates a missing state, so those inside the loop find an existing entry
    // and do not move the article list being walked.
    for (const FeedArticle& article : m_states[feedId].articles)
        m_states[feedId].read.insert(article.key);
    emit articlesChanged(feedId);
}
