// The Feeds window's presenter over a port kept in memory: rows the window lists, the rule
// editor's drafts and its preview.
#include "model/views/feeds/feeds_presenter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Feeds and rules held in memory; what the presenter asks of it is all it does.
class MemoryFeeds : public FeedPort {
public:
    // Tests fill and read these members directly. Writing to them emits no signal, so fill them
    // before setFeeds() or emit the matching signal by hand.
    QList<FeedSubscription> subscriptions;
    QList<FeedRule> savedRules;
    QHash<QString, FeedState> states;
    // One "feedId/key" entry per download request, in call order.
    QStringList downloads;

    const QList<FeedSubscription>& feeds() const override { return subscriptions; }
    const QList<FeedRule>& rules() const override { return savedRules; }
    const FeedState& state(const QString& feedId) const override
    {
        // The method returns a reference, so the empty state for an unknown feed must outlive the
        // call. Looking the feed up first also avoids adding an entry to the map.
        static const FeedState none;
        return states.contains(feedId) ? states.find(feedId).value() : none;
    }
    QString statusText(const QString& feedId, const QDateTime&) const override { return QStringLiteral("status of ") + feedId; }
    QList<FeedItem> items() const override
    {
        QList<FeedItem> all;
        for (const FeedSubscription& feed : subscriptions)
            for (const FeedArticle& article : state(feed.id).articles)
                all << FeedItem {feed.id, article};
        return all;
    }
    bool wasAdded(const QString& feedId, const QString& key) const override { return state(feedId).added.contains(key); }
    // The name doubles as the feed's id, so a test knows the id in advance. A URL that does not
    // begin with "http" writes to error, which must then not be null, and returns an empty id; the
    // interval is ignored.
    QString addFeed(const QString& url, const QString& name, int, QString* error) override
    {
        if (!url.startsWith(QLatin1String("http"))) {
            *error = QStringLiteral("refused");
            return {};
        }
        subscriptions << FeedSubscription {name, name, url};
        emit feedsChanged();
        return name;
    }
    // Replaces the whole record with the same id. An unknown id changes nothing but still emits
    // the signal and reports success.
    bool updateFeed(const FeedSubscription& feed, QString*) override
    {
        for (FeedSubscription& existing : subscriptions)
            if (existing.id == feed.id)
                existing = feed;
        emit feedsChanged();
        return true;
    }
    void removeFeed(const QString&) override {}
    // An empty id is numbered from the list size, so the first rule becomes "rule-1". A rule that
    // already has an id is appended as well, not replaced, so the size of savedRules counts the
    // saves.
    QString saveRule(FeedRule rule) override
    {
        if (rule.id.isEmpty())
            rule.id = QStringLiteral("rule-%1").arg(savedRules.size() + 1);
        savedRules << rule;
        emit rulesChanged();
        return rule.id;
    }
    void removeRule(const QString&) override {}
    void refresh(const QString&) override {}
    void refreshAll() override {}
    // Indexing the map creates a state for a feed that has none. The signal follows the insertion,
    // so a listener that reads the state back sees the article as read.
    void markRead(const QString& feedId, const QString& key) override
    {
        states[feedId].read.insert(key);
        emit articlesChanged(feedId);
    }
    void markAllRead(const QString&) override {}
    void download(const QString& feedId, const QString& key) override { downloads << feedId + QLatin1Char('/') + key; }
};

// The title is also the key, so tests can name an article by its title; give articles of one feed
// different titles. The size of 1,500,000 bytes is what appears as "1.5 MB".
FeedArticle articleOf(const char* title)
{
    FeedArticle article;
    article.key = QLatin1String(title);
    article.title = QLatin1String(title);
    article.magnet = QStringLiteral("magnet:?xt=urn:btih:") + QString(40, QLatin1Char('a'));
    article.size = 1'500'000;
    return article;
}

