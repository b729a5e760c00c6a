// A library that the engine restores a chunk at a time: the store shows the transfers restored so
// far with "Restoring … of …", then the whole library; quitting before the end loses nothing.
#include "engine/torrent_engine.h"
#include "model/store/completion_notifier.h"
#include "model/store/engine_worker.h"
#include "tests/store/store_fixture.h"
#include "tests/support/state_directory_writer.h"

#include <libtorrent/write_resume_data.hpp>

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

using namespace kelvor::test;
using namespace std::chrono_literals;

namespace {

constexpr int kTransfers = 5;

} // namespace

class StoreRestoreTest : public StoreTest {
protected:
    void SetUp() override { writeLibrary(true); }

    void writeLibrary(bool paused)
    {
        StateDirectoryWriter state(stateDirectory().toStdString());
        std::vector<nlohmann::json> records;
        ids.clear();
        for (int i = 0; i < kTransfers; ++i) {
            const MadeTorrent torrent = makeTorrentFile("restored-" + std::to_string(i));
            state.writeTorrentFile(torrent);
            records.push_back(recordFor(torrent, {.paused = paused, .addedAt = 1'700'000'000.0 + i}));
            ids.prepend(QString::fromStdString(torrent.id));
        }
        state.writeManifest(records);
    }

    // The library as the next start finds it; fails the test when it cannot be read.
    QList<TorrentSnapshot> savedLibrary()
    {
        EngineError error;
        std::unique_ptr<KLVTorrentEngine> reopened = KLVTorrentEngine::create(stateDirectory().toStdString(), &error);
        EXPECT_TRUE(reopened) << error.description;
        if (!reopened)
            return {};
        const WorkResult<EngineSnapshot> saved = EngineWorker::fetchSnapshot(*reopened);
        EXPECT_TRUE(saved.ok()) << saved.error.toStdString();
        reopened->shutdown();
        return saved.ok() ? saved.value->torrents : QList<TorrentSnapshot>();
    }

    QStringList shownIDs(const TorrentStore& store) const
    {
        QStringList shown;
        for (const TorrentSnapshot& torrent : store.torrents())
            shown.append(torrent.id);
        return shown;
    }

    QStringList ids; // newest first
};

TEST_F(StoreRestoreTest, showsThePartOfTheLibraryRestoredWithTheCountThenAllOfIt)
{
    auto store = makeStore();
    // One transfer before the first snapshot, then one per job.
    store->workerForTesting().setRestoreBudgetsForTesting(0ms, 0ms);
    // What the views see as the store becomes ready (the rest follows within moments).
    QStringList firstShown;
    bool seenReady = false;
    QString firstText;
    QObject::connect(store.get(), &TorrentStore::isReadyChanged, store.get(), [&] {
        if (!store->isReady() || seenReady)
            return;
        seenReady = true;
        firstShown = shownIDs(*store);
        firstText = store->restoringText();
    });
    QSignalSpy restoring(store.get(), &TorrentStore::restoringChanged);
    ASSERT_TRUE(startStore(*store));
    EXPECT_EQ(firstShown, ids.mid(0, 1));
    EXPECT_EQ(firstText, "Restoring 1 of 5…");

    ASSERT_TRUE(eventually([&] { return store->torrents().size() == kTransfers; }, [&] { return describe(*store); }));
    EXPECT_EQ(shownIDs(*store), ids);
    EXPECT_TRUE(store->restoringText().isEmpty());
    EXPECT_FALSE(store->restoring());
    EXPECT_GE(restoring.count(), 2); // shown, then cleared
    EXPECT_EQ(store->statusMessage(), "Transfers paused");
}

TEST_F(StoreRestoreTest, quittingWhileRestoringKeepsEveryTransfer)
{
    auto store = makeStore();
    // Nothing restored after the first snapshot: the quit surely comes in the middle.
    store->workerForTesting().setRestoreBudgetsForTesting(0ms, std::nullopt);
    ASSERT_TRUE(startStore(*store));
    ASSERT_EQ(store->torrents().size(), 1);
    ASSERT_EQ(store->restoringText(), "Restoring 1 of 5…");
    ASSERT_TRUE(finish(store->stop()));
    EXPECT_TRUE(store->stopFailure().isEmpty()) << store->stopFailure().toStdString();
    EXPECT_TRUE(store->restoringText().isEmpty());
    store.reset();

    QStringList savedIDs;
    for (const TorrentSnapshot& torrent : savedLibrary()) {
        savedIDs.append(torrent.id);
        EXPECT_EQ(torrent.state, TorrentState::paused) << torrent.name.toStdString();
    }
    EXPECT_EQ(savedIDs, ids);
}

// Pause all while only part of the library is listed: the rest is paused too.
TEST_F(StoreRestoreTest, pausingAllWhileRestoringPausesTheTransfersNotListedYet)
{
    writeLibrary(false);
    auto store = makeStore();
    store->workerForTesting().setRestoreBudgetsForTesting(0ms, std::nullopt);
    ASSERT_TRUE(startStore(*store));
    ASSERT_EQ(store->torrents().size(), 1);
    ASSERT_TRUE(eventually([&] { return store->hasActiveTransfers(); }, [&] { return describe(*store); }));
    store->pauseOrResumeAll();
    ASSERT_TRUE(eventually([&] { return !store->isBusy() && !store->hasActiveTransfers(); },
                           [&] { return describe(*store); }));
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
    ASSERT_TRUE(finish(store->stop()));
    store.reset();

    const QList<TorrentSnapshot> saved = savedLibrary();
    ASSERT_EQ(saved.size(), kTransfers);
    for (const TorrentSnapshot& torrent : saved)
        EXPECT_EQ(torrent.state, TorrentState::paused) << torrent.name.toStdString();
}

// Resume all while only part of the library is listed: the rest comes back running too.
TEST_F(StoreRestoreTest, resumingAllWhileRestoringResumesTheTransfersNotListedYet)
{
    auto store = makeStore();
    store->workerForTesting().setRestoreBudgetsForTesting(0ms, std::nullopt);
    ASSERT_TRUE(startStore(*store));
    ASSERT_EQ(store->torrents().size(), 1);
    ASSERT_FALSE(store->hasActiveTransfers());
    store->pauseOrResumeAll();
    ASSERT_TRUE(eventually([&] { return !store->isBusy() && store->hasActiveTransfers(); },
                           [&] { return describe(*store); }));
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
    ASSERT_TRUE(finish(store->stop()));
    store.reset();

    const QList<TorrentSnapshot> saved = savedLibrary();
    ASSERT_EQ(saved.size(), kTransfers);
    for (const TorrentSnapshot& torrent : saved)
        EXPECT_NE(torrent.state, TorrentState::paused) << torrent.name.toStdString();
}

// Seeds downloaded in an earlier run, restored a few at a time: none is a download finishing now,
// whichever chunk brings it and whether it is first seen checking or seeding.
TEST_F(StoreRestoreTest, restoredSeedsAreNotAnnouncedAsFinishedInAnyChunk)
{
    constexpr int kSeeds = 12;
    StateDirectoryWriter state(stateDirectory().toStdString());
    std::vector<nlohmann::json> records;
    for (int i = 0; i < kSeeds; ++i) {
        const MadeTorrent torrent = makeTorrentFile("seeded-" + std::to_string(i));
        state.writeTorrentFile(torrent);
        lt::add_torrent_params params;
        params.ti = std::make_shared<lt::torrent_info>(*torrent.info);
        params.info_hashes = torrent.info->info_hashes();
        params.save_path = torrent.savePath;
        params.have_pieces.resize(torrent.info->num_pieces(), true);
        params.total_downloaded = torrent.info->total_size(); // downloaded in that earlier run
        const std::vector<char> bytes = lt::write_resume_data_buf(params);
        state.writeResumeBytes(torrent.id, std::string(bytes.begin(), bytes.end()));
        records.push_back(recordFor(torrent, {.paused = false, .addedAt = 1'700'000'000.0 + i}));
    }
    state.writeManifest(records);

    auto store = makeStore();
    store->workerForTesting().setRestoreBudgetsForTesting(0ms, 0ms);
    QSignalSpy finished(store->completions(), &CompletionNotifier::transferFinished);
    ASSERT_TRUE(startStore(*store));
    ASSERT_TRUE(eventually([&] {
        const QList<TorrentSnapshot> shown = store->torrents();
        return shown.size() == kSeeds && std::all_of(shown.begin(), shown.end(), [](const TorrentSnapshot& t) {
                   return t.state == TorrentState::seeding && t.downloadedBytes > 0;
               });
    }, [&] { return describe(*store); }));
    for (int poll = 0; poll < 2; ++poll)
        ASSERT_TRUE(finish(store->refresh()));
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(finish(store->stop()));
}
