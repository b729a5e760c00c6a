// The whole application with a tray: the real store and engine (offline, temporary state
// directory) download from a seed on 127.0.0.1 at a limited rate, and the tray item follows the
// download on a private session bus until it is paused from the summary.
#include "model/store/torrent_store.h"
#include "tests/support/seed_peer.h"
#include "tests/ui/support/app_fixture.h"
#include "ui/tray/download_status_item.h"
#include "app/kelvor_app.h"

#include <QProcess>
#include <QQuickItem>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

class TrayAppTest : public AppTest {
protected:
    ~TrayAppTest() override
    {
        if (m_watcher.state() != QProcess::NotRunning) {
            m_watcher.kill();
            m_watcher.waitForFinished(5000);
        }
    }

    testing::AssertionResult startWatcher()
    {
        m_watcher.start(QStringLiteral(KELVOR_TRAY_WATCHER), {});
        QByteArray said;
        if (!eventually([&] {
                said += m_watcher.readAllStandardOutput();
                return said.contains("ready") || m_watcher.state() == QProcess::NotRunning;
            }, [&] { return "watcher said " + said.toStdString(); }) || !said.contains("ready"))
            return testing::AssertionFailure() << "the watcher is not ready: " << said.toStdString();
        return testing::AssertionSuccess();
    }

    QProcess m_watcher;
};

}   // namespace

TEST_F(TrayAppTest, theItemFollowsARealDownloadUntilTheSummaryPausesIt)
{
    ASSERT_TRUE(startWatcher());
    const MadeTorrent torrent = makeTorrentFile("tray-payload", {.fileSizes = {3'000'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath, {});

    KelvorApp app(settings(), &services);
    collectFailures(app);
    app.showMainWindow();
    TorrentStore& store = app.store();
    ASSERT_TRUE(eventually([&] { return store.isReady(); }, [&] { return "never ready: " + describe(store); }));
    DownloadStatusItem* tray = app.downloads();
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->item(), nullptr);

    // Slow enough to be seen downloading for a few snapshots.
    SpeedLimits limits;
    limits.download = {true, 1, SpeedUnit::megabytes};
    store.setLimits(limits);
    ASSERT_EQ(finish(store.add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(store);
    ASSERT_TRUE(connectToSeed(store, torrent, seed.port()));

    // Downloading: the item shows, with the count and a rate in its tooltip.
    ASSERT_TRUE(eventually([&] { return tray->item() && tray->item()->toolTip().startsWith("Kelvor · 1 download · "); },
                           [&] { return "no item: " + describe(store); }));
    tray->togglePopover();
    ASSERT_TRUE(tray->summaryWindow());
    QQuickItem* name = nullptr;
    ASSERT_TRUE(eventually([&] {
        QQuickWindow* summary = tray->summaryWindow();
        auto* list = summary ? summary->findChild<QQuickItem*>(QStringLiteral("summaryList")) : nullptr;
        QQuickItem* row = listRow(list, 0);
        name = row ? row->findChild<QQuickItem*>(QStringLiteral("summaryRowName")) : nullptr;
        return name != nullptr;
    }, [&] { return std::string(tray->summaryWindow() ? "no row in the summary" : "no summary") + "; " + describe(store); }));
    EXPECT_EQ(name->property("text").toString(), "tray-payload");

    // The row's pause button pauses the real transfer; with nothing left downloading the item
    // and the summary go at the next snapshot.
    QQuickWindow* summary = tray->summaryWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(summary, 5000));
    auto* pause = name->parentItem()->parentItem()->findChild<QQuickItem*>(QStringLiteral("summaryRowPause"));
    ASSERT_TRUE(pause);
    QTest::mouseClick(summary, Qt::LeftButton, Qt::NoModifier,
                      pause->mapToScene(QPointF(pause->width() / 2, pause->height() / 2)).toPoint());
    ASSERT_TRUE(eventually([&] { return tray->item() == nullptr; },
                           [&] { return "still downloading: " + describe(store); }));
    EXPECT_EQ(tray->summaryWindow(), nullptr);
    ASSERT_EQ(store.torrents().size(), 1);
    EXPECT_EQ(store.torrents().first().state, TorrentState::paused);
    EXPECT_TRUE(finish(store.stop()));
    EXPECT_EQ(m_failures, QStringList());
}