// Follows one feed from the port into the two row models, then sends downloads, new feeds and feed
// settings back the other way.
TEST(FeedsPresenter, ListsFeedsAndArticlesAndDownloadsByHand)
{
    MemoryFeeds port;
    port.subscriptions << FeedSubscription {QStringLiteral("f"), QStringLiteral("Shows"), QStringLiteral("http://127.0.0.1/rss")};
    port.states[QStringLiteral("f")].merge({articleOf("Night.Harbour.S01E02"), articleOf("Other.Show.S01E01")});
    FeedsPresenter presenter;
    presenter.setFeeds(&port);
    // Nothing has been selected by hand: handing over the port is enough to select its feed, and
    // the article list depends on that selection.
    EXPECT_EQ(presenter.selectedFeedId(), QStringLiteral("f"));
    ASSERT_EQ(presenter.feedModel()->count(), 1);
    EXPECT_EQ(presenter.feedModel()->rowAt(0).value(QStringLiteral("unreadText")).toString(), QStringLiteral("2"));
    EXPECT_EQ(presenter.feedModel()->rowAt(0).value(QStringLiteral("status")).toString(), QStringLiteral("status of f"));
    ASSERT_EQ(presenter.articleModel()->count(), 2);
    EXPECT_EQ(presenter.articleModel()->rowAt(0).value(QStringLiteral("facts")).toString(), QStringLiteral("1.5 MB"));

    // The spies are created after the first fill, so they count just what the download causes.
    QSignalSpy reset(presenter.articleModel(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(presenter.articleModel(), &QAbstractItemModel::dataChanged);
    // One call does two things: it passes the request to the port and marks the article read,
    // which takes the unread count from 2 to 1.
    presenter.download(QStringLiteral("Night.Harbour.S01E02"));
    EXPECT_EQ(port.downloads, QStringList {QStringLiteral("f/Night.Harbour.S01E02")});
    // Read now: the row changes in place.
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(presenter.articleModel()->rowAt(0).value(QStringLiteral("read")).toBool());
    EXPECT_EQ(presenter.feedModel()->rowAt(0).value(QStringLiteral("unreadText")).toString(), QStringLiteral("1"));

    // A title is shown as the text it is: its control characters as visible symbols.
    port.states[QStringLiteral("f")].merge({articleOf("<img src=\"http://127.0.0.1/x\">\x1b[2J\nForged")});
    // The state was changed behind the presenter's back, so the signal must be sent by hand before
    // the rows are read again.
    emit port.articlesChanged(QStringLiteral("f"));
    // The article merged last is at row 0. Escape, U+001B, becomes U+241B and the line feed,
    // U+000A, becomes U+240A, while the markup characters stay as they are.
    EXPECT_EQ(presenter.articleModel()->rowAt(0).value(QStringLiteral("title")).toString(),
              QStringLiteral("<img src=\"http://127.0.0.1/x\">\u241b[2J\u240aForged"));

    // The result is the error text, so an empty string means success. The feed that was added then
    // becomes the selected one.
    EXPECT_EQ(presenter.addFeed(QStringLiteral("file:///etc/passwd"), {}, 30), QStringLiteral("refused"));
    EXPECT_TRUE(presenter.addFeed(QStringLiteral("http://127.0.0.1/atom"), QStringLiteral("Atom"), 30).isEmpty());
    EXPECT_EQ(presenter.selectedFeedId(), QStringLiteral("Atom"));
    // The port takes whole records through updateFeed(), so the second change must start from the
    // stored record, or it would undo the 45 minutes set by the first.
    presenter.setFeedInterval(QStringLiteral("f"), 45);
    presenter.setFeedEnabled(QStringLiteral("f"), false);
    EXPECT_EQ(port.subscriptions[0].intervalMinutes, 45);
    EXPECT_FALSE(port.subscriptions[0].enabled);
}

// Takes one draft through preview, saving and conversion back, then makes it invalid and checks
// that neither path accepts it.
TEST(FeedsPresenter, PreviewsAndSavesOnlyRulesThatCanBeApplied)
{
    MemoryFeeds port;
    port.subscriptions << FeedSubscription {QStringLiteral("f"), QStringLiteral("Shows"), QStringLiteral("http://127.0.0.1/rss")};
    port.states[QStringLiteral("f")].merge({articleOf("Night.Harbour.S01E02.720p"), articleOf("Night.Harbour.S01E03.1080p"),
                                            articleOf("Other.Show.S01E01")});
    FeedsPresenter presenter;
    presenter.setFeeds(&port);

    QVariantMap draft = presenter.newRuleDraft();
    // Lower-case words separated by a space have to match the dotted, capitalised title
    // "Night.Harbour".
    draft.insert(QStringLiteral("mustContain"), QStringLiteral("night harbour"));
    // An open range: season 1 from episode 3 on. S01E02 is dropped although its 720p is an
    // accepted quality, which leaves one article of three.
    draft.insert(QStringLiteral("episodeFilter"), QStringLiteral("1x03-"));
    // Stray spaces and the empty entry between two commas must disappear, leaving three qualities
    // in the order typed.
    draft.insert(QStringLiteral("qualities"), QStringLiteral(" 2160p, 1080p,,720p "));
    draft.insert(QStringLiteral("tags"), QStringLiteral("weekly, shows"));
    QVariantMap preview = presenter.preview(draft);
    EXPECT_EQ(preview.value(QStringLiteral("summary")).toString(), QStringLiteral("1 of 3 articles match"));
    EXPECT_EQ(preview.value(QStringLiteral("titles")).toStringList(), QStringList {QStringLiteral("Night.Harbour.S01E03.1080p")});
    EXPECT_TRUE(presenter.saveRule(draft).isEmpty());
    ASSERT_EQ(port.savedRules.size(), 1);
    EXPECT_EQ(port.savedRules[0].qualities, QStringList({QStringLiteral("2160p"), QStringLiteral("1080p"), QStringLiteral("720p")}));
    EXPECT_EQ(port.savedRules[0].tags, QStringList({QStringLiteral("weekly"), QStringLiteral("shows")}));
    EXPECT_EQ(port.savedRules[0].mustContain, QStringLiteral("night harbour"));
    // The saved rule carries the id the port gave it, so the draft has to keep the id as well as
    // the typed fields for the round trip to compare equal.
    EXPECT_EQ(FeedsPresenter::ruleFromDraft(FeedsPresenter::draftFromRule(port.savedRules[0])), port.savedRules[0]);

    draft.insert(QStringLiteral("useRegex"), true);
    // The unclosed parenthesis makes this an invalid regular expression, which matters because
    // useRegex is now on.
    draft.insert(QStringLiteral("mustContain"), QStringLiteral("night(harbour"));
    preview = presenter.preview(draft);
    EXPECT_TRUE(preview.value(QStringLiteral("error")).toString().startsWith(QStringLiteral("Must contain: the expression is not valid")));
    EXPECT_TRUE(preview.value(QStringLiteral("titles")).toStringList().isEmpty());
    EXPECT_FALSE(presenter.saveRule(draft).isEmpty());
    // The port appends on each save, so an unchanged size shows that the refused rule did not
    // reach it.
    EXPECT_EQ(port.savedRules.size(), 1);
}

} // namespace
