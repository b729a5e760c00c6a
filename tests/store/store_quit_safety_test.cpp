// What quitting and the operation chain promise the user, over a real engine in offline mode:
// every operation asked for before Quit is saved, each operation runs after the one before it has
// finished, an exception in the store's own steps holds up neither, and nothing the engine
// reports after Quit began is shown.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "tests/store/store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

using namespace kelvor::test;

namespace {

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class StoreQuitSafetyTest : public StoreTest {
protected:
    void SetUp() override
    {
        store = makeStore();
        ASSERT_TRUE(startStore(*store));
    }

    QString addRunning(const std::string& name)
    {
        const MadeTorrent torrent = makeTorrentFile(name);
        EXPECT_EQ(finish(store->add(qs(torrent.torrentPath), downloads(), true, false)), true) << describe(*store);
        return qs(torrent.id);
    }

    std::unique_ptr<TorrentStore> store;
};

// Operations queued behind each other and Quit right after them: the stop must wait for the last
// one, not just for those already at the engine, or the later pauses are lost.
TEST_F(StoreQuitSafetyTest, quitSavesEveryOperationQueuedBeforeIt)
{
    const QStringList ids = {addRunning("first"), addRunning("second"), addRunning("third")};
    ASSERT_TRUE(eventually([&] { return !store->isBusy() && store->torrents().size() == 3; }, [&] { return describe(*store); }));
    for (const QString& id : ids)
        store->togglePause(id);
    ASSERT_TRUE(finish(store->stop()));
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();

    EngineError error;
    std::unique_ptr<KLVTorrentEngine> reopened = KLVTorrentEngine::create(stateDirectory().toStdString(), &error);
    ASSERT_TRUE(reopened) << error.description;
    const WorkResult<EngineSnapshot> saved = EngineWorker::fetchSnapshot(*reopened);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    ASSERT_EQ(saved.value->torrents.size(), 3);
    for (const TorrentSnapshot& torrent : saved.value->torrents) {
        SCOPED_TRACE(torrent.name.toStdString());
        EXPECT_EQ(torrent.state, TorrentState::paused);
    }
    reopened->shutdown();
}

// Each link of the chain starts when the one before it has finished, refresh included: then every
// operation's own refresh shows its effect. Had the links overlapped, the engine would have run
// them all before the first refresh, and the views would never show the states in between.
TEST_F(StoreQuitSafetyTest, eachOperationRunsAfterThePreviousOneHasFinished)
{
    const QString id = addRunning("alternating");
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    ASSERT_TRUE(isRunning(*store->torrent(id)));
    QList<bool> pausedSeen;
    QObject::connect(store.get(), &TorrentStore::torrentsChanged, [&] {
        const std::optional<TorrentSnapshot> torrent = store->torrent(id);
        const bool paused = torrent && torrent->state == TorrentState::paused;
        if (pausedSeen.isEmpty() || pausedSeen.last() != paused)
            pausedSeen.append(paused);
    });
    // Each toggle goes by the state the caller saw, as a user's quick clicks would.
    for (const TorrentState seen : {TorrentState::seeding, TorrentState::paused, TorrentState::seeding, TorrentState::paused}) {
        TorrentSnapshot torrent = *store->torrent(id);
        torrent.state = seen;
        store->togglePause(torrent);
    }
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    EXPECT_EQ(pausedSeen, QList<bool>({true, false, true, false}));
    ASSERT_TRUE(finish(store->stop()));
}

// An exception out of the store's own steps (here an operation's completion) is shown once, with
// its text or a general one; the operations after it still run and quitting still ends.
TEST_F(StoreQuitSafetyTest, anExceptionOutOfTheStoresStepsIsShownAndNothingWaitsForIt)
{
    const QString id = addRunning("going on");
    struct Case {
        const char* name;
        std::function<void()> completion;
        QString shown;
        bool pausedAfter;
    };
    const std::vector<Case> cases = {
        {"a standard exception", [] { throw std::runtime_error("The import broke."); }, "The import broke.", true},
        {"anything else", [] { throw 42; }, "Something went wrong. Try again.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->setErrorMessage(QString());
        QSignalSpy shown(store.get(), &TorrentStore::errorMessageChanged);
        ASSERT_TRUE(store->performInOrder([](KLVTorrentEngine&) { return workDone(); }, c.completion));
        store->togglePause(id);
        ASSERT_TRUE(eventually(
            [&] { return !store->isBusy() && (store->torrent(id)->state == TorrentState::paused) == c.pausedAfter; },
            [&] { return describe(*store); }));
        EXPECT_EQ(store->errorMessage(), c.shown);
        EXPECT_EQ(shown.count(), 1);
    }
    store->togglePause(id);
    ASSERT_TRUE(finish(store->stop()));
}

// A snapshot asked for just before Quit arrives after it began: it must not be shown, or the
// window would show transfers and statuses again while it says "Saving transfers…".
TEST_F(StoreQuitSafetyTest, aSnapshotArrivingAfterQuitBeganIsNotApplied)
{
    const MadeTorrent torrent = makeTorrentFile("late");
    const std::string path = torrent.torrentPath;
    const std::string folder = downloads().toStdString();
    // Added behind the store's back: only a snapshot can bring it in.
    auto added = store->workerForTesting().perform<std::monostate>([path, folder](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.addTorrentFile(path, folder, false, &error) ? workDone()
                                                                   : WorkDone::failure(QString::fromStdString(error.description));
    });
    QSignalSpy applied(store.get(), &TorrentStore::torrentsChanged);
    auto refreshing = store->refresh();
    auto stopping = store->stop();
    ASSERT_TRUE(finish(std::move(refreshing)));
    ASSERT_TRUE(finish(std::move(stopping)));
    ASSERT_TRUE(added.isFinished() && added.result().ok());
    EXPECT_EQ(applied.count(), 0);
    EXPECT_TRUE(store->torrents().isEmpty()) << describe(*store);
    EXPECT_EQ(store->statusMessage(), "Saving transfers…");
}
