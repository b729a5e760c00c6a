// Feeds over a real store and engine: a loopback HTTP server serves feed documents and the
// torrents they name, loopback seeds serve the data, and the rules' adds go through the store.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/feed_manager.h"
#include "model/store/network_preferences.h"
#include "tests/store/feed_http_server.h"
#include "tests/store/store_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/seed_peer.h"
#include "tests/support/socks_proxy.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// The tests describe feeds as lists of Item, have rssOf turn them into RSS, publish that at a path
// of the loopback server and check what a FeedManager makes of it in a real store. Adding a feed
// starts its first fetch, so routes and rules are set up before addFeed. Fetches and adds finish
// later on the event loop, which is why checks follow a wait such as refreshed, waitIdle or
// eventually. startAll and stopAll bracket a run; calling the pair twice in one test stands for a
// restart on the same state directory. The console test alone starts no manager of its own and
// leaves the work to a separate process.
struct Item {
    QString title;
    QString link; // a magnet link or the torrent's address
    QString guid;
};

// Builds the feed with its newest item first: the minute of the date counts down from 59, so three
// items get 10:59, 10:58 and 10:57. That leaves room for 60 items in one document. The extra bytes
// go in unescaped after the last item, still inside the channel.
QByteArray rssOf(const QList<Item>& items, const QByteArray& extra = {})
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>Shows</title>";
    int minute = 0;
    for (const Item& item : items) {
        // A magnet link joins its parameters with &, which must become &amp; or the XML would be
        // malformed. The same escaped form goes into an attribute below, where quotes matter too.
        const QByteArray link = item.link.toHtmlEscaped().toUtf8();
        // The guid is written as it is, so callers keep to characters that need no escaping.
        xml += "<item><title>" + item.title.toHtmlEscaped().toUtf8() + "</title><guid>" + item.guid.toUtf8() + "</guid>";
        xml += "<pubDate>Mon, 04 Jan 2027 10:" + QByteArray::number(59 - minute++).rightJustified(2, '0') + ":00 +0000</pubDate>";
        // The two kinds of link travel in different elements, so the tests cover both places where
        // a feed can name a torrent. Whatever is not a magnet link, a local path included, becomes
        // an enclosure; its length is a fixed figure and not the file's size.
        if (item.link.startsWith(QLatin1String("magnet:")))
            xml += "<link>" + link + "</link>";
        else
            xml += "<enclosure url=\"" + link + "\" type=\"application/x-bittorrent\" length=\"1000\"/>";
        xml += "</item>";
    }
    return xml + extra + "</channel></rss>";
}

// The x.pe parameter names the seed as a peer, so a transfer added from this link can find its
// data without a tracker. Tests that need only the add, and no download, pass port 1. The name
// goes in unencoded and has to be fit for a link as it stands.
QString magnetOf(const MadeTorrent& torrent, int seedPort, const QString& name)
{
    return QStringLiteral("magnet:?xt=urn:btih:%1&dn=%2&x.pe=127.0.0.1:%3")
        .arg(QString::fromStdString(torrent.id), name)
        .arg(seedPort);
}

// A file that cannot be opened reads as empty bytes, just like an empty file, so a comparison of
// two files means something only when one of them is known to have content.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order of the members matters: they are destroyed from the last to the first, so the manager
// goes before the store and the network access manager it was given, even when a failed assertion
// ends a test before stopAll.
class FeedManagerTest : public StoreTest {
protected:
    // A store, started, with a feed manager following it.
    void startAll()
    {
        store = makeStore();
        ASSERT_TRUE(startStore(*store));
        feeds = std::make_unique<FeedManager>(*store, network);
        feeds->setTickForTesting(std::chrono::milliseconds(200));
        // The store was ready before the manager came: it is opened by hand, as the app's own
        // manager is opened by the store's start.
        feeds->open(stateDirectory());
    }

