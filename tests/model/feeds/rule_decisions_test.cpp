/*
 * Runs compiled rules over feed items and checks which downloads come out, then checks a feed's
 * stored state and the settings file. decide() gets the rules, the items with the newest first, a
 * history and the current time, and records in the history what it took. Calls that share a
 * history therefore act like successive looks at one feed, and their order within a test matters.
 */
#include "model/feeds/feed_settings.h"
#include "model/feeds/rule_decisions.h"

#include <QJsonDocument>
#include "tests/model/model_printers.h"

#include <gtest/gtest.h>

namespace {

// A fixed moment in UTC, passed in as the current time, keeps the waiting times independent of the
// machine's clock and zone.
const QDateTime kStart(QDate(2027, 1, 4), QTime(12, 0), Qt::UTC);

// The title doubles as the article's key. Two items with the same title are thus the same article,
// and a new spelling of a title is a new article, which the tests on history rely on.
FeedItem itemOf(const QString& title, int minutesAfterStart = 0, const QString& feed = QStringLiteral("f"))
{
    FeedArticle article;
    article.key = title;
    article.title = title;
    article.torrentUrl = QStringLiteral("http://127.0.0.1/") + QString(title).replace(QLatin1Char(' '), QLatin1Char('.')) + QStringLiteral(".torrent");
    article.published = kStart.addSecs(minutesAfterStart * 60);
    return {feed, article};
}

// Newest first, as feeds list them.
QList<FeedItem> feedOf(const QStringList& titlesOldestFirst)
{
    QList<FeedItem> items;
    // The index is also the publishing minute: of "a" and "b", "a" gets minute 0 and "b" minute 1,
    // and prepending puts "b" in front.
    for (int i = 0; i < titlesOldestFirst.size(); ++i)
        items.prepend(itemOf(titlesOldestFirst[i], i));
    return items;
}

// Keeps the order of the downloads, so comparisons with this list check the order too.
QStringList titlesOf(const QList<RuleDownload>& downloads)
{
    QStringList titles;
    for (const RuleDownload& download : downloads)
        titles << download.article.title;
    return titles;
}

// Apart from the words, the smart filter is the one thing switched on, so a matching title that is
// refused was refused because of its episodes.
CompiledRule smartRule(const char* must = "night harbour")
{
    FeedRule rule;
    rule.id = QStringLiteral("smart");
    rule.mustContain = QLatin1String(must);
    rule.smartFilter = true;
    return CompiledRule(rule);
}

TEST(RuleDecisions, PlainRuleTakesEachMatchingArticleOnceEver)
{
    FeedRule plain;
    plain.id = QStringLiteral("plain");
    plain.mustContain = QStringLiteral("harbour");
    const QList<CompiledRule> rules {CompiledRule(plain)};
    FeedHistory history;
    // Both Harbour titles are the same episode, and without the smart filter both are taken. They
    // come out oldest first although the items are listed newest first.
    QList<FeedItem> items = feedOf({"Night.Harbour.S01E01.720p", "Other.Show.S01E01", "Night.Harbour.S01E01.1080p"});
    EXPECT_EQ(titlesOf(RuleDecisions::decide(rules, items, history, kStart)),
              QStringList({"Night.Harbour.S01E01.720p", "Night.Harbour.S01E01.1080p"}));
    // Same items, same history: the first call recorded both articles, so nothing is left to take.
    EXPECT_TRUE(RuleDecisions::decide(rules, items, history, kStart).isEmpty());
    // After a restart, from the history's file.
    FeedHistory reread = FeedHistory::fromJson(QJsonDocument::fromJson(QJsonDocument(history.toJson()).toJson()).object());
    EXPECT_EQ(reread, history);
    // The two older articles are still in the list, so the single result shows that the reread
    // history knows them.
    items.prepend(itemOf(QStringLiteral("Night.Harbour.S01E02.720p"), 10));
    EXPECT_EQ(titlesOf(RuleDecisions::decide(rules, items, reread, kStart)), QStringList({"Night.Harbour.S01E02.720p"}));
    // A disabled rule takes nothing.
    plain.enabled = false;
    // The title is new and contains the word, so the switched-off rule is the one thing that holds
    // it back. The rule is compiled again below to carry the changed flag.
    items.prepend(itemOf(QStringLiteral("Night.Harbour.S01E03.720p"), 20));
    EXPECT_TRUE(RuleDecisions::decide({CompiledRule(plain)}, items, reread, kStart).isEmpty());
}

struct SmartCase {
    const char* name;
    QStringList titlesOldestFirst;
    QStringList taken;
};

TEST(RuleDecisions, SmartFilterTakesEachEpisodeOnceWhateverItsSpelling)
{
    // An episode counts once, plus one proper and one repack after it. A release with several
    // episodes is taken when at least one is new: after S01E01E02, the range S01E01-03 still
    // brings episode 3, and then S01E03 alone brings nothing. A proper that comes first takes the
    // regular one's place, so the regular release after it is refused.
    const SmartCase cases[] = {
        {"three releases of one episode",
         {"Night.Harbour.S01E02.720p.HDTV", "Night.Harbour.S01E02.1080p.WEB", "Night Harbour 1x02 480p"},
         {"Night.Harbour.S01E02.720p.HDTV"}},
        {"spellings",
         {"Night.Harbour.S01E02.720p", "night harbour s1e2 x264", "Night Harbour 01x02", "Night_Harbour_1x02"},
         {"Night.Harbour.S01E02.720p"}},
        {"one proper and one repack after the regular",
         {"Night.Harbour.S01E02.720p", "Night.Harbour.S01E02.PROPER.720p", "Night.Harbour.S01E02.REPACK.720p",
          "Night.Harbour.S01E02.PROPER.1080p", "Night.Harbour.S01E02.REPACK.1080p"},
         {"Night.Harbour.S01E02.720p", "Night.Harbour.S01E02.PROPER.720p", "Night.Harbour.S01E02.REPACK.720p"}},
        {"a proper seen first counts as the regular",
         {"Night.Harbour.S01E02.PROPER.720p", "Night.Harbour.S01E02.720p", "Night.Harbour.S01E02.REPACK.720p"},
         {"Night.Harbour.S01E02.PROPER.720p", "Night.Harbour.S01E02.REPACK.720p"}},
        {"multi-episode releases count for each episode",
         {"Night.Harbour.S01E01E02.720p", "Night.Harbour.S01E02.720p", "Night.Harbour.S01E01-03.720p",
          "Night.Harbour.S01E03.720p", "Night.Harbour.S01E04.720p"},
         {"Night.Harbour.S01E01E02.720p", "Night.Harbour.S01E01-03.720p", "Night.Harbour.S01E04.720p"}},
        {"dated shows",
         {"Night.Harbour.2026.12.31.720p", "Night Harbour 2026-12-31 1080p", "Night.Harbour.2027.01.01.720p"},
         {"Night.Harbour.2026.12.31.720p", "Night.Harbour.2027.01.01.720p"}},
        {"names without an episode are taken like any match",
         {"Night.Harbour.Season.Pack", "Night.Harbour.Special"},
         {"Night.Harbour.Season.Pack", "Night.Harbour.Special"}},
    };
    for (const SmartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share show and episode numbers, so a common history would make later cases
        // refuse what earlier ones took.
        FeedHistory history;
        // The whole list goes through one call, so a title also has to be weighed against those
        // taken earlier in that call.
        EXPECT_EQ(titlesOf(RuleDecisions::decide({smartRule()}, feedOf(c.titlesOldestFirst), history, kStart)), c.taken);
    }
}

TEST(RuleDecisions, ASpellingChangeNeverTakesHistoryAgain)
{
    FeedHistory history;
    const QList<CompiledRule> rules {smartRule()};
    // The result is not needed: this call fills the history with episodes 1 and 2. The keys change
    // below, so only the episode itself can show that a title is already known.
    RuleDecisions::decide(rules, feedOf({"Night.Harbour.S01E01.720p", "Night.Harbour.S01E02.720p"}), history, kStart);
    // The feed starts writing 1x01 and gets a new key for every item: nothing old comes back.
    EXPECT_EQ(titlesOf(RuleDecisions::decide(
                  rules, feedOf({"Night Harbour 1x01 720p", "Night Harbour 1x02 720p", "Night Harbour 1x03 720p"}),
                  history, kStart)),
              QStringList({"Night Harbour 1x03 720p"}));
}

TEST(RuleDecisions, BestReleaseWaitsThenTakesTheHighestQuality)
{
    FeedRule best;
    best.id = QStringLiteral("best");
    best.mustContain = QStringLiteral("night harbour");
    best.bestRelease = true;
    best.bestReleaseWaitMinutes = 60;
    // The order is the ranking, best first. 480p is left out, and the release of that quality
    // below does not win.
    best.qualities = {QStringLiteral("2160p"), QStringLiteral("1080p"), QStringLiteral("720p")};
    const QList<CompiledRule> rules {CompiledRule(best)};
    FeedHistory history;
    std::optional<QDateTime> next;
    QList<FeedItem> items = feedOf({"Night.Harbour.S01E02.720p"});
    EXPECT_TRUE(RuleDecisions::decide(rules, items, history, kStart, &next).isEmpty());
    ASSERT_TRUE(next);
    // The wait starts at 12:00 with the first release, so the decision is due at 13:00, and next
    // tells the caller when to ask again.
    EXPECT_EQ(*next, kStart.addSecs(3600));
    items.prepend(itemOf(QStringLiteral("Night.Harbour.S01E02.1080p"), 20));
    items.prepend(itemOf(QStringLiteral("Night.Harbour.S01E02.480p"), 30));
    // At 12:30 the hour is still running, so the better release from 12:20 is not taken early.
    EXPECT_TRUE(RuleDecisions::decide(rules, items, history, kStart.addSecs(30 * 60)).isEmpty());
    // At 13:01 the hour since 12:00 is over. Had the 1080p release restarted it at 12:20, nothing
    // would be due before 13:20. Of the releases in the list, 1080p ranks highest.
    EXPECT_EQ(titlesOf(RuleDecisions::decide(rules, items, history, kStart.addSecs(61 * 60))),
              QStringList({"Night.Harbour.S01E02.1080p"}));
    items.prepend(itemOf(QStringLiteral("Night.Harbour.S01E02.2160p"), 70));
    // At 15:20 a better quality is in the list, but the episode has been taken, so 2160p does not
    // replace it.
    EXPECT_TRUE(RuleDecisions::decide(rules, items, history, kStart.addSecs(200 * 60)).isEmpty());
    // A repack still follows once.
    items.prepend(itemOf(QStringLiteral("Night.Harbour.S01E02.REPACK.1080p"), 80));
    // Same time as the call before: the repack is what makes the difference, even though the
    // episode is already in the history.
    EXPECT_EQ(titlesOf(RuleDecisions::decide(rules, items, history, kStart.addSecs(200 * 60))),
              QStringList({"Night.Harbour.S01E02.REPACK.1080p"}));
}

TEST(FeedState, MergesFreshArticlesAndStaysBounded)
{
    FeedState state;
    QList<FeedArticle> fresh;
    for (const FeedItem& item : feedOf({"a", "b", "c"}))
        fresh << item.article;
    // merge() returns how many articles were new, not how many are held.
    EXPECT_EQ(state.merge(fresh), 3);
    state.read.insert(QStringLiteral("b"));
    // Read marks are article keys, here the titles. Three articles less the marked "b" leave two.
    EXPECT_EQ(state.unreadCount(), 2);
    EXPECT_EQ(state.merge(fresh), 0);
    QList<FeedArticle> many;
    // Ten more than the state may hold, so that the merge has to drop some.
    for (int i = 0; i < FeedState::kMaxArticles + 10; ++i)
        many << itemOf(QStringLiteral("n%1").arg(i)).article;
    // The count covers all new articles, including those the limit then cuts off.
    EXPECT_EQ(state.merge(many), FeedState::kMaxArticles + 10);
    EXPECT_EQ(state.articles.size(), FeedState::kMaxArticles);
    // The mark of "b" goes as well. Marks that outlived their articles would pile up in a state
    // that is meant to stay bounded.
    EXPECT_FALSE(state.read.contains(QStringLiteral("b")));
    const FeedState reread = FeedState::fromJson(state.toJson());
    EXPECT_EQ(reread.articles, state.articles);
}

TEST(FeedSettings, KeepsUnknownKeysAndRefusesDamagedFiles)
{
    // Holds an unknown key at the top, another inside the feed, and an interval of 1 minute, below
    // the minimum.
    const QByteArray bytes = R"({"version":1,"future":{"x":1},"feeds":[{"id":"f","name":"Shows","url":"http://127.0.0.1/rss","intervalMinutes":1,"later":true}],"rules":[{"id":"r","mustContain":"night"}]})";
    const auto settings = FeedSettings::fromBytes(bytes);
    ASSERT_TRUE(settings);
    ASSERT_EQ(settings->feeds.size(), 1);
    // An interval that is too short is raised to the minimum and does not make the file
    // unreadable.
    EXPECT_EQ(settings->feeds[0].intervalMinutes, FeedSubscription::kMinimumIntervalMinutes);
    EXPECT_EQ(settings->rules[0].mustContain, QStringLiteral("night"));
    // Goes through writing and reading again: a key dropped on the way would be lost the first
    // time the settings are saved.
    EXPECT_TRUE(FeedSettings::fromBytes(settings->toBytes())->unknown.contains(QStringLiteral("future")));
    QString error;
    // The array is cut off, and a damaged file must give no settings at all, not an empty set that
    // looks valid.
    EXPECT_FALSE(FeedSettings::fromBytes("{\"feeds\": [", &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("The feeds file cannot be read:"))) << error.toStdString();
}

} // namespace
