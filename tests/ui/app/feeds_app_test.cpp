// The Feeds window of the real application: opened from the File menu's shortcut, it lists a
// loopback feed with its unread count and articles, adds one by hand, and its rule editor previews
// the articles a draft matches, refuses a bad expression, and files the rule's adds under a category
// and tags chosen from the library's.
#include "model/store/feed_manager.h"
#include "model/store/torrent_store.h"
#include "tests/store/feed_http_server.h"
#include "tests/ui/support/app_fixture.h"
#include "ui/feeds/feeds_window.h"
#include "app/kelvor_app.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Walks the Feeds window through one long session against a feed served on loopback, where each
// stage builds on the one before. The article downloaded by hand gives the library its first
// transfer, whose tag the rule editor later completes, and the category set at the start supplies
// the rule's folder. part() finds items in the Feeds window by objectName, click() and type() act
// on them, and eventually() waits for the manager or the store to catch up. The counts checked
// along the way, 1 and then 2 transfers, depend on this order.
class FeedsAppTest : public AppTest {
protected:
    QQuickItem* part(KelvorApp& app, const char* name)
    {
        // The window is null until it is first opened, and the result is then null too.
        QQuickWindow* window = app.feedsWindow().window();
        return window ? window->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    void click(QQuickWindow* window, QQuickItem* target)
    {
        ASSERT_TRUE(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
    // Replaces the field's text: the click gives it the focus, Ctrl+A and Delete empty it, then
    // each character is sent as a key. Only Latin-1 text works, since toLatin1 turns other
    // characters into 0.
    void type(QQuickWindow* window, QQuickItem* field, const QString& text)
    {
        click(window, field);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Delete);
        for (const QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    }
};

// Builds an RSS document with one item for each title. Titles go in without escaping, so they must
// not contain "&" or "<".
QByteArray feedOf(const QStringList& titles)
{
    QByteArray xml = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Shows</title>";
    int i = 0;
    for (const QString& title : titles) {
        // The index makes each article distinct: item 0 has guid 0 and a hash of forty "a", item 1
        // has guid 1 and forty "b". The letters repeat after six titles, so a seventh would share
        // the first one's hash.
        xml += "<item><title>" + title.toUtf8() + "</title><guid>" + QByteArray::number(i)
               + "</guid><pubDate>Mon, 04 Jan 2027 10:00:00 +0000</pubDate><size>734003200</size><link>magnet:?xt=urn:btih:"
               + QByteArray(40, "abcdef"[i % 6]) + "&amp;dn=x</link></item>";
        ++i;
    }
    return xml + "</channel></rss>";
}

} // namespace

TEST_F(FeedsAppTest, showsAFeedAddsByHandAndPreviewsARule)
{
    FeedHttpServer server;
    server.setBody(QStringLiteral("/rss"), feedOf({QStringLiteral("Night.Harbour.S01E02.1080p.WEB"),
                                                  QStringLiteral("Night.Harbour.S01E01.720p.HDTV"),
                                                  QStringLiteral("Other.Show.S03E09.720p")}));
    KelvorApp app(settings(), &services);
    collectFailures(app);
    ASSERT_TRUE(showExposed(app));
    ASSERT_TRUE(eventually([&] { return app.store().isReady() && app.feeds().isOpen(); }, [&] { return describe(app.store()); }));
    // The folder is made before it is given to the category, so that the rule's transfer has
    // somewhere to be saved.
    const QString shows = QDir(QString::fromStdString(root())).filePath(QStringLiteral("Shows"));
    ASSERT_TRUE(QDir().mkpath(shows));
    app.store().setCategoryFolder(QStringLiteral("Shows"), shows);
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));
    QTest::keyClick(app.mainWindow(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(eventually([&] { return app.feedsWindow().window() != nullptr; }, [] { return std::string("no window"); }));
    QQuickWindow* window = app.feedsWindow().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 5000));