    // The order is fixed. Waiting for idle first lets running fetches and adds finish, the manager
    // then goes while its store still exists, and the store is destroyed only after its stop has
    // completed. The state directory stays, so a later startAll finds what this run saved.
    void stopAll()
    {
        ASSERT_TRUE(waitIdle());
        feeds.reset();
        ASSERT_TRUE(finish(store->stop()));
        store.reset();
    }

    // Both sides have to be idle at the same moment: the manager may have finished with a document
    // while the store is still busy with an add that came from it.
    testing::AssertionResult waitIdle()
    {
        return eventually([&] { return feeds->isIdle() && !store->isBusy(); }, [&] { return describe(*store); });
    }

    // Refreshes the feed and waits until it has been handled and its adds are done.
    testing::AssertionResult refreshed(const QString& feedId)
    {
        // The spy exists before the refresh is asked for, so a signal sent early is counted too.
        // The signal also comes after a refresh that failed, which the proxy test relies on.
        QSignalSpy spy(feeds.get(), &FeedManager::refreshed);
        feeds->refresh(feedId);
        // A wait that runs out is handed back as it is, with the feed's own status text as the
        // explanation.
        if (auto waited = eventually([&] { return spy.count() > 0; }, [&] { return feeds->statusText(feedId).toStdString(); });
            !waited)
            return waited;
        return waitIdle();
    }

    // A magnet from magnetOf brings its seed's address along; a transfer added from a torrent file
    // does not, so the test introduces the seed by hand. The engine is reached through the store's
    // worker, and the work takes copies of the id and the port so that it does not depend on this
    // function's arguments.
    void connectSeed(const MadeTorrent& torrent, int port)
    {
        const std::string id = torrent.id;
        const auto connected = finish(store->workerForTesting().perform<std::monostate>([id, port](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.connectPeerHost("127.0.0.1", port, id, &error) ? workDone()
                                                                          : WorkDone::failure(QString::fromStdString(error.description));
        }));
        // The result may be empty, so it is tested before ok() is read from it.
        ASSERT_TRUE(connected && connected->ok());
    }

    // The text serves as both the rule's name and the words a title must contain. Matching ignores
    // case and separators: "night harbour" finds "Night.Harbour.S01E02.720p.WEB". An empty text
    // matches every title, which the test of refused servers uses.
    FeedRule ruleFor(const char* must, const QString& folder = {})
    {
        FeedRule rule;
        rule.name = QLatin1String(must);
        rule.mustContain = QLatin1String(must);
        rule.folder = folder;
        return rule;
    }

    FeedHttpServer server;
    QNetworkAccessManager network;
    std::unique_ptr<TorrentStore> store;
    std::unique_ptr<FeedManager> feeds;
};

