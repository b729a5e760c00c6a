// The real application offscreen: the real store and engine (offline, in a temporary state
// directory), a torrent seeded on 127.0.0.1, and the quit that waits for the save.
#include "engine/torrent_engine.h"
#include "model/store/torrent_store.h"
#include "model/window_placement.h"
#include "tests/support/seed_peer.h"
#include "tests/ui/support/app_fixture.h"
#include "app/kelvor_app.h"
#include "ui/qml_warning_trap.h"
#include "ui/theme.h"

#include <QFile>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <filesystem>

Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

using namespace kelvor::test;

namespace {

class KelvorAppTest : public AppTest {
protected:
    // A part of the list's first row: rows are not children of the window, only of the list.
    QQuickItem* rowPart(KelvorApp& app, const char* name)
    {
        QQuickItem* row = listRow(item(app, "transferList"), 0);
        return row ? row->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    bool isVisible(KelvorApp& app, const char* name)
    {
        QQuickItem* found = item(app, name);
        return found && found->isVisible();
    }
};

}   // namespace

TEST_F(KelvorAppTest, downloadsFromALoopbackSeedAndQuitsAfterSaving)
{
    const MadeTorrent torrent = makeTorrentFile("app-payload", {.fileSizes = {200'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);

    KelvorApp app(settings(), &services);
    collectFailures(app);
    ASSERT_TRUE(showExposed(app));
    EXPECT_EQ(app.mainWindow()->title(), "Kelvor");
    // The first start sizes the window to its screen, from 790 × 550 up.
    EXPECT_EQ(app.mainWindow()->size(),
              firstWindowGeometry(app.mainWindow()->screen()->availableGeometry(), QSize(790, 550)).size());
    EXPECT_EQ(app.mainWindow()->minimumSize(), QSize(650, 420));

    TorrentStore& store = app.store();
    ASSERT_TRUE(eventually([&] { return isVisible(app, "emptyPlaceholder"); },
                           [&] { return "never ready: " + describe(store); }));

    const QString id = QString::fromStdString(torrent.id);
    ASSERT_EQ(finish(store.add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(store);
    ASSERT_TRUE(connectToSeed(store, torrent, seed.port()));

    // The row appears and turns to seeding, its activity in teal.
    ASSERT_TRUE(eventually([&] { return isVisible(app, "transferList") && rowPart(app, "rowDetailText"); },
                           [&] {
                               QObject* content = app.mainWindow()->property("content").value<QObject*>();
                               QObject* visible = content->property("transfers").value<QObject*>();
                               return "no row: " + describe(store) + " visible rows "
                                   + std::to_string(visible->property("count").toInt()) + " of "
                                   + std::to_string(visible->property("totalCount").toInt())
                                   + " list " + std::to_string(isVisible(app, "transferList"));
                           }));
    QQuickItem* detail = rowPart(app, "rowDetailText");
    ASSERT_TRUE(eventually([&] { return detail->property("text").toString().startsWith("Seeding"); },
                           [&] { return "row reads " + detail->property("text").toString().toStdString(); }, 30'000));
    auto* theme = app.engine().singletonInstance<Theme*>(qmlTypeId("org.kelvor.Kelvor", 1, 0, "Theme"));
    ASSERT_TRUE(theme);
    EXPECT_EQ(detail->property("color").value<QColor>(), theme->teal());
    EXPECT_EQ(rowPart(app, "rowProgressFill")->property("color").value<QColor>(), theme->teal());
    EXPECT_FALSE(rowPart(app, "rowPercent")->isVisible());

    // Ctrl+Q: "Saving transfers…" while the store saves, then the event loop ends.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));
    QTest::keyClick(app.mainWindow(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app.isQuitting());
    ASSERT_TRUE(eventually([&] { return isVisible(app, "savingText"); }, [] { return std::string("no saving note"); }));
    EXPECT_EQ(item(app, "savingText")->property("text").toString(), "Saving transfers…");
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(30'000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop did not end after the save: " << describe(store);

    QFile manifest(stateDirectory() + "/transfers.json");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    EXPECT_TRUE(manifest.readAll().contains(torrent.id.c_str()));
    EXPECT_EQ(m_failures, QStringList());
}

TEST_F(KelvorAppTest, closingTheWindowKeepsTheStoreAndShowingMakesAFreshOne)
{
    KelvorApp app(settings(), &services);
    app.setTrayAvailableForTesting(true);   // closing keeps Kelvor running
    app.showMainWindow();
    ASSERT_TRUE(eventually([&] { return isVisible(app, "emptyPlaceholder"); },
                           [&] { return "never ready: " + describe(app.store()); }));
    QObject* content = app.mainWindow()->property("content").value<QObject*>();
    content->setProperty("showSearch", true);
    app.mainWindow()->close();
    ASSERT_TRUE(eventually([&] { return app.mainWindow() == nullptr; }, [] { return std::string("window kept"); }));
    EXPECT_TRUE(app.store().isReady());
    app.showMainWindow();
    ASSERT_TRUE(app.mainWindow());
    content = app.mainWindow()->property("content").value<QObject*>();
    EXPECT_FALSE(content->property("showSearch").toBool());   // view state starts afresh
    EXPECT_TRUE(finish(app.store().stop()));
}

// A quit that could not save a transfer's progress shows why in the window; the event loop ends
// once the user dismissed the alert.
TEST_F(KelvorAppTest, aQuitThatCouldNotSaveProgressShowsWhyBeforeItEnds)
{
    const MadeTorrent torrent = makeTorrentFile("unsaved");
    KelvorApp app(settings(), &services);
    collectFailures(app);
    ASSERT_TRUE(showExposed(app));
    TorrentStore& store = app.store();
    ASSERT_TRUE(eventually([&] { return isVisible(app, "emptyPlaceholder"); },
                           [&] { return "never ready: " + describe(store); }));
    ASSERT_EQ(finish(store.add(QString::fromStdString(torrent.torrentPath), downloads(), false, false)), true)
        << describe(store);
    // A folder in the resume file's place: its write fails, for root too. The resume then brings
    // a change that must be saved at quit.
    const std::string resume = stateDirectory().toStdString() + "/torrents/" + torrent.id + ".resume";
    std::filesystem::remove_all(resume);
    std::filesystem::create_directories(resume + "/blocked");
    store.togglePause(QString::fromStdString(torrent.id));
    ASSERT_TRUE(eventually([&] { return store.hasActiveTransfers(); }, [&] { return describe(store); }));
    store.setErrorMessage(QString()); // the failed write of the resume itself, seen and dismissed

    app.requestQuit();
    ASSERT_TRUE(eventually([&] { return isVisible(app, "errorAlertMessage"); },
                           [&] { return "no alert: " + describe(store); }));
    EXPECT_TRUE(item(app, "errorAlertMessage")->property("text").toString().startsWith(
        "Kelvor could not save the progress of 1 transfer. "));
    EXPECT_TRUE(app.isQuitting());

    QObject* alert = app.mainWindow()->findChild<QObject*>("errorAlert");
    ASSERT_TRUE(alert);
    // Dismissed as the user would, once the event loop runs that the quit ends.
    QTimer::singleShot(0, alert, [alert] { QMetaObject::invokeMethod(alert, "close"); });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    deadline.start(30'000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the event loop did not end after the alert: " << describe(store);
    EXPECT_EQ(m_failures, QStringList());
}

namespace {

// A binding that fails while the application runs, as a fault in a view would.
void provokeQmlWarning(KelvorApp& app)
{
    QQmlComponent component(&app.engine());
    component.setData("import QtQuick\nItem { Component.onCompleted: missingObject.run() }", QUrl("qrc:/provoked.qml"));
    delete component.create();
}

} // namespace

// A warning in a view used to end the application at once, skipping the save. It is reported and
// the transfers go on; under strict warnings the application quits, through the orderly stop.
TEST_F(KelvorAppTest, aQmlWarningAtRunTimeLeavesTheApplicationRunningUnlessStrict)
{
    for (const bool strict : {false, true}) {
        SCOPED_TRACE(strict ? "strict" : "by default");
        KelvorApp app(settings(), &services);
        app.setStrictWarnings(strict);
        QStringList warned;
        QStringList failed;
        QObject::connect(&app, &KelvorApp::warned, [&](const QString& message) { warned.append(message); });
        QObject::connect(&app, &KelvorApp::failed, [&](const QString& message) {
            failed.append(message);
            app.quitAfterFailure();   // what the program does with a failure
        });
        ASSERT_TRUE(showExposed(app));
        ASSERT_TRUE(eventually([&] { return app.store().isReady() && !app.store().isBusy(); },
                               [&] { return "never ready: " + describe(app.store()); }));
        const MadeTorrent torrent = makeTorrentFile(strict ? "strict" : "lenient");
        ASSERT_EQ(finish(app.store().add(QString::fromStdString(torrent.torrentPath), downloads(), false, false)), true)
            << describe(app.store());

        QSignalSpy quitFinished(&app, &KelvorApp::quitFinished);
        provokeQmlWarning(app);
        ASSERT_TRUE(eventually([&] { return !warned.isEmpty(); }, [] { return std::string("no warning reported"); }));
        // The one warning this test asked for is no fault of the views.
        for (const QString& printed : QmlWarningTrap::takePrintedMessages())
            EXPECT_TRUE(printed.contains("missingObject")) << printed.toStdString();
        EXPECT_TRUE(warned[0].contains("missingObject")) << warned[0].toStdString();
        if (!strict) {
            QTest::qWait(100);
            EXPECT_TRUE(failed.isEmpty()) << failed.join("; ").toStdString();
            EXPECT_FALSE(app.isQuitting());
            EXPECT_TRUE(app.store().isReady());
            EXPECT_EQ(app.store().torrents().size(), 1);
            ASSERT_TRUE(finish(app.store().stop()));
            continue;
        }
        EXPECT_TRUE(app.isQuitting());
        // The program's event loop ends here; a test has none running, so it waits for the signal.
        ASSERT_TRUE(eventually([&] { return quitFinished.count() == 1; }, [&] { return describe(app.store()); }, 30'000));
        EXPECT_EQ(app.exitStatus(), 1);
        QFile manifest(stateDirectory() + "/transfers.json");
        ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
        EXPECT_TRUE(manifest.readAll().contains(torrent.id.c_str()));
    }
}

// Only "Try again" retries a failed start: showing the window again does not.
TEST_F(KelvorAppTest, aFailedStartIsRetriedOnlyWhenAsked)
{
    std::unique_ptr<KLVTorrentEngine> holder = KLVTorrentEngine::create(stateDirectory().toStdString());
    ASSERT_TRUE(holder);
    KelvorApp app(settings(), &services);
    app.setTrayAvailableForTesting(true);   // closing keeps Kelvor running
    ASSERT_TRUE(showExposed(app));
    TorrentStore& store = app.store();
    ASSERT_TRUE(eventually([&] { return store.statusMessage() == "Couldn’t start Kelvor" && !store.isBusy(); },
                           [&] { return describe(store); }));
    holder->shutdown();
    holder.reset();

    app.mainWindow()->close();
    ASSERT_TRUE(eventually([&] { return app.mainWindow() == nullptr; }, [] { return std::string("window kept"); }));
    app.showMainWindow();
    EXPECT_FALSE(store.isBusy());
    EXPECT_EQ(store.statusMessage(), "Couldn’t start Kelvor");

    auto* retry = item(app, "tryAgainButton");
    ASSERT_TRUE(retry && retry->isVisible());
    QMetaObject::invokeMethod(retry, "clicked");
    ASSERT_TRUE(eventually([&] { return store.isReady(); }, [&] { return describe(store); }));
    EXPECT_TRUE(finish(store.stop()));
}

// The window comes back as the user left it: its frame, and the list's filter and the shelf's
// section, both when it is shown again and at the next start; maximized comes back maximized.
TEST_F(KelvorAppTest, theWindowRemembersItself)
{
    const QRect frame(40, 30, 700, 480);
    {
        KelvorApp app(settings(), &services);
        app.setTrayAvailableForTesting(true);   // closing keeps Kelvor running
        collectFailures(app);
        ASSERT_TRUE(showExposed(app));
        QQuickWindow* window = app.mainWindow();
        window->setGeometry(frame);
        ASSERT_TRUE(eventually([&] { return window->geometry() == frame; }, [] { return std::string("not moved"); }));
        QObject* content = window->property("content").value<QObject*>();
        content->setProperty("filter", QStringLiteral("Seeding"));
        content->setProperty("detailSection", QStringLiteral("trackers"));
        window->close();
        ASSERT_TRUE(eventually([&] { return app.mainWindow() == nullptr; }, [] { return std::string("still open"); }));
        ASSERT_TRUE(showExposed(app));
        EXPECT_EQ(app.mainWindow()->geometry(), frame);
        content = app.mainWindow()->property("content").value<QObject*>();
        EXPECT_EQ(content->property("filter").toString(), "Seeding");
        EXPECT_EQ(content->property("shownSection").toString(), "trackers");
        content->setProperty("showFiles", true);
        app.mainWindow()->showMaximized();
        app.requestQuit();
        ASSERT_TRUE(eventually([&] { return app.isQuitting() && !app.store().isReady(); },
                               [&] { return describe(app.store()); }));
    }
    KelvorApp again(settings(), &services);
    collectFailures(again);
    ASSERT_TRUE(showExposed(again));
    EXPECT_TRUE(again.mainWindow()->windowStates().testFlag(Qt::WindowMaximized));
    QObject* content = again.mainWindow()->property("content").value<QObject*>();
    EXPECT_EQ(content->property("shownSection").toString(), "files");
}

// Without a tray, closing the window while transfers run says once that Kelvor keeps running;
// with nothing running, or with "Quit when the window is closed", closing quits.
TEST_F(KelvorAppTest, closingTheWindowWithoutATray)
{
    const MadeTorrent torrent = makeTorrentFile("kept", {.fileSizes = {40'000}});
    {
        KelvorApp app(settings(), &services);
        app.setTrayAvailableForTesting(false);
        collectFailures(app);
        QSignalSpy said(&app, &KelvorApp::keptRunning);
        ASSERT_TRUE(showExposed(app));
        TorrentStore& store = app.store();
        ASSERT_TRUE(eventually([&] { return store.isReady(); }, [&] { return describe(store); }));
        ASSERT_EQ(finish(store.add(QString::fromStdString(torrent.torrentPath), QString::fromStdString(torrent.savePath),
                                   true, false)),
                  true)
            << describe(store);
        ASSERT_TRUE(eventually([&] { return store.hasActiveTransfers(); }, [&] { return describe(store); }));
        for (int close = 0; close < 2; ++close) {
            app.mainWindow()->close();
            ASSERT_TRUE(eventually([&] { return app.mainWindow() == nullptr; }, [] { return std::string("open"); }));
            QTest::qWait(50);
            EXPECT_FALSE(app.isQuitting());
            if (close == 0)
                ASSERT_TRUE(showExposed(app));
        }
        ASSERT_EQ(said.count(), 1) << "said once a run";
        EXPECT_EQ(said[0][0].toString(),
                  "Kelvor keeps seeding 1 transfer in the background. Open it again from your applications.");

        ASSERT_TRUE(showExposed(app));
        store.pauseOrResumeAll();
        ASSERT_TRUE(eventually([&] { return !store.hasActiveTransfers(); }, [&] { return describe(store); }));
        app.mainWindow()->close();
        EXPECT_TRUE(eventually([&] { return app.isQuitting(); }, [] { return std::string("still running"); }))
            << "nothing runs and nothing shows that Kelvor would";
        ASSERT_TRUE(eventually([&] { return !store.isReady(); }, [&] { return describe(store); }));
    }
    KelvorApp withTray(settings(), &services);
    withTray.setTrayAvailableForTesting(true);
    withTray.setQuitWhenWindowClosed(true);
    collectFailures(withTray);
    ASSERT_TRUE(showExposed(withTray));
    withTray.mainWindow()->close();
    EXPECT_TRUE(eventually([&] { return withTray.isQuitting(); }, [] { return std::string("still running"); }));
    EXPECT_TRUE(settingsOnDisk()->value(KelvorApp::kQuitWhenClosedKey).toBool()) << "a preference, kept";
}