    app.feeds().addFeed(server.url(QStringLiteral("/rss")), QStringLiteral("Shows"));
    // value(0) yields a default feed while the list is empty, where operator[] would be out of
    // range, so polling may start before the feed is registered.
    ASSERT_TRUE(eventually([&] { return app.feeds().state(app.feeds().feeds().value(0).id).articles.size() == 3; },
                           [] { return std::string("feed not read"); }));
    QQuickItem* feeds = part(app, "feedList");
    QQuickItem* articles = part(app, "articleList");
    ASSERT_TRUE(feeds && articles);
    // The count comes from the model and can reach 3 before the list has built its rows, so the
    // rows are awaited as well.
    ASSERT_TRUE(eventually([&] { return articles->property("count").toInt() == 3 && listRow(articles, 0) && listRow(feeds, 0); },
                           [] { return std::string("no rows"); }));
    // The row stays the same item while its counts change.
    QQuickItem* unread = listRow(feeds, 0) ? listRow(feeds, 0)->findChild<QQuickItem*>(QStringLiteral("unreadCount")) : nullptr;
    ASSERT_TRUE(unread);
    // A guarded pointer, which becomes null if the row is destroyed. The comparison after the
    // download then shows whether the list updated the row in place or rebuilt it.
    QPointer<QQuickItem> firstArticle = listRow(articles, 0);
    EXPECT_EQ(unread->property("text").toString(), QStringLiteral("3"));
    EXPECT_EQ(part(app, "feedStatus")->property("text").toString(), QStringLiteral("Updated just now"));

    // Download by hand: the article is added and read.
    QQuickItem* first = listRow(articles, 0);
    ASSERT_TRUE(first);
    click(window, first->findChild<QQuickItem*>(QStringLiteral("downloadButton")));
    ASSERT_TRUE(eventually([&] { return app.store().torrents().size() == 1; }, [&] { return describe(app.store()); }));
    // Downloading marks the article as read, which takes the unread count from 3 to 2. The label
    // was looked up once, so this also relies on the feed's row being kept.
    ASSERT_TRUE(eventually([&] { return unread->property("text").toString() == QStringLiteral("2"); },
                           [&] { return unread->property("text").toString().toStdString(); }));
    EXPECT_EQ(listRow(articles, 0), firstArticle.data());
    // Remembered so that the rule's own transfer can be told from this one later.
    const QString byHand = app.store().torrents()[0].id;
    // Puts "weekly" among the library's tags, the only source of the suggestion expected in the
    // rule editor.
    app.store().addTags({byHand}, {QStringLiteral("weekly")});
    ASSERT_TRUE(eventually([&] { return app.store().tags() == QStringList {QStringLiteral("weekly")}; },
                           [&] { return describe(app.store()); }));

    // The feed can be turned off, and on again.
    click(window, part(app, "feedEnabled"));
    ASSERT_TRUE(eventually([&] { return !app.feeds().feeds()[0].enabled; }, [] { return std::string("still on"); }));
    // The interval has no effect while the feed is off, so its control has to be disabled with it.
    EXPECT_FALSE(part(app, "feedInterval")->isEnabled());
    click(window, part(app, "feedEnabled"));
    ASSERT_TRUE(eventually([&] { return app.feeds().feeds()[0].enabled; }, [] { return std::string("still off"); }));

