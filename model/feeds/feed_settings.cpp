/*
 * Reads and writes the feed subscriptions and rules as one JSON document, and keeps the articles
 * each feed has listed together with their read and added marks. FeedSettings carries top-level
 * keys it does not know through a load and a save. FeedState::merge() folds a fresh fetch into the
 * stored articles, and its toJson() and fromJson() store the result. The article key ties all of
 * this together: the read and added sets hold keys, not articles.
 */
#include "model/feeds/feed_settings.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

QJsonObject FeedSubscription::toJson() const
{
    return QJsonObject {{QStringLiteral("id"), id},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("url"), url},
                        {QStringLiteral("intervalMinutes"), intervalMinutes},
                        {QStringLiteral("enabled"), enabled}};
}

// Missing keys take defaults, and a feed stored without "enabled" counts as switched on.
FeedSubscription FeedSubscription::fromJson(const QJsonObject& object)
{
    FeedSubscription feed;
    feed.id = object.value(QStringLiteral("id")).toString();
    feed.name = object.value(QStringLiteral("name")).toString();
    feed.url = object.value(QStringLiteral("url")).toString();
    // A stored interval below the minimum is raised to it, so an edited file cannot make a feed
    // refresh more often.
    feed.intervalMinutes = qMax(kMinimumIntervalMinutes,
                                object.value(QStringLiteral("intervalMinutes")).toInt(kDefaultIntervalMinutes));
    feed.enabled = object.value(QStringLiteral("enabled")).toBool(true);
    return feed;
}

QByteArray FeedSettings::toBytes() const
{
    // Starts from the keys fromBytes() did not recognise, so they survive a save. The inserts
    // below come afterwards and win over a key of the same name. Unknown keys inside a single feed
    // or rule are not kept.
    QJsonObject object = unknown;
    QJsonArray feedArray, ruleArray;
    for (const FeedSubscription& feed : feeds)
        feedArray << feed.toJson();
    for (const FeedRule& rule : rules)
        ruleArray << rule.toJson();
    object.insert(QStringLiteral("version"), 1);
    object.insert(QStringLiteral("feeds"), feedArray);
    object.insert(QStringLiteral("rules"), ruleArray);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// Returns nullopt when the bytes are not a JSON object; `error` may be null. Entries of the two
// lists that are not objects are skipped without an error.
std::optional<FeedSettings> FeedSettings::fromBytes(const QByteArray& bytes, QString* error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject()) {
        if (error)
            *error = QCoreApplication::translate("FeedSettings", "The feeds file cannot be read: %1.")
                         .arg(parseError.error == QJsonParseError::NoError ? QStringLiteral("not an object")
                                                                            : parseError.errorString());
        return std::nullopt;
    }
    FeedSettings settings;
    settings.unknown = document.object();
    // take() removes the key while reading it, so `unknown` ends up with just the keys this code
    // does not handle. A missing list reads as an empty one.
    for (const QJsonValue& value : settings.unknown.take(QStringLiteral("feeds")).toArray())
        if (value.isObject())
            settings.feeds << FeedSubscription::fromJson(value.toObject());
    for (const QJsonValue& value : settings.unknown.take(QStringLiteral("rules")).toArray())
        if (value.isObject())
            settings.rules << FeedRule::fromJson(value.toObject());
    settings.unknown.remove(QStringLiteral("version"));
    return settings;
}

// Updates known articles in place, puts new ones in front in the order of the fetch, and returns
// how many were new. With b, a stored and c, b fetched, the list becomes c, b, a, with b's details
// refreshed, and the result is 1.
int FeedState::merge(const QList<FeedArticle>& fresh)
{
    // Holds positions in `articles`, which stay valid because the loop below replaces elements but
    // does not add or remove any.
    QHash<QString, qsizetype> known;
    for (qsizetype i = 0; i < articles.size(); ++i)
        known.insert(articles[i].key, i);
    QList<FeedArticle> fresher;
    QSet<QString> seen;
    for (const FeedArticle& article : fresh) {
        // When a fetch lists the same key twice, the first one counts.
        if (seen.contains(article.key))
            continue;
        seen.insert(article.key);
        const auto at = known.constFind(article.key);
        // The read and added marks hang on the key, so they outlast the replacement.
        if (at != known.cend())
            articles[*at] = article;
        else
            fresher << article;
    }
    // Counted before the list is cut, so it covers every new article of the fetch.
    const int count = int(fresher.size());
    articles = fresher + articles;
    if (articles.size() > kMaxArticles) {
        // The oldest entries stand at the end. Their marks go with them, or the two sets would
        // grow with each fetch; this has to happen before resize(), while the keys can still be
        // read.
        for (qsizetype i = kMaxArticles; i < articles.size(); ++i) {
            read.remove(articles[i].key);
            added.remove(articles[i].key);
        }
        articles.resize(kMaxArticles);
    }
    return count;
}

