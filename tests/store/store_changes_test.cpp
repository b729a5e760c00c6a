// The store kept by the engine's changes: always what a full snapshot would make of it, with
// signals only for what changed.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "tests/store/store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using kelvor::test::StoreTest;
using kelvor::test::describe;
using kelvor::test::eventually;
using kelvor::test::finish;
using kelvor::test::transferSnapshot;

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QStringList idsOf(const QList<TorrentSnapshot>& torrents)
{
    QStringList ids;
    for (const TorrentSnapshot& torrent : torrents)
        ids.append(torrent.id);
    return ids;
}

// Without hasFiles the snapshot's own file list is not to be believed, and the store keeps the
// files it already has.
TransferChange changeOf(TorrentSnapshot torrent, bool hasFiles = true)
{
    return {std::move(torrent), hasFiles};
}

// Counts every signal the store sends for transfers.
struct TransferSignals {
    // The spies count from construction, so a test builds this only after its setup has sent its
    // own signals.
    explicit TransferSignals(TorrentStore& store)
        : torrents(&store, &TorrentStore::torrentsChanged)
        , selected(&store, &TorrentStore::selectedTorrentChanged)
    {
    }
    QString text() const
    {
        return QStringLiteral("torrents %1, selected %2").arg(torrents.count()).arg(selected.count());
    }
    QSignalSpy torrents, selected;
};

} // namespace

class StoreChangesTest : public StoreTest {};

