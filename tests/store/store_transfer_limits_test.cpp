// A transfer's own speed limits through the store: they reach the engine and the row names them.
#include "model/transfer_presenter.h"
#include "tests/store/store_fixture.h"

#include <gtest/gtest.h>

using namespace kelvor::test;

// The cases run one after another on a single transfer, so each has to replace the limits the one
// before it left. Ending with zero for both directions shows that a limit can be taken off again,
// and that the row then drops its limit text altogether.
TEST_F(StoreTest, aTransfersOwnLimitsReachTheEngineAndTheRow)
{
    const MadeTorrent made = makeTorrentFile("limited");
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    ASSERT_EQ(finish(store->add(QString::fromStdString(made.torrentPath), QString::fromStdString(made.savePath), true, false)),
              true) << describe(*store);
    const QString id = QString::fromStdString(made.id);

    struct Case {
        const char* name;
        qint64 download;
        qint64 upload;
        QString detail;
    };
    // Zero means no limit in that direction, and the row then leaves out its arrow. The units are
    // decimal: 1'000'000 bytes per second reads as 1.0 MB/s, 2'000 as 2 KB/s.
    const std::vector<Case> cases = {
        {"both", 1'000'000, 50'000, "Seeding · Waiting for peers · Limit ↓ 1.0 MB/s ↑ 50 KB/s"},
        {"upload only", 0, 2'000, "Seeding · Waiting for peers · Limit ↑ 2 KB/s"},
        {"none", 0, 0, "Seeding · Waiting for peers"},
    };
    // Fixed, so that the decimal point in the expected texts does not depend on the machine's own
    // locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->setTransferLimits(id, c.download, c.upload);
        // The setter does not hand back a result to wait for. Reading the row at once could still
        // find the previous case's limits, so the wait is for a snapshot with both new values.
        ASSERT_TRUE(eventually(
            [&] {
                const auto current = store->torrent(id);
                return current && current->state == TorrentState::seeding && current->downloadLimit == c.download
                    && current->uploadLimit == c.upload;
            },
            [&] { return describe(*store); }));
        EXPECT_EQ(detailText(*store->torrent(id), english), c.detail);
    }
    // Out of range: refused with the engine's message, nothing changes.
    store->setTransferLimits(id, -5, 0);
    ASSERT_TRUE(eventually([&] { return !store->errorMessage().isEmpty(); }, [&] { return describe(*store); }));
    EXPECT_EQ(store->errorMessage(), "Speed limits must be between zero and 2,147,483,647 bytes per second.");
    store->setTransferLimits("unknown", 5, 5);
    ASSERT_TRUE(finish(store->stop()));
}