// Two of the three items match the rule, one given as a torrent address and one as a magnet link,
// so both ways of adding are exercised. The torrent that does not match is served as well: if the
// rule took it by mistake, the add would succeed and show up as a third transfer.
TEST_F(FeedManagerTest, ARuleAddsTheRightItemsOnceEverAndTheyDownloadWhole)
{
    const MadeTorrent first = makeTorrentFile("Night.Harbour.S01E01", {.fileSizes = {120'000}});
    const MadeTorrent second = makeTorrentFile("Night.Harbour.S01E02", {.fileSizes = {90'000}});
    const MadeTorrent other = makeTorrentFile("Other.Show.S01E01", {.fileSizes = {30'000}});
    const MadeTorrent third = makeTorrentFile("Night.Harbour.S01E03", {.fileSizes = {50'000}});
    // The seed also holds the third torrent from the start, though the feed names it only later.
    // The torrent that must not be added is left out.
    SeedPeer seed;
    for (const MadeTorrent* torrent : {&first, &second, &third})
        seed.seed(torrent->info, torrent->savePath);
    // The length is passed explicitly because torrent files hold binary data, and a QByteArray
    // made from a bare pointer would end at the first zero byte.
    server.setBody(QStringLiteral("/t/1.torrent"), QByteArray(first.bytes.data(), qsizetype(first.bytes.size())));
    server.setBody(QStringLiteral("/t/other.torrent"), QByteArray(other.bytes.data(), qsizetype(other.bytes.size())));
    QList<Item> items {
        {QStringLiteral("Night.Harbour.S01E02.720p.WEB"), magnetOf(second, seed.port(), QStringLiteral("Night.Harbour.S01E02")), QStringLiteral("2")},
        {QStringLiteral("Other.Show.S01E01.720p"), server.url(QStringLiteral("/t/other.torrent")), QStringLiteral("o")},
        {QStringLiteral("Night.Harbour.S01E01.720p.WEB"), server.url(QStringLiteral("/t/1.torrent")), QStringLiteral("1")},
    };
    server.setBody(QStringLiteral("/rss"), rssOf(items));
    const QString shows = QDir(QString::fromStdString(root())).filePath(QStringLiteral("Shows"));

    startAll();
    // Saved before the feed is added, so that the very first fetch is judged by the rule.
    feeds->saveRule(ruleFor("night harbour", shows));
    QString error;
    const QString feedId = feeds->addFeed(server.url(QStringLiteral("/rss")), QStringLiteral("Shows"), 30, &error);
    ASSERT_FALSE(feedId.isEmpty()) << error.toStdString();
    // Two transfers alone would not be enough to go on: a wrong third add could still be on its
    // way, and waiting for the manager to be idle rules that out.
    ASSERT_TRUE(eventually([&] { return store->torrents().size() == 2 && feeds->isIdle(); }, [&] { return describe(*store); }));
    ASSERT_TRUE(store->torrent(QString::fromStdString(first.id)));
    ASSERT_TRUE(store->torrent(QString::fromStdString(second.id)));
    EXPECT_TRUE(feeds->wasAdded(feedId, QStringLiteral("1")));
    EXPECT_FALSE(feeds->wasAdded(feedId, QStringLiteral("o")));
    // Only the first torrent came from a file and needs this; the second has the seed in its
    // magnet link.
    connectSeed(first, seed.port());
    // The loop would accept an empty list, so it depends on the count of two established above.
    ASSERT_TRUE(eventually(
        [&] {
            for (const TorrentSnapshot& torrent : store->torrents())
                if (torrent.state != TorrentState::seeding)
                    return false;
            return true;
        },
        [&] { return describe(*store); }, 30'000));
    // Reading from the rule's folder checks two things at once: that the data arrived whole and
    // that the rule decided where it went.
    for (const MadeTorrent* torrent : {&first, &second}) {
        const QString name = QString::fromStdString(torrent->info->name());
        EXPECT_EQ(bytesOf(QDir(shows).filePath(name)), bytesOf(QDir(QString::fromStdString(torrent->savePath)).filePath(name)))
            << name.toStdString();
    }

    // Again: nothing new.
    ASSERT_TRUE(refreshed(feedId));
    EXPECT_EQ(store->torrents().size(), 2);
    // A new item: added at the next refresh.
    items.prepend({QStringLiteral("Night.Harbour.S01E03.720p.WEB"), magnetOf(third, seed.port(), QStringLiteral("Night.Harbour.S01E03")), QStringLiteral("3")});
    // The new item takes 10:59 and the older ones each move back a minute, E02 from 10:59 to
    // 10:58. Their guids stay the same, and they must still count as items already taken.
    server.setBody(QStringLiteral("/rss"), rssOf(items));
    ASSERT_TRUE(refreshed(feedId));
    ASSERT_TRUE(eventually([&] { return store->torrents().size() == 3; }, [&] { return describe(*store); }));

    // The user removes one, the manifest is lost and rebuilt, Kelvor restarts: the rule takes nothing again.
    store->remove(QString::fromStdString(first.id));
    ASSERT_TRUE(eventually([&] { return store->torrents().size() == 2; }, [&] { return describe(*store); }));
    stopAll();
    // Removed between the two runs, while no store is open that could write it again.
    QFile::remove(QDir(stateDirectory()).filePath(QStringLiteral("transfers.json")));
    startAll();
    // The id handed out in the first run is used again after the restart, so it has to be kept in
    // the feeds file.
    ASSERT_TRUE(eventually([&] { return feeds->feeds().size() == 1; }, [] { return std::string("feeds not read"); }));
    ASSERT_TRUE(refreshed(feedId));
    // The feed still lists all three episodes and the store no longer holds the first. What keeps
    // it from coming back is therefore the feed's record of past adds, not a comparison with the
    // transfers present.
    EXPECT_EQ(store->torrents().size(), 2) << describe(*store);
    EXPECT_FALSE(store->torrent(QString::fromStdString(first.id)));
    EXPECT_EQ(feeds->rules().size(), 1);
    stopAll();
}

// All three titles mean season 1, episode 2, two written as S01E02 and one as 1x02. The list runs
// from newest to oldest, so a is dated 10:57 and c 10:59, and a has to win although it stands last
// in the document. Nothing is downloaded, so the torrents have no payload and the links name port
// 1.
TEST_F(FeedManagerTest, TheSmartFilterTakesAnEpisodeOnceOfThreeReleases)
{
    const MadeTorrent a = makeTorrentFile("Night.Harbour.S01E02.720p", {.fileSizes = {10'000}, .writePayload = false});
    const MadeTorrent b = makeTorrentFile("Night.Harbour.S01E02.1080p", {.fileSizes = {11'000}, .writePayload = false});
    const MadeTorrent c = makeTorrentFile("night harbour 1x02", {.fileSizes = {12'000}, .writePayload = false});
    server.setBody(QStringLiteral("/rss"),
                   rssOf({{QStringLiteral("night harbour 1x02 HDTV"), magnetOf(c, 1, QStringLiteral("c")), QStringLiteral("c")},
                          {QStringLiteral("Night.Harbour.S01E02.1080p"), magnetOf(b, 1, QStringLiteral("b")), QStringLiteral("b")},
                          {QStringLiteral("Night.Harbour.S01E02.720p"), magnetOf(a, 1, QStringLiteral("a")), QStringLiteral("a")}}));
    startAll();
    FeedRule rule = ruleFor("night harbour");
    rule.smartFilter = true;
    rule.startPaused = true;
    feeds->saveRule(rule);
    const QString feedId = feeds->addFeed(server.url(QStringLiteral("/rss")), {});
    ASSERT_TRUE(eventually([&] { return !store->torrents().isEmpty() && feeds->isIdle(); }, [&] { return describe(*store); }));
    // The other two releases are still in the feed. A second pass shows that the episode is
    // remembered beyond the refresh that took it.
    ASSERT_TRUE(refreshed(feedId));
    ASSERT_EQ(store->torrents().size(), 1);
    EXPECT_EQ(store->torrents()[0].id, QString::fromStdString(a.id)); // the first to come out
    EXPECT_EQ(store->torrents()[0].state, TorrentState::paused);
    stopAll();
}

// The same steps run for both of HTTP's validators, the ETag and the modification date. No rule is
// saved, so the item's address is never fetched and only the handling of the document counts.
TEST_F(FeedManagerTest, ANotModifiedAnswerParsesNothing)
{
    const QByteArray document = rssOf({{QStringLiteral("x"), QStringLiteral("http://127.0.0.1:1/x.torrent"), QStringLiteral("x")}});
    FeedHttpServer::Route tagged;
    tagged.body = document;
    // The quotes are part of an ETag's value and have to come back unchanged in If-None-Match.
    tagged.etag = "\"v1\"";
    server.setRoute(QStringLiteral("/tagged"), tagged);
    FeedHttpServer::Route dated;
    dated.body = document;
    dated.lastModified = "Mon, 04 Jan 2027 10:00:00 GMT";
    server.setRoute(QStringLiteral("/dated"), dated);
    startAll();
    const struct {
        const char* path;
        const char* header;
        QByteArray value;
    } cases[] = {{"/tagged", "if-none-match", "\"v1\""}, {"/dated", "if-modified-since", "Mon, 04 Jan 2027 10:00:00 GMT"}};
    int answered = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The count covers the documents of every feed together, so each case measures from where
        // the previous one ended.
        const int parsed = feeds->parsedDocuments();
        const QString feedId = feeds->addFeed(server.url(QLatin1String(c.path)), {});
        ASSERT_TRUE(eventually([&] { return feeds->parsedDocuments() == parsed + 1 && feeds->isIdle(); },
                               [&] { return feeds->statusText(feedId).toStdString(); }));
        ASSERT_TRUE(refreshed(feedId));
        EXPECT_EQ(server.lastHeaders(QLatin1String(c.path)).value(c.header), c.value);
        // The server's count also runs on across the cases: 1 after the tagged feed, 2 after the
        // dated one.
        EXPECT_EQ(server.answered304(), ++answered);
        EXPECT_EQ(feeds->parsedDocuments(), parsed + 1);
        // A 304 carries no document, so the article from the first fetch has to be kept rather
        // than replaced by an empty list.
        EXPECT_EQ(feeds->state(feedId).articles.size(), 1);
        EXPECT_EQ(feeds->statusText(feedId), QStringLiteral("Updated just now"));
    }
    stopAll();
}

// With a proxy for trackers, feeds take it too, with its password; with "proxy only" and the proxy
// gone, a refresh fails instead of going around it.
TEST_F(FeedManagerTest, FeedsTakeTheProxyAndNeverGoAroundIt)
{
    if (!kelvor::test::programAvailable(kelvor::test::SocksProxy::program))
        GTEST_SKIP() << "microsocks is not installed (scripts/bootstrap installs it)";
    FeedHttpServer::Route feed;
    feed.body = rssOf({{QStringLiteral("x"), QStringLiteral("http://127.0.0.1:1/x.torrent"), QStringLiteral("x")}});
    server.setRoute(QStringLiteral("/proxied"), feed);
    // The password holds a space and an @, characters that would be misread if it were pasted
    // unescaped into an address.
    kelvor::test::SocksProxy proxy(home().toStdString(), "kelvor", "s3cret p@ss");
    startAll();
    NetworkPreferences* preferences = store->network();
    for (const auto& [key, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"proxyKind", QStringLiteral("socks5")}, {"proxyHost", QStringLiteral("127.0.0.1")},
             {"proxyPort", proxy.port()}, {"proxyUser", QStringLiteral("kelvor")}, {"proxyOnly", true}})
        ASSERT_TRUE(preferences->setValue(QLatin1String(key), value)) << key << preferences->problem().toStdString();
    preferences->setProxyPassword(QStringLiteral("s3cret p@ss"));
    // The test never sets a proxy on the network access manager itself, so finding one there shows
    // that the preferences were carried over to the object that fetches the feeds.
    EXPECT_EQ(network.proxy().type(), QNetworkProxy::Socks5Proxy);
    EXPECT_EQ(network.proxy().port(), proxy.port());

    const QString feedId = feeds->addFeed(server.url(QStringLiteral("/proxied")), {});
    ASSERT_TRUE(eventually([&] { return feeds->state(feedId).articles.size() == 1 && feeds->isIdle(); },
                           [&] { return feeds->statusText(feedId).toStdString(); }));
    EXPECT_EQ(feeds->statusText(feedId), QStringLiteral("Updated just now"));

    // The feed server keeps listening, so a direct connection would succeed. A failed refresh is
    // thus the proof that none was tried.
    proxy.stop();
    ASSERT_TRUE(refreshed(feedId));
    EXPECT_TRUE(feeds->statusText(feedId).startsWith(QStringLiteral("The feed could not be read"))) << feeds->statusText(feedId).toStdString();
    stopAll();
}

// Feeds are fetched again when their interval has passed, and a new item is added then.
TEST_F(FeedManagerTest, AFeedIsFetchedAgainAfterItsInterval)
{
    const MadeTorrent first = makeTorrentFile("Night.Harbour.S02E01", {.fileSizes = {10'000}, .writePayload = false});
    const MadeTorrent second = makeTorrentFile("Night.Harbour.S02E02", {.fileSizes = {11'000}, .writePayload = false});
    QList<Item> items {{QStringLiteral("Night.Harbour.S02E01"), magnetOf(first, 1, QStringLiteral("a")), QStringLiteral("1")}};
    server.setBody(QStringLiteral("/rss"), rssOf(items));
    startAll();
    // A "minute" of 100 ms: the shortest interval, 5 minutes, is half a second.
    feeds->setTickForTesting(std::chrono::milliseconds(50), std::chrono::milliseconds(100));
    FeedRule rule = ruleFor("night harbour");
    rule.startPaused = true;
    feeds->saveRule(rule);
    // One minute is less than the shortest interval and is raised to five, which on the shortened
    // clock makes 5 × 100 ms = 500 ms.
    feeds->addFeed(server.url(QStringLiteral("/rss")), {}, 1);
    ASSERT_TRUE(eventually([&] { return store->torrents().size() == 1; }, [&] { return describe(*store); }));
    EXPECT_EQ(feeds->feeds()[0].intervalMinutes, FeedSubscription::kMinimumIntervalMinutes);
    items.prepend({QStringLiteral("Night.Harbour.S02E02"), magnetOf(second, 1, QStringLiteral("b")), QStringLiteral("2")});
    server.setBody(QStringLiteral("/rss"), rssOf(items));
    // No refresh is asked for here; the second item can arrive only through the feed's own
    // schedule.
    ASSERT_TRUE(eventually([&] { return store->torrents().size() == 2; }, [&] { return describe(*store); }));
    // A lower bound, because further intervals may pass while the test is still waiting.
    EXPECT_GE(server.requests(QStringLiteral("/rss")), 2);
    stopAll();
}

// Each path misbehaves in one way, and each case must end within the limits set below and leave a
// reason a user can read. The last two are readable feeds with unusual items: the document is
// accepted and only what is unfit in it is left out.
TEST_F(FeedManagerTest, HostileServersAreRefusedWithTheirReason)
{
    // The entity b stands for eight times a, and a for ten letters, so the title would grow to a
    // mere 80 characters. The feed is refused for declaring entities at all, not for the size they
    // reach.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]><rss><channel><item><title>&b;</title></item></channel></rss>";
    server.setBody(QStringLiteral("/bomb"), bomb);
    FeedHttpServer::Route huge;
    // Far beyond the limit of 8,000,000 bytes, so the fetch has to be broken off while the data is
    // still coming.
    huge.streamBytes = 1'000'000'000;
    server.setRoute(QStringLiteral("/huge"), huge);
    FeedHttpServer::Route loop;
    loop.status = 302;
    loop.location = "/loop";
    server.setRoute(QStringLiteral("/loop"), loop);
    FeedHttpServer::Route toFile;
    toFile.status = 301;
    toFile.location = "file:///etc/passwd";
    server.setRoute(QStringLiteral("/to-file"), toFile);
    FeedHttpServer::Route silent;
    silent.silent = true;
    server.setRoute(QStringLiteral("/silent"), silent);
    server.setBody(QStringLiteral("/local"),
                   rssOf({{QStringLiteral("Secret"), QStringLiteral("file:///etc/passwd"), QStringLiteral("s")},
                          {QStringLiteral("Home"), QStringLiteral("/home/user/x.torrent"), QStringLiteral("h")}}));
    // Each address carries its own number, so the 10,000 trackers cannot be merged as duplicates.
    // The parts are joined with + because arg() would take the %2 and %3 of the escapes for its
    // own place markers.
    QString trackers;
    for (int i = 0; i < 10'000; ++i)
        trackers += QStringLiteral("&tr=http%3A%2F%2F127.0.0.1%3A1%2F") + QString::number(i) + QStringLiteral("%2Fannounce");
    const MadeTorrent crowded = makeTorrentFile("Crowded", {.fileSizes = {10'000}, .writePayload = false});
    server.setBody(QStringLiteral("/trackers"),
                   rssOf({{QStringLiteral("Crowded"), QStringLiteral("magnet:?xt=urn:btih:") + QString::fromStdString(crowded.id) + trackers, QStringLiteral("c")}}));
    startAll();
    // At most 8,000,000 bytes, one second of waiting and five redirects: the figures that return
    // in the messages expected below.
    feeds->setLimitsForTesting({8'000'000, std::chrono::milliseconds(1000), 5}, {});
    // The rule takes every title, so an item pointing at a local file would be tried if the feed's
    // reading had not dropped it first.
    FeedRule everything = ruleFor("");
    everything.startPaused = true;
    feeds->saveRule(everything);

    const struct {
        const char* path;
        const char* status;
    } cases[] = {
        {"/bomb", "The feed could not be read: The feed declares entities of its own, which Kelvor does not read."},
        {"/huge", "The feed could not be read: it is larger than 8 MB."},
        {"/loop", "The feed could not be read: it redirects more than 5 times."},
        {"/to-file", "The feed could not be read: it redirects to “file:///etc/passwd”, which is not an http or https address."},
        {"/silent", "The feed could not be read: the server did not answer within 1 second."},
        {"/local", "Updated just now · 2 items pointing at a local file or an address other than http or https left out"},
        {"/trackers", "Updated just now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QString feedId = feeds->addFeed(server.url(QLatin1String(c.path)), QLatin1String(c.path));
        // A first fetch ends either with an update time or with a failure, and the table has cases
        // of both kinds.
        ASSERT_TRUE(eventually([&] { return feeds->state(feedId).updated.isValid() || !feeds->state(feedId).failure.isEmpty(); },
                               [&] { return feeds->statusText(feedId).toStdString(); }));
        ASSERT_TRUE(waitIdle());
        EXPECT_EQ(feeds->statusText(feedId), QString::fromUtf8(c.status));
        // Removed so that it is not fetched again while the later cases run; what it added to the
        // store stays there.
        feeds->removeFeed(feedId);
    }
    // The first request and the five redirects that are followed make six, so the bound leaves a
    // little room.
    EXPECT_LT(server.requests(QStringLiteral("/loop")), 8);
    // A torrent that cannot be fetched is reported and tried again at the next refresh.
    server.setBody(QStringLiteral("/broken"),
                   rssOf({{QStringLiteral("Broken"), server.url(QStringLiteral("/missing.torrent")), QStringLiteral("b")}}));
    const QString broken = feeds->addFeed(server.url(QStringLiteral("/broken")), {});
    ASSERT_TRUE(eventually([&] { return server.requests(QStringLiteral("/missing.torrent")) == 1 && feeds->isIdle(); },
                           [&] { return feeds->statusText(broken).toStdString(); }));
    EXPECT_EQ(feeds->statusText(broken),
              QStringLiteral("Updated just now · “Broken” could not be added: The torrent file could not be fetched: the server answered 404 Not Found."));
    ASSERT_TRUE(refreshed(broken));
    // The failed item was not recorded as added, so the second refresh asks for its torrent once
    // more.
    EXPECT_EQ(server.requests(QStringLiteral("/missing.torrent")), 2);
    feeds->removeFeed(broken);
    // The magnet of 10,000 trackers is added with the engine's first 200.
    ASSERT_TRUE(eventually([&] { return store->torrent(QString::fromStdString(crowded.id)).has_value(); }, [&] { return describe(*store); }));
    EXPECT_TRUE(store->errorMessage().contains(QStringLiteral("kept the first 200 and left out 9800"))) << store->errorMessage().toStdString();
    // Of everything offered above, only the crowded magnet became a transfer.
    EXPECT_EQ(store->torrents().size(), 1);
    // Feeds at other addresses are refused at once.
    QString error;
    EXPECT_TRUE(feeds->addFeed(QStringLiteral("file:///etc/passwd"), {}, 30, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Kelvor follows feeds at http and https addresses only."));
    stopAll();
}

// A feeds file that cannot be read is kept as it is, and said so; nothing is written over it.
TEST_F(FeedManagerTest, ADamagedFeedsFileIsKeptAndReported)
{
    const QString path = QDir(stateDirectory()).filePath(QLatin1String(FeedManager::kSettingsFile));
    QFile file(path);
    // The JSON breaks off inside an array, so it cannot be parsed. The file is closed before the
    // manager starts, which puts the bytes on disk for it to read.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("{\"feeds\": [") > 0);
    file.close();
    startAll();
    EXPECT_FALSE(feeds->isOpen());
    EXPECT_TRUE(store->errorMessage().startsWith(QStringLiteral("Kelvor is not following any feed: The feeds file cannot be read:")))
        << store->errorMessage().toStdString();
    QString error;
    EXPECT_TRUE(feeds->addFeed(server.url(QStringLiteral("/rss")), {}, 30, &error).isEmpty());
    // Adding a feed is refused with the same words the store already shows, and no new reason is
    // made up.
    EXPECT_EQ(error, store->errorMessage());
    EXPECT_TRUE(feeds->saveRule(ruleFor("x")).isEmpty());
    stopAll();
    // Compared after the stop, so a write during shutdown would be noticed as well as one made by
    // the refused calls above.
    EXPECT_EQ(bytesOf(path), QByteArray("{\"feeds\": ["));
}

// The console program follows the feeds file of its state directory as the window does.
TEST_F(FeedManagerTest, TheConsoleFollowsTheFeedsFile)
{
    // The transfer needs only a well-formed hash of 40 hex digits, as nothing is downloaded. The
    // second item swaps every c for d; the replacement minds case, so the capital in "Console"
    // survives and just the hash changes.
    const QString magnet = QStringLiteral("magnet:?xt=urn:btih:") + QString(40, QLatin1Char('c')) + QStringLiteral("&dn=Console.Show.S01E01");
    server.setBody(QStringLiteral("/rss"), rssOf({{QStringLiteral("Console.Show.S01E01.720p"), magnet, QStringLiteral("1")},
                                                  {QStringLiteral("Other.Show.S01E01.720p"), QString(magnet).replace(QLatin1Char('c'), QLatin1Char('d')), QStringLiteral("2")}}));
    FeedSettings settings;
    settings.feeds << FeedSubscription {QStringLiteral("f"), QStringLiteral("Shows"), server.url(QStringLiteral("/rss"))};
    FeedRule rule = ruleFor("console show");
    // The ids are set by hand because no manager is here to give them out. The feed's id returns
    // in the history entry checked at the end.
    rule.id = QStringLiteral("r");
    settings.rules << rule;
    QFile file(QDir(stateDirectory()).filePath(QLatin1String(FeedManager::kSettingsFile)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(settings.toBytes()) > 0);
    file.close();

    QProcess console;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the test's own environment, so the program keeps its other settings, and
    // handed over before the start, since a running process would not see it.
    environment.insert(QStringLiteral("KELVOR_STATE_DIRECTORY"), stateDirectory());
    console.setProcessEnvironment(environment);
    console.start(QStringLiteral(KELVOR_CONSOLE_PROGRAM), {});
    QByteArray printed;
    ASSERT_TRUE(eventually(
        [&] {
            // Each read empties the pipe, and a line may arrive in pieces, so the output is
            // gathered over the polls and searched as a whole.
            printed += console.readAllStandardOutput();
            return printed.contains("Added “Console.Show.S01E01.720p” from the feed “Shows”");
        },
        [&] { return printed.toStdString() + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(eventually([&] { return console.state() == QProcess::NotRunning; }, [] { return std::string("running"); }));
    // The program was asked to end, not killed, and an exit code of 0 shows that it shut down in
    // its regular way.
    EXPECT_EQ(console.exitCode(), 0);
    EXPECT_FALSE(printed.contains("Other.Show"));
    QFile history(QDir(stateDirectory()).filePath(QLatin1String(FeedManager::kHistoryFile)));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // An entry joins the feed's id and the item's guid: feed f and guid 1 give "f|1".
    EXPECT_TRUE(history.readAll().contains("f|1"));
}

} // namespace
