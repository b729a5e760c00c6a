/*
 * Runs feed documents through FeedParser::parse and checks the articles, the error text and the
 * counts of refused addresses and left-out articles. Sample files cover the RSS and Atom layouts,
 * while documents built in the tests cover malformed, hostile and oversized input. A document that
 * fails as a whole gives an error and no articles; an unusable address inside a readable feed
 * costs only its own article and is counted. The last test checks the address filter by itself.
 */
#include "model/feeds/feed_parser.h"

#include <QFile>
#include "tests/model/model_printers.h"

#include <gtest/gtest.h>

namespace {

// KELVOR_FEED_SAMPLES must be a string literal, since it is joined to the "/" at compile time.
// EXPECT is used because a fatal ASSERT cannot return from a function that has a value to give
// back. If the file does not open, the caller gets empty bytes, which the parser reports as an
// empty feed.
QByteArray sample(const char* name)
{
    QFile file(QStringLiteral(KELVOR_FEED_SAMPLES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(FeedParser, ReadsTorznabAttributesFromAnRssFeed)
{
    const ParsedFeed feed = FeedParser::parse(sample("torznab.xml"));
    ASSERT_TRUE(feed.ok()) << feed.error.toStdString();
    EXPECT_EQ(feed.title, QStringLiteral("Indexer"));
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(feed.articles.size(), 2);
    const FeedArticle& first = feed.articles[0];
    EXPECT_EQ(first.title, QStringLiteral("Night.Harbour.S02E05.1080p.WEB.h264-GROUP"));
    EXPECT_EQ(first.key, QStringLiteral("http://127.0.0.1/details/5501"));
    EXPECT_EQ(first.torrentUrl, QStringLiteral("http://127.0.0.1/dl/5501?key=abc&file=Night.Harbour"));
    EXPECT_TRUE(first.magnet.startsWith(QStringLiteral("magnet:?xt=urn:btih:0123")));
    // This article has both a magnet and a torrent address, and source() prefers the magnet.
    EXPECT_EQ(first.source(), first.magnet);
    EXPECT_EQ(first.infoHash, QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
    EXPECT_EQ(first.size, 1546234880);
    EXPECT_EQ(first.seeders, 312);
    // QDateTime compares instants, so a date written with another offset would match if it named
    // the same moment.
    EXPECT_EQ(first.published, QDateTime(QDate(2027, 1, 2), QTime(21, 4), Qt::UTC));
    const FeedArticle& second = feed.articles[1];
    EXPECT_EQ(second.title, QStringLiteral("Night Harbour 2x06 720p HDTV x264 & more"));
    EXPECT_EQ(second.source(), QStringLiteral("https://127.0.0.1/dl/5502.torrent"));
    EXPECT_EQ(second.size, 734003200);
    EXPECT_EQ(second.published, QDateTime(QDate(2027, 1, 3), QTime(8, 0), Qt::UTC));
}

TEST(FeedParser, ReadsAtomEntriesWithMagnetAndEnclosureLinks)
{
    const ParsedFeed feed = FeedParser::parse(sample("atom.xml"));
    ASSERT_TRUE(feed.ok()) << feed.error.toStdString();
    EXPECT_EQ(feed.title, QStringLiteral("Show releases"));
    ASSERT_EQ(feed.articles.size(), 2);
    EXPECT_EQ(feed.articles[0].title, QStringLiteral("Daily Talk 2026.12.31 720p WEB"));
    EXPECT_EQ(feed.articles[0].key, QStringLiteral("tag:127.0.0.1,2026:daily-1231"));
    EXPECT_TRUE(feed.articles[0].magnet.startsWith(QStringLiteral("magnet:?xt=urn:btih:AAAA")));
    // The magnet above begins its hash in capitals, while infoHash is expected in lower case.
    EXPECT_EQ(feed.articles[0].infoHash, QStringLiteral("aaaabbbbccccddddeeeeffff0000111122223333"));
    EXPECT_EQ(feed.articles[0].pageUrl, QStringLiteral("http://127.0.0.1/page/1231"));
    EXPECT_EQ(feed.articles[0].published, QDateTime(QDate(2026, 12, 31), QTime(22, 30), Qt::UTC));
    EXPECT_EQ(feed.articles[1].torrentUrl, QStringLiteral("http://127.0.0.1/t/0102.torrent"));
    EXPECT_EQ(feed.articles[1].size, 1200);
    EXPECT_EQ(feed.articles[1].key, QStringLiteral("tag:127.0.0.1,2027:daily-0102"));
}

TEST(FeedParser, ReadsNyaaAttributes)
{
    const ParsedFeed feed = FeedParser::parse(sample("nyaa.xml"));
    ASSERT_TRUE(feed.ok()) << feed.error.toStdString();
    ASSERT_EQ(feed.articles.size(), 1);
    EXPECT_EQ(feed.articles[0].torrentUrl, QStringLiteral("https://127.0.0.1/download/1880001.torrent"));
    EXPECT_EQ(feed.articles[0].infoHash, QStringLiteral("fedcba9876543210fedcba9876543210fedcba98"));
    EXPECT_EQ(feed.articles[0].seeders, 42);
    // 1.4 GiB is 1,503,238,553.6 bytes, and the cast drops the fraction; a parser that rounded up
    // would be one byte off.
    EXPECT_EQ(feed.articles[0].size, qint64(1.4 * 1024 * 1024 * 1024));
}

// The items go in unescaped, so callers must pass finished XML. The channel title is always "T".
QByteArray rssOf(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>T</title>" + items + "</channel></rss>";
}

struct HostileCase {
    const char* name;
    QByteArray document;
    const char* error; // the start of the error, or empty when the document is read
    int articles;
    int refused;
};

TEST(FeedParser, RefusesOrBoundsHostileDocuments)
{
    // Each entity repeats the one before it ten times: a is 10 characters, b is 100, and h would
    // be 100,000,000. The item's link is a usable magnet, so the entity declarations are the
    // reason for refusing the document.
    const QByteArray bomb =
        "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
        "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">]>"
        "<rss><channel><item><title>&h;</title><link>magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567</link></item></channel></rss>";
    // If the entity were resolved, the title would hold the contents of a local file.
    const QByteArray external =
        "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<rss><channel><item><title>&x;</title></item></channel></rss>";
    // The elements are never closed, so the depth limit has to act before the parser reaches the
    // end, or the error would be the one for a document cut short.
    QByteArray deep = "<rss><channel>";
    for (int i = 0; i < 100; ++i)
        deep += "<x>";
    // The first three items offer a file address, a bare path and an ftp address, and all are
    // refused. Only d is kept, hence 1 article and 3 refused.
    const QByteArray local = rssOf(
        "<item><title>a</title><enclosure url=\"file:///etc/passwd\" type=\"application/x-bittorrent\"/></item>"
        "<item><title>b</title><link>/home/user/secret.torrent</link></item>"
        "<item><title>c</title><enclosure url=\"ftp://127.0.0.1/c.torrent\"/></item>"
        "<item><title>d</title><enclosure url=\"http://127.0.0.1/d.torrent\"/></item>");
    // The cut-short row keeps 60 bytes, which ends inside the channel's closing title tag, before
    // any item begins.
    const HostileCase cases[] = {
        {"entity bomb", bomb, "The feed declares entities of its own", 0, 0},
        {"external entity", external, "The feed declares entities of its own", 0, 0},
        {"deep nesting", deep, "The feed nests its elements too deeply", 0, 0},
        {"not a feed", "<html><body>Hello</body></html>", "This is not an RSS or Atom feed", 0, 0},
        {"not XML", "{\"items\": []}", "The feed is not well-formed XML", 0, 0},
        {"cut short", rssOf("<item><title>x</title>").left(60), "The feed ends in the middle", 0, 0},
        {"empty", "", "The feed is empty", 0, 0},
        {"local files and other schemes", local, "", 1, 3},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedFeed feed = FeedParser::parse(c.document);
        if (*c.error) {
            EXPECT_TRUE(feed.error.startsWith(QLatin1String(c.error))) << feed.error.toStdString();
        } else {
            EXPECT_TRUE(feed.ok()) << feed.error.toStdString();
        }
        EXPECT_EQ(feed.articles.size(), c.articles);
        EXPECT_EQ(feed.refusedAddresses, c.refused);
    }
}

TEST(FeedParser, KeepsTheFirstArticlesAndCutsLongTexts)
{
    QByteArray items;
    for (int i = 0; i < 30; ++i)
        items += "<item><title>Item " + QByteArray::number(i) + "</title><link>http://127.0.0.1/" + QByteArray::number(i)
                 + ".torrent</link></item>";
    // A complete magnet address followed by 2,097,152 more characters, so what remains after the
    // cut still starts as a valid one.
    const QByteArray magnet = "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567" + QByteArray(2 << 20, 'a');
    items += "<item><title>" + QByteArray(5000, 't') + "</title><link>" + magnet + "</link></item>";
    // The limit of 10 keeps items 0 to 9 of the 31, leaving out 21, the oversized one among them.
    const ParsedFeed bounded = FeedParser::parse(rssOf(items), 10);
    EXPECT_EQ(bounded.articles.size(), 10);
    EXPECT_EQ(bounded.leftOut, 21);
    EXPECT_EQ(bounded.articles.last().title, QStringLiteral("Item 9"));
    // The limit is now above 31, so the oversized item is reached and its title is cut from 5,000
    // characters to 2,000.
    const ParsedFeed all = FeedParser::parse(rssOf(items), 100);
    ASSERT_EQ(all.articles.size(), 31);
    EXPECT_EQ(all.articles.last().title.size(), 2000);
    EXPECT_EQ(all.articles.last().magnet.size(), FeedParser::kMaxTextLength);
}

TEST(FeedParser, FetchesOnlyHttpAndHttpsAddresses)
{
    EXPECT_TRUE(FeedParser::isFetchableUrl(QStringLiteral("http://127.0.0.1:8080/feed")));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(FeedParser::isFetchableUrl(QStringLiteral("HTTPS://example.org/rss?x=1")));
    for (const char* refused : {"file:///etc/passwd", "file://localhost/etc/passwd", "/etc/passwd", "ftp://host/x",
                                "javascript:alert(1)", "http://", "data:text/xml,<rss/>"})
        EXPECT_FALSE(FeedParser::isFetchableUrl(QLatin1String(refused))) << refused;
}

} // namespace
