// Starting, polling and stopping the store over a real engine in offline mode.
#include "engine/torrent_engine.h"
#include "model/store/engine_worker.h"
#include "tests/store/store_fixture.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

using namespace kelvor::test;

class StoreLifecycleTest : public StoreTest {};

TEST_F(StoreLifecycleTest, startsOnceThenFollowsTheTransfersUntilStopped)
{
    auto store = makeStore();
    EXPECT_EQ(store->statusMessage(), "Starting Kelvor…");
    store->start();
    EXPECT_TRUE(store->isBusy());
    store->start();   // a second window appearance: no second engine
    ASSERT_TRUE(eventually([&] { return store->isReady() && !store->isBusy(); }, [&] { return describe(*store); }));
    EXPECT_EQ(store->statusMessage(), "Ready for a new arrival");
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();

    const MadeTorrent torrent = makeTorrentFile("one");
    const std::optional<bool> added =
        finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), false, false));
    ASSERT_EQ(added, true) << describe(*store);
    EXPECT_EQ(store->statusMessage(), "Transfers paused");

    store->togglePause(QString::fromStdString(torrent.id));
    ASSERT_TRUE(eventually([&] { return store->statusMessage() == "Connected"; }, [&] { return describe(*store); }));
    EXPECT_TRUE(store->listening());

    QSignalSpy stopped(store.get(), &TorrentStore::stopped);
    auto stopping = store->stop();
    EXPECT_EQ(store->statusMessage(), "Saving transfers…");
    ASSERT_TRUE(finish(std::move(stopping)));
    EXPECT_FALSE(store->isReady());
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_EQ(store->statusMessage(), "Saving transfers…");
    // The engine saved its library on the way out.
    QFile manifest(stateDirectory() + "/transfers.json");
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    EXPECT_TRUE(manifest.readAll().contains(torrent.id.c_str()));

    // Stopped is final: a second stop returns at once, start does nothing.
    ASSERT_TRUE(finish(store->stop(), 1000));
    EXPECT_EQ(stopped.count(), 1);
    store->start();
    EXPECT_FALSE(store->isBusy());
}

TEST_F(StoreLifecycleTest, pollsTheEngineEverySecond)
{
    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    // Added behind the store's back: only a poll can bring it in.
    const MadeTorrent torrent = makeTorrentFile("polled");
    const std::string path = torrent.torrentPath;
    const std::string folder = downloads().toStdString();
    std::function<WorkDone(KLVTorrentEngine&)> addDirectly = [path, folder](KLVTorrentEngine& engine) {
        EngineError error;
        return engine.addTorrentFile(path, folder, false, &error) ? workDone()
                                                                   : WorkDone::failure(QString::fromStdString(error.description));
    };
    const std::optional<WorkDone> direct = finish(store->workerForTesting().perform(addDirectly));
    ASSERT_TRUE(direct && direct->ok()) << (direct ? direct->error.toStdString() : "no answer");
    EXPECT_TRUE(store->torrents().isEmpty());
    EXPECT_TRUE(eventually([&] { return store->torrents().size() == 1; }, [&] { return describe(*store); }, 5000));
}

// A quit that begins while the engine is still starting: the start's snapshot must not be applied
// (the window would show transfers while saving), no poll may begin, and the shutdown must run
// after the start's work, so no engine is left running.
TEST_F(StoreLifecycleTest, stopDuringStartDropsTheStartAndShutsDownAfterIt)
{
    auto store = makeStore();
    QSignalSpy applied(store.get(), &TorrentStore::torrentsChanged);
    store->start();
    ASSERT_TRUE(finish(store->stop()));
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    EXPECT_FALSE(store->isReady());
    EXPECT_EQ(applied.count(), 0);
    EXPECT_EQ(store->statusMessage(), "Saving transfers…");
    EXPECT_TRUE(store->errorMessage().isEmpty());

    // The engine the start made is gone again: work now finds none.
    const std::optional<WorkDone> probe =
        finish(store->workerForTesting().perform<std::monostate>([](KLVTorrentEngine&) { return workDone(); }));
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->error, "Kelvor is still starting. Try again in a moment.");
    EXPECT_TRUE(QFile::exists(stateDirectory() + "/transfers.json"));
}

TEST_F(StoreLifecycleTest, aFailedStartShowsWhyAndTryAgainSucceeds)
{
    // Another engine holds the state directory, as a second copy of the program would.
    std::unique_ptr<KLVTorrentEngine> holder = KLVTorrentEngine::create(stateDirectory().toStdString());
    ASSERT_TRUE(holder);

    auto store = makeStore();
    store->start();
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    EXPECT_FALSE(store->isReady());
    EXPECT_EQ(store->statusMessage(), "Couldn’t start Kelvor");
    EXPECT_FALSE(store->errorMessage().isEmpty());

    holder->shutdown();
    holder.reset();
    store->setErrorMessage(QString());
    ASSERT_TRUE(startStore(*store));
    EXPECT_EQ(store->statusMessage(), "Ready for a new arrival");
}

