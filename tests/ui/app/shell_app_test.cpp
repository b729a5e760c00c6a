// The application shell with the real store and engine (offline, temporary state directory):
// windows that come and go while the store, its engine and the tray controller stay; the
// preferences window; one stop however often quit is asked for.
#include "model/store/torrent_store.h"
#include "tests/store/store_fixture.h"
#include "ui/tray/download_status_item.h"
#include "app/kelvor_app.h"
#include "ui/preferences/preferences_window.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

class ShellAppTest : public StoreTest {};

}   // namespace

TEST_F(ShellAppTest, reopeningTheWindowMakesNoSecondTrayControllerAndNoSecondEngine)
{
    KelvorApp app(settings(), &services);
    app.setTrayAvailableForTesting(true);   // closing keeps Kelvor running
    EXPECT_EQ(app.downloads(), nullptr);   // made when the window is first shown
    app.showMainWindow();
    ASSERT_TRUE(eventually([&] { return app.store().isReady(); }, [&] { return "never ready: " + describe(app.store()); }));
    DownloadStatusItem* downloads = app.downloads();
    ASSERT_NE(downloads, nullptr);
    QSignalSpy readiness(&app.store(), &TorrentStore::isReadyChanged);

    app.mainWindow()->close();
    ASSERT_TRUE(eventually([&] { return app.mainWindow() == nullptr; }, [] { return std::string("window kept"); }));
    EXPECT_EQ(app.downloads(), downloads);
    app.showMainWindow();
    ASSERT_TRUE(app.mainWindow());
    EXPECT_EQ(app.downloads(), downloads);
    // A second start would have taken the store through "not ready" again.
    EXPECT_TRUE(app.store().isReady());
    EXPECT_EQ(readiness.count(), 0);
    EXPECT_TRUE(finish(app.store().stop()));
}

TEST_F(ShellAppTest, preferencesOpenFromTheMainWindowOnceAtATime)
{
    KelvorApp app(settings(), &services);
    QStringList failures;
    QObject::connect(&app, &KelvorApp::failed, [&](const QString& message) { failures.append(message); });
    QObject::connect(&app, &KelvorApp::warned, [&](const QString& message) { failures.append(message); });
    app.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));
    QTest::keyClick(app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
    QQuickWindow* preferences = app.preferences().window();
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preferences, 5000));
    EXPECT_EQ(preferences->title(), "Preferences");
    // Over the main window, not at the screen's corner.
    EXPECT_EQ(preferences->transientParent(), app.mainWindow());
    QVariant shown;
    ASSERT_TRUE(QMetaObject::invokeMethod(preferences, "showPage", Q_RETURN_ARG(QVariant, shown),
                                          Q_ARG(QVariant, QStringLiteral("downloads"))));
    auto* page = preferences->property("currentPageItem").value<QQuickItem*>();
    ASSERT_TRUE(page);
    auto* folder = page->findChild<QQuickItem*>(QStringLiteral("downloadFolder"));
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->property("text").toString(), app.store().defaultDownloadDirectory());

    // Asked for again: the same window comes forward.
    app.preferences().show();
    EXPECT_EQ(app.preferences().window(), preferences);

    // "Choose…" asks for a folder, which becomes the default and shows at once.
    services.answerNextPanel(downloads());
    auto* choose = page->findChild<QQuickItem*>(QStringLiteral("chooseFolderButton"));
    ASSERT_TRUE(choose);
    QTest::mouseClick(preferences, Qt::LeftButton, Qt::NoModifier,
                      choose->mapToScene(QPointF(choose->width() / 2, choose->height() / 2)).toPoint());
    ASSERT_TRUE(eventually([&] { return folder->property("text").toString() == downloads(); },
                           [&] { return "folder reads " + folder->property("text").toString().toStdString(); }));
    EXPECT_EQ(app.store().defaultDownloadDirectory(), downloads());

    preferences->close();
    ASSERT_TRUE(eventually([&] { return app.preferences().window() == nullptr; }, [] { return std::string("kept"); }));
    EXPECT_TRUE(finish(app.store().stop()));
    EXPECT_EQ(failures, QStringList());
}

TEST_F(ShellAppTest, quittingTwiceRunsOneStopAndThenTheApplicationEnds)
{
    KelvorApp app(settings(), &services);
    app.showMainWindow();
    ASSERT_TRUE(eventually([&] { return app.store().isReady(); }, [&] { return "never ready: " + describe(app.store()); }));
    QSignalSpy stops(&app.store(), &TorrentStore::stopped);
    QSignalSpy ends(&app, &KelvorApp::quitFinished);
    // From the menu, then from a signal, before the first has finished.
    QTimer::singleShot(0, &app, [&app] {
        app.requestQuit();
        app.requestQuit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(30'000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop did not end: " << describe(app.store());
    EXPECT_EQ(stops.count(), 1);
    EXPECT_EQ(ends.count(), 1);
    // A late request after the stop changes nothing.
    app.requestQuit();
    EXPECT_EQ(stops.count(), 1);
}

// Quit works from the preferences window too, through the same stop.
TEST_F(ShellAppTest, ctrlQInThePreferencesQuits)
{
    KelvorApp app(settings(), &services);
    QStringList failures;
    QObject::connect(&app, &KelvorApp::failed, [&](const QString& message) { failures.append(message); });
    QObject::connect(&app, &KelvorApp::warned, [&](const QString& message) { failures.append(message); });
    app.showMainWindow();
    ASSERT_TRUE(eventually([&] { return app.store().isReady(); }, [&] { return describe(app.store()); }));
    app.preferences().show();
    QQuickWindow* preferences = app.preferences().window();
    ASSERT_TRUE(preferences);
    ASSERT_TRUE(QTest::qWaitForWindowActive(preferences, 5000));
    QSignalSpy quitFinished(&app, &KelvorApp::quitFinished);
    QTest::keyClick(preferences, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app.isQuitting());
    // The program's event loop ends here; a test has none running, so it waits for the signal.
    ASSERT_TRUE(eventually([&] { return quitFinished.count() == 1; }, [&] { return describe(app.store()); }, 30'000));
    EXPECT_EQ(app.exitStatus(), 0);
    EXPECT_EQ(failures, QStringList());
}
