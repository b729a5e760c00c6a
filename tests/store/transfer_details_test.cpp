// The shelf's details over a real store: a loopback seed and a loopback tracker feed the store's
// engine, and the details follow the section that is open, row by row.

#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "model/store/transfer_details.h"
#include "tests/store/store_fixture.h"
#include "tests/support/loopback_tracker.h"
#include "tests/support/seed_peer.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

class TransferDetailsStoreTest : public StoreTest {};

TEST_F(TransferDetailsStoreTest, followsTheOpenSectionOnlyWithRowUpdatesAndKeepsRateHistory)
{
    // At the 150'000 bytes per second set below, 1'500'000 bytes take about ten seconds, which
    // leaves time to look at the peers while data still flows.
    const MadeTorrent torrent = makeTorrentFile("inside", {.fileSizes = {1'500'000}});
    SeedPeer seed;
    // The seed reads the finished files from savePath while the store saves into downloads(), so
    // the transfer starts with nothing and really has to fetch its data.
    seed.seed(torrent.info, torrent.savePath);
    LoopbackTracker tracker;
    // These two numbers must come out again as the tracker row's seeds and peers further down.
    tracker.answer(2, 4);

    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    // The details work on the store by reference. Declared after it, they are destroyed first.
    TransferDetails details(*store);
    QAbstractItemModelTester peerTester(details.peers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester trackerTester(details.trackers(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy peerResets(details.peers(), &QAbstractItemModel::modelReset);
    QSignalSpy peerChanges(details.peers(), &QAbstractItemModel::dataChanged);
    QSignalSpy updates(&details, &TransferDetails::detailsUpdated);

    const QString id = QString::fromStdString(torrent.id);
    ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), true, false)), true)
        << describe(*store);
    const int port = seed.port();
    const std::string torrentID = torrent.id;
    // The work is handed to the store's worker, which passes in the engine, so port and id are
    // captured by value. The limit comes first and the peer is connected only if that succeeded;
    // otherwise data could flow at full speed before the limit holds.
    const auto connected = finish(store->worker().perform<std::monostate>([port, torrentID](KLVTorrentEngine& engine) {
        EngineError error;
        // Slow, so that the seed is still sending while the sections are looked at.
        return engine.setDownloadLimit(150'000, 0, &error) && engine.connectPeerHost("127.0.0.1", port, torrentID, &error)
            ? workDone()
            : WorkDone::failure(QString::fromStdString(error.description));
    }));
    // Two things can go wrong: no answer in time, which leaves the optional empty, or an answer
    // that reports a failure.
    ASSERT_TRUE(connected && connected->ok());

    // Files open: one answer for the download-in-order flag, then none however many polls pass.
    details.setTransferID(id);
    details.setSection(QStringLiteral("files"));
    ASSERT_TRUE(eventually([&] { return updates.count() == 1; }, [&] { return describe(*store); }));
    // Made after the first answer, so it counts only later changes to the list. Two of those must
    // pass without a second update, or the files section would be asking the engine again for
    // nothing.
    QSignalSpy polls(store.get(), &TorrentStore::torrentsChanged);
    ASSERT_TRUE(eventually([&] { return polls.count() >= 2; }, [&] { return describe(*store); }));
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(details.peers()->rowCount(), 0);

    details.setSection(QStringLiteral("peers"));
    // A peer row's id is its address and port, so the seed's own port identifies the row.
    const QString seedAddress = QStringLiteral("127.0.0.1:%1").arg(seed.port());
    ASSERT_TRUE(eventually(
        [&] {
            const auto& rows = details.peers()->rows();
            return rows.size() == 1 && rows[0].id == seedAddress && rows[0].downloadRate > 0;
        },
        [&] { return "peers: " + std::to_string(details.peers()->rowCount()); }));
    // Counted from here, because updates already holds those from the files section and from the
    // wait above. Two more answers give the rate a chance to change in a row that is already
    // there.
    const int seen = updates.count();
    ASSERT_TRUE(eventually([&] { return updates.count() >= seen + 2; }, [&] { return describe(*store); }));
    EXPECT_GT(peerChanges.count(), 0) << "the rate did not change in place";
    EXPECT_EQ(peerResets.count(), 0);
    // The seed has the whole torrent, so its progress is complete from the start, whatever this
    // side has downloaded.
    EXPECT_EQ(details.peers()->data(details.peers()->index(0), PeerListModel::ProgressRole).toDouble(), 1.0);
    EXPECT_EQ(details.trackers()->rowCount(), 0) << "trackers were fetched while only peers are shown";

    details.setSection(QStringLiteral("trackers"));
    // The torrent has no tracker row until this one is added. The wait then covers both the
    // announce to the loopback tracker and the section's next answer carrying its result.
    details.addTracker(QString::fromStdString(tracker.url()));
    ASSERT_TRUE(eventually(
        [&] {
            const auto& rows = details.trackers()->rows();
            return rows.size() == 1 && rows[0].status == QLatin1String("working") && rows[0].seeds == 2 &&
                   rows[0].peers == 4;
        },
        [&] { return "trackers: " + std::to_string(details.trackers()->rowCount()); }));
    // An address with an unusable scheme is refused, and the reason appears as the store's error
    // message, not in the details.
    details.addTracker(QStringLiteral("gopher://example"));
    ASSERT_TRUE(eventually([&] { return !store->errorMessage().isEmpty(); }, [&] { return describe(*store); }));
    EXPECT_EQ(store->errorMessage(), "Enter a tracker address starting with http://, https:// or udp://.");

    details.setDownloadInOrder(true);
    ASSERT_TRUE(eventually([&] { return details.downloadInOrder(); }, [&] { return describe(*store); }));

    details.setSection(QStringLiteral("pieces"));
    ASSERT_TRUE(eventually([&] { return details.pieceCount() == torrent.info->num_pieces(); },
                           [&] { return describe(*store); }));
    ASSERT_EQ(details.fileRanges().size(), 1);
    // Piece ranges are zero-based and include both ends, so a lone file runs from 0 to the piece
    // count minus one.
    EXPECT_EQ(details.fileRanges()[0], qMakePair(0, torrent.info->num_pieces() - 1));
    // The file list's current file picks out its pieces, and goes with the transfer.
    const int count = torrent.info->num_pieces();
    EXPECT_EQ(details.piecesCaption(), QStringLiteral("%1 pieces").arg(count));
    details.selectFile(0, QStringLiteral("inside"));
    EXPECT_EQ(details.emphasisFirst(), 0);
    EXPECT_EQ(details.emphasisLast(), count - 1);
    // The caption counts from one where the indexes count from zero: first 0 and last count - 1
    // read as 1 to count. The same number fills both %1 markers.
    EXPECT_EQ(details.piecesCaption(), QStringLiteral("Pieces 1–%1 of %1 hold “inside”").arg(count));
    // There is only file 0, so index 5 has no range. The emphasis goes back to -1 and the caption
    // to the plain piece count, without keeping the previous file's pieces.
    details.selectFile(5, QStringLiteral("none such"));
    EXPECT_EQ(details.emphasisFirst(), -1);
    EXPECT_EQ(details.piecesCaption(), QStringLiteral("%1 pieces").arg(count));
    // Selected again so that there is something to lose: clearing the transfer must also drop the
    // file, or its index would pick out pieces in the next transfer shown.
    details.selectFile(0, QStringLiteral("inside"));
    details.setTransferID(QString());
    EXPECT_EQ(details.selectedFile(), -1);
    EXPECT_EQ(details.emphasisFirst(), -1);
    details.setTransferID(id);

    // The history came from the polls: all transfers' and this one's, with the download in it.
    const RateHistory* mine = details.historyOf(id);
    ASSERT_NE(mine, nullptr);
    // The total is recorded for all transfers together, so it can be no shorter than the history
    // of one that was added later.
    EXPECT_GE(details.totalHistory().size(), mine->size());
    EXPECT_GT(mine->peak(), 0.0f);
    ASSERT_TRUE(finish(store->stop()));
}