TEST_F(StoreLifecycleTest, aStartFailureDuringQuitRaisesNoError)
{
    std::unique_ptr<KLVTorrentEngine> holder = KLVTorrentEngine::create(stateDirectory().toStdString());
    ASSERT_TRUE(holder);
    // The engine's thread may answer so fast that the start has failed before stop() is called;
    // that start failed before the quit, and is not the case here, so it is tried again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        auto store = makeStore();
        store->start();
        if (store->statusMessage() == "Couldn’t start Kelvor")
            continue;
        ASSERT_TRUE(finish(store->stop()));
        ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
        EXPECT_EQ(store->statusMessage(), "Saving transfers…");
        EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
        break;
    }
    holder->shutdown();
}

// A store destroyed while the engine still owes it answers (a start, an add) must not be touched
// when they arrive.
TEST_F(StoreLifecycleTest, aStoreDestroyedWithResultsPendingIsLeftAlone)
{
    {
        auto store = makeStore();
        store->start();
    }
    {
        auto store = makeStore();
        ASSERT_TRUE(startStore(*store));
        const MadeTorrent torrent = makeTorrentFile("late");
        auto adding = store->add(QString::fromStdString(torrent.torrentPath), downloads(), false, false);
        store->togglePause(QString("0000000000000000000000000000000000000000"));
        store.reset();
        const std::optional<bool> added = finish(std::move(adding));
        ASSERT_TRUE(added);
        EXPECT_FALSE(*added);
    }
    // Anything still queued on the event loop for the dead stores runs now.
    QCoreApplication::processEvents();
}

TEST(EngineWorkerTest, refusesWorkWithoutAnEngineAndReusesTheOneAFirstStartMade)
{
    TemporaryDirectory first;
    TemporaryDirectory second;
    TemporaryDirectory downloads;
    setenv("KELVOR_STATE_DIRECTORY", first.path().c_str(), 1);
    EngineWorker worker;
    auto await = [](auto future) { return finish(std::move(future)); };
    const auto early = await(worker.perform<std::monostate>([](KLVTorrentEngine&) { return workDone(); }));
    ASSERT_TRUE(early);
    EXPECT_EQ(early->error, "Kelvor is still starting. Try again in a moment.");

    const auto started = await(worker.start(SpeedLimits{}));
    ASSERT_TRUE(started && started->ok()) << (started ? started->error.toStdString() : "no answer");
    const MadeTorrent torrent = makeTorrent(downloads.path(), {});
    const std::string path = torrent.torrentPath;
    const std::string folder = downloads.path();
    const auto added = await(worker.perform<std::monostate>([path, folder](KLVTorrentEngine& engine) {
        return engine.addTorrentFile(path, folder, false) ? workDone() : WorkDone::failure("add failed");
    }));
    ASSERT_TRUE(added && added->ok());

    // A second start (the retry after a failure) keeps the engine: the state directory is not
    // chosen again.
    setenv("KELVOR_STATE_DIRECTORY", second.path().c_str(), 1);
    const auto again = await(worker.start(SpeedLimits{}));
    ASSERT_TRUE(again && again->ok());
    ASSERT_EQ(again->value->torrents.size(), 1);
    EXPECT_EQ(again->value->torrents[0].id.toStdString(), torrent.id);
    EXPECT_FALSE(fileExists(second / "transfers.json"));

    const auto down = await(worker.shutdown());
    ASSERT_TRUE(down && down->ok());
    unsetenv("KELVOR_STATE_DIRECTORY");
}

// A stop that could not save a transfer's progress says so: the store's error and stop failure,
// and the console program's error output and exit status.
TEST_F(StoreLifecycleTest, aStopThatCouldNotSaveProgressSaysSoInTheStoreAndTheConsole)
{
    const QString expected = "Kelvor could not save the progress of 1 transfer. ";
    const auto blockResume = [&](const MadeTorrent& torrent) {
        const std::string resume = stateDirectory().toStdString() + "/torrents/" + torrent.id + ".resume";
        std::filesystem::remove_all(resume);
        std::filesystem::create_directories(resume + "/blocked"); // the rename over it fails, for root too
    };
    const MadeTorrent torrent = makeTorrentFile("one");
    {
        auto store = makeStore();
        ASSERT_TRUE(startStore(*store));
        ASSERT_EQ(finish(store->add(QString::fromStdString(torrent.torrentPath), downloads(), false, false)), true)
            << describe(*store);
        blockResume(torrent);
        // A change whose resume data then cannot be written.
        store->togglePause(QString::fromStdString(torrent.id));
        ASSERT_TRUE(eventually([&] { return store->hasActiveTransfers(); }, [&] { return describe(*store); }));
        ASSERT_TRUE(finish(store->stop()));
        EXPECT_TRUE(store->stopFailure().startsWith(expected)) << store->stopFailure().toStdString();
        EXPECT_EQ(store->errorMessage(), store->stopFailure());
    }

    QProcess console;
    QByteArray printed;
    console.start(KELVOR_CONSOLE_PROGRAM, {});
    // Restored without resume data (its place is still blocked), so the orderly save must write it.
    ASSERT_TRUE(eventually([&] { return printed.append(console.readAllStandardOutput()).contains("1 transfer"); },
                           [&] { return "console never listed the library: " + console.readAllStandardError().toStdString(); }));
    console.terminate();
    ASSERT_TRUE(eventually([&] { return console.state() == QProcess::NotRunning; },
                           [&] { return std::string("console still running after SIGTERM"); }));
    EXPECT_EQ(console.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.exitCode(), 1);
    EXPECT_TRUE(console.readAllStandardError().contains(expected.toUtf8()));
}

