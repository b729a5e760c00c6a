// The shelf's sections in the real application: the real store, engine and details, a torrent
// seeded on 127.0.0.1 and added without a tracker.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/torrent_store.h"
#include "model/store/transfer_details.h"
#include "tests/support/seed_peer.h"
#include "tests/ui/support/app_fixture.h"
#include "app/kelvor_app.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

class TransferDetailsAppTest : public AppTest {
protected:
    void click(KelvorApp& app, QQuickItem* target)
    {
        ASSERT_TRUE(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(app.mainWindow(), Qt::LeftButton, {}, centre.toPoint());
    }
    // A segment of the shelf's section switch: made by a repeater, so found through the items.
    QQuickItem* segment(KelvorApp& app, const QString& section)
    {
        QQuickItem* bar = item(app, "sectionSwitch");
        QList<QQuickItem*> pending = bar ? bar->childItems() : QList<QQuickItem*>();
        while (!pending.isEmpty()) {
            QQuickItem* next = pending.takeFirst();
            if (next->objectName() == "section_" + section)
                return next;
            pending += next->childItems();
        }
        return nullptr;
    }
};

}   // namespace

TEST_F(TransferDetailsAppTest, theSectionsShowTheSelectedTransfersPeersAndTrackers)
{
    const MadeTorrent torrent = makeTorrentFile("details-payload", {.fileSizes = {3'000'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);

    KelvorApp app(settings(), &services);
    app.setTrayAvailableForTesting(true);   // closing keeps Kelvor running
    collectFailures(app);
    ASSERT_TRUE(showExposed(app));
    TorrentStore& store = app.store();
    ASSERT_TRUE(eventually([&] { return store.isReady(); }, [&] { return "never ready: " + describe(store); }));
    ASSERT_EQ(finish(store.add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(store);
    const int port = seed.port();
    const std::string torrentID = torrent.id;
    const auto connected = finish(store.worker().perform<std::monostate>([port, torrentID](KLVTorrentEngine& engine) {
        EngineError error;
        // Slow, so that the seed is still sending while the sections are looked at.
        return engine.setDownloadLimit(150'000, 0, &error) && engine.connectPeerHost("127.0.0.1", port, torrentID, &error)
            ? workDone()
            : WorkDone::failure(QString::fromStdString(error.description));
    }));
    ASSERT_TRUE(connected && connected->ok());
    const QString id = QString::fromStdString(torrent.id);
    store.setSelectedID(id);
    TransferDetails& details = app.details();
    EXPECT_EQ(details.transferID(), id);
    EXPECT_EQ(details.section(), "");

    // Peers: the seed on loopback, asked for only while the section is shown.
    ASSERT_TRUE(eventually([&] { return segment(app, "peers") && segment(app, "peers")->isVisible(); },
                           [] { return std::string("no section switch"); }));
    ASSERT_NO_FATAL_FAILURE(click(app, segment(app, "peers")));
    EXPECT_EQ(details.section(), "peers");
    // The list makes its first row's delegate at its next polish, after its count grew.
    const auto firstAddress = [&]() -> QQuickItem* {
        QQuickItem* list = item(app, "peerList");
        QQuickItem* row = list && list->property("count").toInt() >= 1 ? listRow(list, 0) : nullptr;
        return row ? row->findChild<QQuickItem*>("peerAddress") : nullptr;
    };
    ASSERT_TRUE(eventually([&] { return firstAddress() != nullptr; },
                           [&] { return "peers: " + std::to_string(details.peers()->rowCount()); }, 20'000));
    QQuickItem* address = firstAddress();
    EXPECT_TRUE(address->property("text").toString().startsWith("127.0.0.1:")) << address->property("text").toString().toStdString();

    // Trackers: none, so the hint; a tracker added in the field shows as a row.
    ASSERT_NO_FATAL_FAILURE(click(app, segment(app, "trackers")));
    EXPECT_EQ(details.section(), "trackers");
    ASSERT_TRUE(eventually([&] { return item(app, "trackersHint") && item(app, "trackersHint")->isVisible(); },
                           [] { return std::string("no hint"); }));
    QQuickItem* field = item(app, "trackerField");
    ASSERT_TRUE(field);
    field->setProperty("text", "http://127.0.0.1:9/announce");
    ASSERT_NO_FATAL_FAILURE(click(app, item(app, "addTrackerButton")));
    ASSERT_TRUE(eventually([&] {
        return details.trackers()->rowCount() == 1 && item(app, "trackersHint") && !item(app, "trackersHint")->isVisible();
    }, [&] { return "trackers: " + std::to_string(details.trackers()->rowCount()); }));
    EXPECT_EQ(details.trackers()->rows().front().id, "http://127.0.0.1:9/announce");

    // "Download in order" from the shelf reaches the engine and comes back in the details.
    QQuickItem* box = item(app, "downloadInOrderBox");
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->property("checked").toBool());
    ASSERT_NO_FATAL_FAILURE(click(app, box));
    ASSERT_TRUE(eventually([&] { return details.downloadInOrder() && box->property("checked").toBool(); },
                           [] { return std::string("not in order"); }));

    // A closed window asks for nothing.
    app.mainWindow()->close();
    ASSERT_TRUE(eventually([&] { return app.mainWindow() == nullptr; }, [] { return std::string("window kept"); }));
    EXPECT_EQ(details.section(), "");
    EXPECT_TRUE(finish(store.stop()));
    EXPECT_EQ(m_failures, QStringList());
}