// Nothing in the list changes, yet an open section is asked again every poll (a tracker's next
// announce counts down, an Announce Now is answered) and the Activity graph scrolls on.
TEST_F(TransferDetailsStoreTest, anOpenSectionAndTheGraphFollowEveryPollOfAStillLibrary)
{
    const MadeTorrent torrent = makeTorrentFile("still", {.fileSizes = {50'000}});
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), false, false)), true)
        << describe(*store);
    TransferDetails details(*store);
    details.setTransferID(QString::fromStdString(torrent.id));
    details.setSection(QStringLiteral("trackers"));
    // Settled: the add's own refreshes are over.
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    // Both spies start only after the store has settled, so the changes caused by adding the
    // torrent are not counted against the still library.
    QSignalSpy changes(store.get(), &TorrentStore::torrentsChanged);
    QSignalSpy updates(&details, &TransferDetails::detailsUpdated);
    const int history = details.totalHistory().size();
    // The total history grows by one sample a poll even when nothing moves, so it serves as the
    // clock here: three more samples mean three polls have passed.
    ASSERT_TRUE(eventually([&] { return details.totalHistory().size() >= history + 3; },
                           [&] { return describe(*store); }, 10'000));
    EXPECT_EQ(changes.count(), 0);
    // An answer arrives some time after its poll, so the last one may still be on its way. Two
    // updates for three samples are enough.
    EXPECT_GE(updates.count(), 2);
    ASSERT_TRUE(finish(store->stop()));
}
