// A feed of 10,000 items (torznab-style RSS, as an indexer answers a broad search) parsed and run
// through 50 download rules, the way the feed manager does it: on a pool thread, the result handed
// back to the main thread's event loop. Times submit-to-result on the main thread (median of 9) and
// prints the main thread's longest stall meanwhile, measured by a 1 ms timer. The fetch itself is
// not in it. The reference beside it is a bare QXmlStreamReader pass over the same document: what
// any reader of it pays.

#include "model/feeds/feed_parser.h"
#include "model/feeds/rule_decisions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Each field is derived from the item's index, so repeated runs of the program parse the same
// bytes and their times can be compared.
QByteArray indexerFeed(int items)
{
    static const char* qualities[] = {"720p.HDTV.x264", "1080p.WEB.h264", "2160p.WEB-DL.DDP5.1", "480p.WEB"};
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\" "
                     "xmlns:torznab=\"http://torznab.com/schemas/2015/feed\"><channel><title>Indexer</title>";
    for (int i = 0; i < items; ++i) {
        const QByteArray n = QByteArray::number(i);
        // Item 36, for example, becomes Show.36.S02E14.720p.HDTV.x264-GRP36: season 1 + 36 % 7,
        // episode 1 + 36 % 23, quality 36 % 4. The 200 show numbers repeat, while the GRP suffix
        // keeps the titles distinct.
        const QByteArray title = "Show." + QByteArray::number(i % 200) + ".S" + QByteArray::number(1 + i % 7).rightJustified(2, '0')
                                 + "E" + QByteArray::number(1 + i % 23).rightJustified(2, '0') + "." + qualities[i % 4] + "-GRP" + n;
        // Starting at 0x10000000 keeps the number at eight hex digits, so five repeats give the 40
        // digits of a v1 info hash; item 255 gives 100000ff five times over.
        const QByteArray hash = QByteArray::number(0x10000000 + i, 16).repeated(5);
        // The title goes in unescaped, which works because its parts hold no XML special
        // characters. The ampersands in the enclosure and magnet addresses have to be written as
        // entities, or the document would stop being well-formed.
        xml += "<item><title>" + title + "</title><guid>http://127.0.0.1/details/" + n + "</guid>"
               "<pubDate>Mon, 04 Jan 2027 " + QByteArray::number(i % 24).rightJustified(2, '0') + ":"
               + QByteArray::number(i % 60).rightJustified(2, '0') + ":00 +0000</pubDate>"
               "<size>1546234880</size><link>http://127.0.0.1/dl/" + n + "?key=abc</link>"
               "<enclosure url=\"http://127.0.0.1/dl/" + n + "?key=abc&amp;file=" + title + "\" length=\"1546234880\" type=\"application/x-bittorrent\"/>"
               "<torznab:attr name=\"seeders\" value=\"" + QByteArray::number(i % 500) + "\"/>"
               "<torznab:attr name=\"peers\" value=\"12\"/>"
               "<torznab:attr name=\"infohash\" value=\"" + hash + "\"/>"
               "<torznab:attr name=\"magneturl\" value=\"magnet:?xt=urn:btih:" + hash + "&amp;dn=" + title + "\"/></item>";
    }
    return xml + "</channel></rss>";
}

QList<FeedRule> fiftyRules()
{
    QList<FeedRule> rules;
    for (int i = 0; i < 50; ++i) {
        FeedRule rule;
        rule.id = QStringLiteral("rule-%1").arg(i);
        // Five kinds of rule take turns, ten of each: wildcard words, alternatives with an
        // exclusion, a regular expression, an episode filter with the smart filter, and a choice
        // among ranked qualities.
        switch (i % 5) {
        case 0: rule.mustContain = QStringLiteral("show.%1.s0* 1080p").arg(i); break;
        // The chained arg calls fill %1 first and then %2, so rule 1 looks for
        // "Show.1.|Show.101.".
        case 1: rule.mustContain = QStringLiteral("Show.%1.|Show.%2.").arg(i).arg(i + 100); rule.mustNotContain = QStringLiteral("480p"); break;
        case 2: rule.useRegex = true; rule.mustContain = QStringLiteral("^show\\.%1\\.s0[1-3]e\\d+").arg(i); break;
        case 3: rule.mustContain = QStringLiteral("show.%1.").arg(i); rule.episodeFilter = QStringLiteral("1x01-5;3x10-;"); rule.smartFilter = true; break;
        case 4: rule.mustContain = QStringLiteral("show.%1.").arg(i); rule.bestRelease = true;
                rule.qualities = {QStringLiteral("2160p"), QStringLiteral("1080p"), QStringLiteral("720p")}; break;
        }
        rules << rule;
    }
    return rules;
}

