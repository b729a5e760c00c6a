// The real application making a torrent from File ▸ Create Torrent… and taking torrent files from
// the folder chosen in Preferences: the real store and engine (offline, temporary state directory),
// the panels answered by the test.
#include "model/store/torrent_store.h"
#include "model/store/watch_folder.h"
#include "tests/ui/support/app_fixture.h"
#include "app/kelvor_app.h"
#include "ui/preferences/preferences_window.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Covers two ways a torrent enters the library without the add sheet: made from a folder, and
// picked up from a watched one. Both tests queue the panel's answer in services, trigger the panel
// by a click, and then poll the window, the disk and the store for the outcome. open() has to run
// first and leaves the main window active, so that the shortcuts which follow are delivered. Both
// stop the store through finish() and expect m_failures to be empty.
class CreateAndWatchAppTest : public AppTest {
protected:
    void open(KelvorApp& app)
    {
        collectFailures(app);
        ASSERT_TRUE(showExposed(app));
        ASSERT_TRUE(eventually([&] { return app.store().isReady() && !app.store().isBusy(); },
                               [&] { return "never ready: " + describe(app.store()); }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));
    }

    QObject* sheet(KelvorApp& app)
    {
        // Null while no create sheet is shown, which is also how the test recognises that the
        // sheet has closed.
        QQuickItem* slot = item(app, "createSheetSlot");
        return slot ? slot->property("item").value<QObject*>() : nullptr;
    }
    QQuickItem* sheetPart(KelvorApp& app, const char* name)
    {
        QObject* shown = sheet(app);
        return shown ? shown->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    // The window is a parameter because the preferences are a window of their own, and an item's
    // scene coordinates hold only in the window that contains it.
    static void click(QQuickWindow* window, QQuickItem* target)
    {
        ASSERT_TRUE(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }
};

}   // namespace

TEST_F(CreateAndWatchAppTest, aFolderSharedFromTheSheetIsSavedAndSeeded)
{
    const QString share = home() + "/Holiday";
    // The subfolder, with a space in its name, makes the source a tree instead of a flat folder.
    QDir().mkpath(share + "/day 1");
    QFile picture(share + "/day 1/beach.jpg");
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(120'000, 'p'));
    picture.close();

    KelvorApp app(settings(), &services);
    ASSERT_NO_FATAL_FAILURE(open(app));
    app.mainWindow()->resize(app.mainWindow()->width(), 420); // the sheet's form is taller than that
    QTest::keyClick(app.mainWindow(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(eventually([&] { return sheet(app) && sheet(app)->property("opened").toBool(); },
                           [] { return std::string("no sheet"); }));

    // Queued before the click, so the answer is ready when the button asks for a folder. The row
    // then shows the path with the home folder shortened to "~".
    services.answerNextPanel(share);
    click(app.mainWindow(), sheetPart(app, "chooseFolderButton"));
    ASSERT_TRUE(eventually([&] { return sheetPart(app, "sourceRowText")->property("text").toString() == "~/Holiday"; },
                           [&] { return sheetPart(app, "sourceRowText")->property("text").toString().toStdString(); }));
    // One button serves both steps: it starts the creation, then reads "Done" and closes the
    // sheet. The pointer is therefore kept and clicked again at the end.
    QQuickItem* create = sheetPart(app, "primaryButton");
    ASSERT_TRUE(create->isEnabled());
    click(app.mainWindow(), create);
    ASSERT_TRUE(eventually([&] { return create->property("text").toString() == "Done"; },
                           [&] { return sheetPart(app, "errorText")->property("text").toString().toStdString(); }));
    EXPECT_EQ(sheetPart(app, "doneText")->property("text").toString(), "Saved “Holiday.torrent”. Kelvor is seeding it.");
    // Where the user looks: inside the sheet's visible part, however short the window.
    QQuickItem* done = sheetPart(app, "doneText");
    QQuickItem* scroller = sheetPart(app, "createScroller");
    ASSERT_TRUE(eventually([&] {
        // The text's lower edge in the scroller's own coordinates, where 0 is the top of the
        // visible part. In a scroller 300 high, an edge at 340 lies below the fold and one at -10
        // above it, and both fail.
        const qreal bottom = done->mapToItem(scroller, QPointF(0, done->height())).y();
        return bottom > 0 && bottom <= scroller->height();
    }, [&] { return "the outcome ends at " + std::to_string(done->mapToItem(scroller, QPointF(0, done->height())).y()) +
                    " of a sheet " + std::to_string(scroller->height()) + " high"; }));
    EXPECT_TRUE(QFileInfo::exists(home() + "/Holiday.torrent"));

    // The id is not known in advance. Creating the torrent selects its transfer, so the selection
    // supplies it.
    const QString id = app.store().selectedID();
    ASSERT_TRUE(eventually([&] {
        const auto transfer = app.store().torrent(id);
        return transfer && transfer->state == TorrentState::seeding;
    }, [&] { return describe(app.store()); }));
    click(app.mainWindow(), create);
    ASSERT_TRUE(eventually([&] { return sheet(app) == nullptr; }, [] { return std::string("sheet kept"); }));
    EXPECT_TRUE(finish(app.store().stop()));
    EXPECT_EQ(m_failures, QStringList());
}

TEST_F(CreateAndWatchAppTest, theFolderChosenInPreferencesFeedsTheLibrary)
{
    const QString watched = home() + "/Incoming";
    QDir().mkpath(watched);
    // Made outside the watched folder. Only its bytes are copied in later, once the folder is
    // being watched.
    const MadeTorrent torrent = makeTorrentFile("watched-payload");

    KelvorApp app(settings(), &services);
    ASSERT_NO_FATAL_FAILURE(open(app));
    QTest::keyClick(app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
    QQuickWindow* preferences = app.preferences().window();
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences, 5000));
    QVariant shown;
    // A QML function hands its result back as a QVariant, which has to be the declared return type
    // for the call to match. False would mean the page was not shown.
    ASSERT_TRUE(QMetaObject::invokeMethod(preferences, "showPage", Q_RETURN_ARG(QVariant, shown),
                                          Q_ARG(QVariant, QStringLiteral("watchFolder"))));
    ASSERT_TRUE(shown.toBool());
    // The page the window shows; its items are the page's, not the window's children.
    auto* page = preferences->property("currentPageItem").value<QQuickItem*>();
    ASSERT_TRUE(page);
    auto* path = page->findChild<QQuickItem*>(QStringLiteral("watchFolderPath"));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->property("text").toString(), "No folder chosen");

    // Switching it on without a folder asks for one.
    services.answerNextPanel(watched);
    // The panel's answer is queued first, because ticking the box with no folder set is what opens
    // it.
    click(preferences, page->findChild<QQuickItem*>(QStringLiteral("watchFolderBox")));
    ASSERT_TRUE(eventually([&] { return path->property("text").toString() == "~/Incoming"; },
                           [&] { return path->property("text").toString().toStdString(); }));
    EXPECT_TRUE(app.watchFolder().enabled());
    // Written off the main thread, on disk within a second.
    EXPECT_TRUE(eventually([&] { return settingsOnDisk()->value(WatchFolder::kFolderKey).toString() == watched; },
                           [&] { return settingsOnDisk()->value(WatchFolder::kFolderKey).toString().toStdString(); }, 2000));

    // The file arrives only after watching has begun, so it has to be noticed as a change in the
    // folder.
    QFile file(watched + "/watched-payload.torrent");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(torrent.bytes.data(), qint64(torrent.bytes.size()));
    file.close();
    ASSERT_TRUE(eventually([&] { return app.store().torrent(QString::fromStdString(torrent.id)).has_value(); },
                           [&] { return describe(app.store()); }));
    // The .added suffix marks a file that was taken. It is waited for separately, since the
    // library may list the transfer before the name changes.
    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(watched + "/watched-payload.torrent.added"); },
                           [&] { return QDir(watched).entryList().join(", ").toStdString(); }));
    // The payload goes to the default download folder, not to the folder the torrent file was
    // dropped in.
    EXPECT_EQ(app.store().torrent(QString::fromStdString(torrent.id))->savePath, app.store().defaultDownloadDirectory());
    preferences->close();
    EXPECT_TRUE(finish(app.store().stop()));
    EXPECT_EQ(m_failures, QStringList());
}
