// The views that read transfers follow any TransferFeed: this one is made here, and the test
// program links the views and the model's values only, neither the store nor the engine.
#include "model/views/detail_shelf/detail_shelf_presenter.h"
#include "model/views/main_window/visible_transfers_model.h"
#include "tests/views/transfer_list_feed.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Publishes transfers of these names, their ids made from them.
class PublishingFeed : public TransferListFeed {
public:
    void publish(const QStringList& names)
    {
        QList<TorrentSnapshot> torrents;
        for (const QString& name : names) {
            TorrentSnapshot torrent;
            torrent.id = QStringLiteral("id-") + name;
            torrent.name = name;
            torrents.append(torrent);
        }
        TransferListFeed::publish(torrents);
    }
};

} // namespace

// Each follows the feed it was last given: its transfers at once and with every publication, none
// of the previous feed's, and no feed once that one is gone.
TEST(StoreFollowingTest, viewsFollowTheFeedTheyAreGivenAndOnlyThatOne)
{
    auto first = std::make_unique<PublishingFeed>();
    auto second = std::make_unique<PublishingFeed>();
    VisibleTransfersModel list;
    DetailShelfPresenter shelf;
    shelf.setTransferID(QStringLiteral("id-beta"));
    first->publish({"alpha", "beta"});

    QSignalSpy listFeeds(&list, &VisibleTransfersModel::storeChanged);
    list.setFeed(first.get());
    shelf.setStore(first.get());
    EXPECT_EQ(list.ids(), QStringList({"id-alpha", "id-beta"}));
    EXPECT_EQ(shelf.name(), "beta");
    list.setFeed(first.get());
    EXPECT_EQ(listFeeds.count(), 1);

    first->publish({"gamma"});
    EXPECT_EQ(list.ids(), QStringList({"id-gamma"}));
    EXPECT_FALSE(shelf.exists());

    list.setFeed(second.get());
    shelf.setStore(second.get());
    EXPECT_TRUE(list.ids().isEmpty());
    first->publish({"beta"});
    EXPECT_TRUE(list.ids().isEmpty());
    EXPECT_FALSE(shelf.exists());
    second->publish({"beta", "delta"});
    EXPECT_EQ(list.ids(), QStringList({"id-beta", "id-delta"}));
    EXPECT_EQ(shelf.name(), "beta");

    // A change reaches the shelf only when it names the shown transfer.
    QSignalSpy shelfTexts(&shelf, &DetailShelfPresenter::textsChanged);
    TorrentSnapshot delta = *second->find("id-delta");
    delta.name = "delta renamed";
    second->change({delta});
    EXPECT_EQ(shelfTexts.count(), 0);
    EXPECT_EQ(list.data(list.index(1), VisibleTransfersModel::NameRole), "delta renamed");
    TorrentSnapshot beta = *second->find("id-beta");
    beta.name = "beta renamed";
    second->change({beta});
    EXPECT_EQ(shelfTexts.count(), 1);
    EXPECT_EQ(shelf.name(), "beta renamed");

    second.reset();
    EXPECT_EQ(list.feed(), nullptr);
    EXPECT_EQ(shelf.store(), nullptr);
}