// Two counts are all that crosses back to the main thread. The parsed articles and the downloads
// die inside parseAndDecide, so freeing them is paid on the pool thread and within the measured
// time.
struct Outcome {
    int articles = 0;
    int downloads = 0;
};

Outcome parseAndDecide(const QByteArray& document, const QList<FeedRule>& rules)
{
    // The limit of 10,000 matches the number of items main generates and the number it checks for
    // afterwards; change the three together.
    const ParsedFeed feed = FeedParser::parse(document, 10'000);
    QList<FeedItem> items;
    items.reserve(feed.articles.size());
    for (const FeedArticle& article : feed.articles)
        items << FeedItem {QStringLiteral("feed"), article};
    // The rules are compiled anew in each call, so the timed figure includes compiling all 50.
    QList<CompiledRule> compiled;
    for (const FeedRule& rule : rules)
        compiled << CompiledRule(rule);
    // A fresh history for each call keeps one run's downloads from influencing the next, so the
    // nine runs do the same work.
    FeedHistory history;
    const auto downloads = RuleDecisions::decide(compiled, items, history, QDateTime::currentDateTimeUtc());
    return {int(feed.articles.size()), int(downloads.size())};
}

// Takes its values by copy, because sorting reorders them. The list must not be empty; nine values
// give index 4, the true middle.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray document = indexerFeed(10'000);
    const QList<FeedRule> rules = fiftyRules();

    std::vector<double> bare;
    for (int run = 0; run < 9; ++run) {
        QElapsedTimer timer;
        timer.start();
        QXmlStreamReader reader(document);
        int elements = 0;
        // The loop also ends on malformed XML, since atEnd turns true after an error. Counting the
        // start elements gives the pass a result to check: none at all fails the benchmark.
        while (!reader.atEnd())
            elements += reader.readNext() == QXmlStreamReader::StartElement ? 1 : 0;
        bare.push_back(timer.nsecsElapsed() / 1e6);
        if (elements == 0)
            return 1;
    }

    // This pass runs on the main thread without rules, so its distance from the full figure shows
    // what the rules and the hand-over add.
    std::vector<double> parseOnly;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ParsedFeed feed = FeedParser::parse(document, 10'000);
        parseOnly.push_back(timer.nsecsElapsed() / 1e6);
        if (feed.articles.isEmpty())
            return 1;
    }

    std::vector<double> times;
    // Kept across all nine runs as a maximum, not a median, so a single long block is enough to
    // raise the printed figure.
    qint64 longestStall = 0;
    Outcome outcome;
    for (int run = 0; run < 9; ++run) {
        QEventLoop loop;
        QElapsedTimer sinceTick;
        QTimer ticker;
        // Qt's default coarse timer may drift by some per cent to save wake-ups; the precise type
        // aims at millisecond accuracy.
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(1);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // The gap includes the timer's own interval, so an undisturbed tick already reads
            // about 1 ms.
            longestStall = std::max(longestStall, sinceTick.nsecsElapsed());
            sinceTick.restart();
        });
        QElapsedTimer timer;
        timer.start();
        // Started before the ticker, because the first tick already reads it.
        sinceTick.start();
        ticker.start();
        // With the loop as context, the continuation runs on the main thread, so it writes times
        // and outcome without a lock. The references captured by both lambdas stay valid because
        // exec below returns after the continuation calls quit.
        QtConcurrent::run([&] { return parseAndDecide(document, rules); }).then(&loop, [&](const Outcome& result) {
            times.push_back(timer.nsecsElapsed() / 1e6);
            outcome = result;
            loop.quit();
        });
        loop.exec();
    }
    // A run that lost articles or matched nothing would be timing the wrong work, so it ends
    // before a figure is printed.
    if (outcome.articles != 10'000 || outcome.downloads == 0)
        return 1;
    std::printf("feed parse: %d items (%.1f MB), %lld rules, %d taken; bare QXmlStreamReader pass median %.1f ms, "
                "parse alone %.1f ms, parse and rules median %.1f ms; main thread's longest stall %.1f ms (< 16)\n",
                outcome.articles, document.size() / 1e6, qint64(rules.size()), outcome.downloads, median(bare),
                median(parseOnly), median(times), longestStall / 1e6);
    // The bound is printed beside the figure and not tested here: the exit code is 0 on either
    // side of it.
    std::printf("BAR feed_parse_10k_items_ms %.1f < 200\n", median(times));
    std::printf("BAR feed_parse_main_stall_ms %.1f < 16\n", longestStall / 1e6);
    return 0;
}