// Goes through the articles instead of subtracting the size of the read set, so a mark without an
// article cannot distort the count.
int FeedState::unreadCount() const
{
    int count = 0;
    for (const FeedArticle& article : articles)
        count += read.contains(article.key) ? 0 : 1;
    return count;
}

// Values that are empty, invalid or -1 are left out, and fromJson() restores the same state from
// their absence.
QJsonObject FeedState::toJson() const
{
    QJsonArray list;
    for (const FeedArticle& article : articles) {
        QJsonObject item {{QStringLiteral("key"), article.key}, {QStringLiteral("title"), article.title}};
        if (article.published.isValid())
            item.insert(QStringLiteral("published"), article.published.toString(Qt::ISODate));
        // Adds the text under its key unless it is empty.
        auto put = [&item](const char* key, const QString& value) {
            if (!value.isEmpty())
                item.insert(QLatin1String(key), value);
        };
        put("torrentUrl", article.torrentUrl);
        put("magnet", article.magnet);
        put("infoHash", article.infoHash);
        put("pageUrl", article.pageUrl);
        // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far above the
        // size of a torrent.
        if (article.size >= 0)
            item.insert(QStringLiteral("size"), double(article.size));
        if (article.seeders >= 0)
            item.insert(QStringLiteral("seeders"), article.seeders);
        // The marks are stored with each article, so a key in either set without an article is not
        // saved.
        if (read.contains(article.key))
            item.insert(QStringLiteral("read"), true);
        if (added.contains(article.key))
            item.insert(QStringLiteral("added"), true);
        list << item;
    }
    QJsonObject object {{QStringLiteral("articles"), list}};
    if (!etag.isEmpty())
        object.insert(QStringLiteral("etag"), etag);
    if (!lastModified.isEmpty())
        object.insert(QStringLiteral("lastModified"), lastModified);
    if (updated.isValid())
        object.insert(QStringLiteral("updated"), updated.toString(Qt::ISODate));
    if (!failure.isEmpty())
        object.insert(QStringLiteral("failure"), failure);
    return object;
}

FeedState FeedState::fromJson(const QJsonObject& object)
{
    FeedState state;
    for (const QJsonValue& value : object.value(QStringLiteral("articles")).toArray()) {
        const QJsonObject item = value.toObject();
        FeedArticle article;
        article.key = item.value(QStringLiteral("key")).toString();
        // Without a key an article could be neither recognised by merge() nor marked. Array
        // entries that are not objects end here too, since they read as empty objects.
        if (article.key.isEmpty())
            continue;
        article.title = item.value(QStringLiteral("title")).toString();
        article.published = QDateTime::fromString(item.value(QStringLiteral("published")).toString(), Qt::ISODate);
        article.torrentUrl = item.value(QStringLiteral("torrentUrl")).toString();
        article.magnet = item.value(QStringLiteral("magnet")).toString();
        article.infoHash = item.value(QStringLiteral("infoHash")).toString();
        article.pageUrl = item.value(QStringLiteral("pageUrl")).toString();
        // A missing size reads as -1, the value for unknown, and so do the seeders below.
        article.size = qint64(item.value(QStringLiteral("size")).toDouble(-1));
        article.seeders = item.value(QStringLiteral("seeders")).toInt(-1);
        if (item.value(QStringLiteral("read")).toBool())
            state.read.insert(article.key);
        if (item.value(QStringLiteral("added")).toBool())
            state.added.insert(article.key);
        state.articles << article;
        // Holds the list to the limit merge() keeps, even if the file lists more; the first
        // entries are the newest.
        if (state.articles.size() >= kMaxArticles)
            break;
    }
    state.etag = object.value(QStringLiteral("etag")).toString();
    state.lastModified = object.value(QStringLiteral("lastModified")).toString();
    // A missing or unreadable time gives an invalid QDateTime, which toJson() leaves out again.
    state.updated = QDateTime::fromString(object.value(QStringLiteral("updated")).toString(), Qt::ISODate);
    state.failure = object.value(QStringLiteral("failure")).toString();
    return state;
}