    // The rule editor: a live preview, and a bad expression shown and never saved.
    if (const QString shots = qEnvironmentVariable("KELVOR_FEEDS_SHOT"); !shots.isEmpty())
        window->grabWindow().save(shots + QStringLiteral("-articles.png"));
    click(window, part(app, "rulesTab"));
    // Plain words match in either case and across the dots: "night harbour" finds both
    // Night.Harbour titles but not Other.Show, hence 2 of 3.
    type(window, part(app, "mustContain"), QStringLiteral("night harbour"));
    ASSERT_TRUE(eventually([&] { return part(app, "previewSummary")->property("text").toString() == QStringLiteral("2 of 3 articles match"); },
                           [&] { return part(app, "previewSummary")->property("text").toString().toStdString(); }));
    if (const QString shots = qEnvironmentVariable("KELVOR_FEEDS_SHOT"); !shots.isEmpty())
        window->grabWindow().save(shots);
    click(window, part(app, "useRegex"));
    // The parenthesis is never closed, so the expression cannot compile. The message has to name
    // the field, and saving stays blocked until the text is valid.
    type(window, part(app, "mustContain"), QStringLiteral("night(harbour"));
    ASSERT_TRUE(eventually([&] { return part(app, "ruleError")->property("text").toString().startsWith(QStringLiteral("Must contain: the expression is not valid")); },
                           [&] { return part(app, "ruleError")->property("text").toString().toStdString(); }));
    EXPECT_FALSE(part(app, "saveRuleButton")->isEnabled());
    // Fits one title of the three, Night.Harbour.S01E01.720p.HDTV, so saving the rule adds a
    // single transfer.
    type(window, part(app, "mustContain"), QStringLiteral("^night.*S01E01"));
    ASSERT_TRUE(eventually([&] { return part(app, "saveRuleButton")->isEnabled(); }, [] { return std::string("still disabled"); }));
    // The library's category, whose folder the rule's adds take, and a tag completed from the library's.
    QQuickItem* category = part(app, "ruleCategory");
    ASSERT_TRUE(category);
    EXPECT_EQ(category->property("displayText").toString(), QStringLiteral("None"));
    EXPECT_EQ(part(app, "ruleFolder")->property("placeholderText").toString(), QStringLiteral("The default download folder"));
    // The click opens the list, Down moves from "None" to the one category, and Return takes it.
    click(window, category);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return category->property("displayText").toString() == QStringLiteral("Shows"); },
                           [&] { return category->property("displayText").toString().toStdString(); }));
    // The folder field stays empty. Its placeholder alone tells where the adds will go, and it
    // changes from the default folder to the category's.
    EXPECT_EQ(part(app, "ruleFolder")->property("placeholderText").toString(),
              QStringLiteral("The folder of “Shows”: ") + shows);
    // Two letters are enough to leave one suggestion. Taking it completes the word and adds a
    // comma and a space, ready for another tag.
    type(window, part(app, "ruleTags"), QStringLiteral("we"));
    ASSERT_TRUE(eventually([&] { return part(app, "ruleTagSuggestions")->property("count").toInt() == 1; },
                           [] { return std::string("no suggestion"); }));
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(eventually([&] { return part(app, "ruleTags")->property("text").toString() == QStringLiteral("weekly, "); },
                           [&] { return part(app, "ruleTags")->property("text").toString().toStdString(); }));
    // The arrow and Return keys sent to the tag field must not have changed the category chosen
    // before.
    EXPECT_EQ(category->property("displayText").toString(), QStringLiteral("Shows"));

    click(window, part(app, "saveRuleButton"));
    // Saving applies the rule to articles already read, so the second transfer arrives without the
    // feed being fetched again by the test.
    ASSERT_TRUE(eventually([&] { return app.store().torrents().size() == 2; }, [&] { return describe(app.store()); }));
    ASSERT_EQ(app.feeds().rules().size(), 1);
    EXPECT_EQ(app.feeds().rules()[0].mustContain, QStringLiteral("^night.*S01E01"));
    EXPECT_EQ(app.feeds().rules()[0].category, QStringLiteral("Shows"));
    EXPECT_EQ(app.feeds().rules()[0].tags, QStringList {QStringLiteral("weekly")});
    ASSERT_TRUE(eventually(
        [&] {
            // Skips the transfer added by hand and judges the other one. Category, folder and tag
            // are tested together in a poll, since they may not all be set when the transfer first
            // appears.
            for (const TorrentSnapshot& torrent : app.store().torrents())
                if (torrent.id != byHand)
                    return torrent.category == QStringLiteral("Shows") && torrent.savePath == shows
                        && torrent.tags == QList<QString> {QStringLiteral("weekly")};
            return false;
        },
        [&] { return describe(app.store()); }));

    // An address Kelvor does not follow: the dialog comes back with the reason and the address.
    click(window, part(app, "addFeedButton"));
    QObject* dialog = window->findChild<QObject*>(QStringLiteral("addFeedDialog"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(eventually([&] { return dialog->property("opened").toBool(); }, [] { return std::string("not open"); }));
    type(window, part(app, "feedUrl"), QStringLiteral("file:///etc/passwd"));
    QMetaObject::invokeMethod(dialog, "accept");
    // The dialog closes on accept and opens again when the address is refused. Waiting for
    // "opened" alone could pass before the refusal, so "retrying" has to be false as well.
    ASSERT_TRUE(eventually([&] { return dialog->property("opened").toBool() && !dialog->property("retrying").toBool(); },
                           [] { return std::string("not open again"); }));
    EXPECT_EQ(dialog->property("failure").toString(), QStringLiteral("Kelvor follows feeds at http and https addresses only."));
    // The refused address is kept for the user to correct, and the feed count stays at 1.
    EXPECT_EQ(part(app, "feedUrl")->property("text").toString(), QStringLiteral("file:///etc/passwd"));
    EXPECT_EQ(app.feeds().feeds().size(), 1);
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join(QLatin1Char('\n')).toStdString();
    window->close();
    ASSERT_TRUE(finish(app.store().stop()));
}