// A worker that goes without being asked to shut down (its owner failed, or was destroyed on an
// error path) still does what it was given: the jobs waiting run, and the engine saves every
// transfer, as shutdown() would. A new engine on the same folder finds the queued pause.
TEST(EngineWorkerTest, destroyedWithJobsQueuedRunsThemAndSavesTheEngine)
{
    TemporaryDirectory state;
    TemporaryDirectory downloads;
    setenv("KELVOR_STATE_DIRECTORY", state.path().c_str(), 1);
    const MadeTorrent torrent = makeTorrent(downloads.path(), {});
    const std::string path = torrent.torrentPath;
    const std::string folder = downloads.path();
    const std::string id = torrent.id;
    std::optional<WorkDone> paused;
    QFuture<WorkDone> pausing;
    {
        EngineWorker worker;
        const auto started = finish(worker.start(SpeedLimits{}));
        ASSERT_TRUE(started && started->ok()) << (started ? started->error.toStdString() : "no answer");
        const auto added = finish(worker.perform<std::monostate>([path, folder](KLVTorrentEngine& engine) {
            return engine.addTorrentFile(path, folder, true) ? workDone() : WorkDone::failure("add failed");
        }));
        ASSERT_TRUE(added && added->ok());
        // Holds the thread, so that the pause is still waiting when the worker goes.
        worker.perform<std::monostate>([](KLVTorrentEngine&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return workDone();
        });
        pausing = worker.perform<std::monostate>([id](KLVTorrentEngine& engine) {
            EngineError error;
            return engine.setPaused(true, id, &error) ? workDone() : WorkDone::failure(QString::fromStdString(error.description));
        });
    }
    ASSERT_TRUE(pausing.isFinished());
    EXPECT_TRUE(pausing.result().ok()) << pausing.result().error.toStdString();

    EngineError error;
    std::unique_ptr<KLVTorrentEngine> reopened = KLVTorrentEngine::create(state.path(), &error);
    ASSERT_TRUE(reopened) << error.description;
    const WorkResult<EngineSnapshot> snapshot = EngineWorker::fetchSnapshot(*reopened);
    ASSERT_TRUE(snapshot.ok()) << snapshot.error.toStdString();
    ASSERT_EQ(snapshot.value->torrents.size(), 1);
    EXPECT_EQ(snapshot.value->torrents[0].state, TorrentState::paused);
    reopened->shutdown();
    unsetenv("KELVOR_STATE_DIRECTORY");
}

// Whatever a job throws, its caller gets an answer and the jobs after it run.
TEST(EngineWorkerTest, aJobThatThrowsIsAnsweredAndTheWorkerGoesOn)
{
    TemporaryDirectory state;
    setenv("KELVOR_STATE_DIRECTORY", state.path().c_str(), 1);
    EngineWorker worker;
    ASSERT_TRUE(finish(worker.start(SpeedLimits{})));
    const std::vector<std::function<WorkDone(KLVTorrentEngine&)>> throwing = {
        [](KLVTorrentEngine&) -> WorkDone { throw std::runtime_error("out of room"); },
        [](KLVTorrentEngine&) -> WorkDone { throw 42; },
    };
    for (const auto& body : throwing) {
        const auto answered = finish(worker.perform<std::monostate>(body));
        ASSERT_TRUE(answered);
        EXPECT_FALSE(answered->ok());
        EXPECT_FALSE(answered->error.isEmpty());
    }
    const auto after = finish(worker.perform<std::monostate>([](KLVTorrentEngine&) { return workDone(); }));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->ok()) << after->error.toStdString();
    ASSERT_TRUE(finish(worker.shutdown()));
    unsetenv("KELVOR_STATE_DIRECTORY");
}

// A state folder whose name is not UTF-8 is used by its bytes; decoding it once made the store
// create and fill a folder of another name (with U+FFFD in it).
TEST_F(StoreLifecycleTest, aStateFolderNamedInOtherBytesIsUsedAsItIs)
{
    const std::string state = root() + "/st\xff\xfe" "ate";
    ::setenv("KELVOR_STATE_DIRECTORY", state.c_str(), 1);
    const std::string magnet = "magnet:?xt=urn:btih:" + std::string(40, 'c') + "&dn=bytes";
    {
        auto store = makeStore();
        ASSERT_TRUE(startStore(*store));
        ASSERT_EQ(finish(store->add(QString::fromStdString(magnet), downloads(), false, false)), true)
            << describe(*store);
        ASSERT_TRUE(finish(store->stop()));
    }
    EXPECT_TRUE(std::filesystem::exists(state + "/transfers.json"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& name) { return name.rfind("st", 0) == 0; }),
              2) << "state and the test's own state folder only";
}