TEST_F(StoreChangesTest, changesBringTheStoreWhereAFullSnapshotWould)
{
    // Every starting transfer carries these files, so a change that wrongly emptied a list would
    // show up in the comparison with the expected transfers.
    const QList<TorrentFile> files = {{0, "a", 100, 50, true}, {1, "b", 100, 0, false}};
    const TorrentSnapshot old = transferSnapshot("old", TorrentState::paused, 10, files);
    const TorrentSnapshot tieB = transferSnapshot("tieB", TorrentState::paused, 20, files);
    const TorrentSnapshot newest = transferSnapshot("new", TorrentState::seeding, 30, files);
    TorrentSnapshot oldRunning = old;
    oldRunning.state = TorrentState::downloading;
    oldRunning.files = {};   // as decoded from an object without "files"
    // Going from 10 to 40 takes the transfer past both 20 and 30, from last place to first.
    TorrentSnapshot oldMovedUp = old;
    oldMovedUp.addedAt = 40;

    struct Case {
        const char* name;
        EngineChanges changes;
        QList<TorrentSnapshot> expected;   // in the store's order
        bool torrentsSignal;
        bool selectedSignal;               // "old" is selected
        // What the feed's transfersChanged names (none at all without torrentsSignal).
        QStringList changedIDs = {};
        QStringList removedIDs = {};
        bool orderChanged = false;
    };
    // A changed state alone leaves orderChanged false; adding, removing or moving a transfer sets
    // it. Only real differences are named: "unknown" is not reported as removed, and in the last
    // row "new" is listed by the engine but is the same as before, so it is missing from the
    // changed ids. That row removes the selected "old", which is why the selection signals too,
    // whereas removing "tieB" leaves the selection quiet.
    const std::vector<Case> cases = {
        {"nothing changed", {}, {newest, tieB, old}, false, false},
        {"the same objects again", {.changed = {changeOf(old), changeOf(tieB, false)}}, {newest, tieB, old}, false, false},
        {"a change without files keeps them",
         {.changed = {changeOf(oldRunning, false)}}, {newest, tieB, [&] { TorrentSnapshot t = oldRunning; t.files = files; return t; }()}, true, true,
         {"old"}},
        {"a new transfer among equal times goes by id",
         {.changed = {changeOf(transferSnapshot("tieA", TorrentState::paused, 20))}},
         {newest, transferSnapshot("tieA", TorrentState::paused, 20), tieB, old}, true, false, {"tieA"}, {}, true},
        {"a new time moves the transfer", {.changed = {changeOf(oldMovedUp, false)}}, {oldMovedUp, newest, tieB}, true, true,
         {"old"}, {}, true},
        {"removed", {.removed = {"tieB", "unknown"}}, {newest, old}, true, false, {}, {"tieB"}, true},
        {"complete drops what it does not list", {.complete = true, .changed = {changeOf(newest, false)}}, {newest}, true, true,
         {}, {"tieB", "old"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = makeStore();
        EngineSnapshot start;
        // Given out of order on purpose; apply sorts them to 30, 20, 10, the order from which each
        // case starts.
        start.torrents = {old, newest, tieB};
        store->apply(start);
        store->setSelectedID("old");
        // Created after the snapshot and the selection, so only signals from applyChanges are
        // counted.
        TransferSignals heard(*store);
        QSignalSpy feed(store.get(), &TransferFeed::transfersChanged);
        store->applyChanges(c.changes);
        EXPECT_EQ(store->torrents(), c.expected) << idsOf(store->torrents()).join(' ').toStdString();
        // Asserted, since the lines below index the first emission and need it to exist.
        ASSERT_EQ(feed.count(), c.torrentsSignal ? 1 : 0);
        if (c.torrentsSignal) {
            EXPECT_EQ(feed.at(0).at(0).toStringList(), c.changedIDs);
            EXPECT_EQ(feed.at(0).at(1).toStringList(), c.removedIDs);
            EXPECT_EQ(feed.at(0).at(2).toBool(), c.orderChanged);
        }
        // Found by id where the list holds it, and the running ones as the list says.
        for (const TorrentSnapshot& torrent : store->torrents())
            EXPECT_EQ(store->find(torrent.id), &torrent) << torrent.id.toStdString();
        EXPECT_EQ(store->find("tieB") != nullptr, idsOf(store->torrents()).contains("tieB"));
        EXPECT_EQ(store->hasActiveTransfers(),
                  std::any_of(store->torrents().cbegin(), store->torrents().cend(),
                              [](const TorrentSnapshot& torrent) { return isRunning(torrent); }));
        // The same state as the full snapshot of it.
        auto full = makeStore();
        // The expected list is already in the store's order, and apply keeps the order of equal
        // times, so "tieA" and "tieB" stay as the case lists them.
        EngineSnapshot snapshot;
        snapshot.torrents = c.expected;
        full->apply(snapshot);
        EXPECT_EQ(full->torrents(), store->torrents());
        EXPECT_EQ(heard.torrents.count() > 0, c.torrentsSignal) << heard.text().toStdString();
        EXPECT_EQ(heard.selected.count() > 0, c.selectedSignal) << heard.text().toStdString();
    }
}

TEST_F(StoreChangesTest, pollsFollowTheEngineAndAStillPollSignalsNothing)
{
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    std::vector<QString> ids;
    for (const char* name : {"first", "second", "third"}) {
        const kelvor::test::MadeTorrent torrent = makeTorrentFile(name);
        // Comparing with true fails both for a task that missed the deadline, which gives no
        // value, and for an add that returned false.
        ASSERT_EQ(finish(store->add(qs(torrent.torrentPath), downloads(), false, false)), true) << describe(*store);
        ids.push_back(qs(torrent.id));
    }
    store->setSelectedID(ids[1]);
    // Neither this nor the removal is waited for here; the wait further down covers both.
    store->togglePause(ids[0]);
    store->remove(ids[2]);

    EngineWorker& worker = store->workerForTesting();
    // Asks the engine directly through the worker, independently of what the store has gathered
    // from changes, and sorts newest first as the store does. A failed fetch gives an empty list,
    // which cannot meet the size of 2 awaited below, so the wait simply tries again.
    const auto fullSnapshot = [&] {
        auto fetched = finish(worker.perform<EngineSnapshot>([](KLVTorrentEngine& engine) {
            return EngineWorker::fetchSnapshot(engine);
        }));
        if (!fetched || !fetched->ok())
            return QList<TorrentSnapshot>();
        QList<TorrentSnapshot> sorted = fetched->value->torrents;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const TorrentSnapshot& a, const TorrentSnapshot& b) { return a.addedAt > b.addedAt; });
        return sorted;
    };
    QList<TorrentSnapshot> full;
    // The store's own polls catch up with the operations and settle.
    ASSERT_TRUE(eventually(
        [&] {
            // Fetched afresh on each try, because the engine is still moving. Two transfers remain
            // after the removal; newest first, full[1] is the first one added, so its running
            // state shows that togglePause has taken effect. The list lives outside the lambda so
            // that the failure message can print the last one seen.
            full = fullSnapshot();
            return full.size() == 2 && store->torrents() == full && isRunning(full[1]);
        },
        [&] { return describe(*store) + " vs " + idsOf(full).join(' ').toStdString(); }));

    // Once still, a poll finds nothing, and applying it tells the views nothing.
    TransferSignals heard(*store);
    QSignalSpy rates(store.get(), &TorrentStore::downloadRateChanged);
    QSignalSpy status(store.get(), &TorrentStore::statusMessageChanged);
    for (int poll = 0; poll < 3; ++poll) {
        SCOPED_TRACE(poll);
        const auto changes = finish(worker.changes());
        ASSERT_TRUE(changes && changes->ok());
        // The text after << is evaluated only when the expectation fails, so first() is not called
        // on an empty list.
        EXPECT_TRUE(changes->value->changed.isEmpty()) << changes->value->changed.first().torrent.name.toStdString();
        EXPECT_TRUE(changes->value->removed.isEmpty());
        store->applyChanges(*changes->value);
    }
    // Waiting on the worker runs the event loop, so signals from the store's own polls in that
    // time would count here as well.
    EXPECT_EQ(heard.torrents.count() + heard.selected.count() + rates.count() + status.count(), 0)
        << heard.text().toStdString();
    EXPECT_EQ(store->torrents(), fullSnapshot());
}
