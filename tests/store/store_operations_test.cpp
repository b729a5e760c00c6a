// The store's operations over a real engine in offline mode: the serial chain, adding, file
// selection, pausing, limits, and what is handed to the desktop.
#include "model/path_names.h"
#include "platform/preferences.h"
#include "tests/store/store_fixture.h"
#include "tests/support/read_only_mount.h"
#include "tests/support/state_directory_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Issues store operations and compares the store's snapshots, error text, saved settings and
// recorded desktop calls with what was asked. StoreOperationsTest starts its store in SetUp; tests
// on the other fixtures make their own, because they need it unstarted or need state files written
// first. Operations return before the engine has carried them out, so a check right after a call
// sees what the store decided by itself. Results from the engine must be waited for with finish,
// idle or reachesState.
QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

class StoreOperationsTest : public StoreTest {
protected:
    void SetUp() override
    {
        store = makeStore();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can count on
        // a started store.
        ASSERT_TRUE(startStore(*store));
    }

    // Adds a torrent file and waits until the chain is idle again.
    QString addTorrent(const MadeTorrent& torrent, bool start, bool chooseFiles = false)
    {
        const std::optional<bool> added = finish(store->add(qs(torrent.torrentPath), downloads(), start, chooseFiles));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function returns a QString. After a failed add the caller still gets the id and goes on.
        EXPECT_EQ(added, true) << describe(*store);
        return qs(torrent.id);
    }

    // Waits for the whole chain, not for one operation. The result carries the store's
    // description, so a timeout shows the state it was stuck in.
    testing::AssertionResult idle()
    {
        return eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); });
    }

    // For states that may arrive only with a later snapshot. A transfer the store does not know
    // yet counts as not there yet, so this can be called straight after an add.
    testing::AssertionResult reachesState(const QString& id, TorrentState state)
    {
        return eventually(
            [&] {
                const auto torrent = store->torrent(id);
                return torrent && torrent->state == state;
            },
            [&] { return describe(*store); });
    }

    // Members of a derived class are destroyed before those of its base, so the store goes before
    // whatever StoreTest owns.
    std::unique_ptr<TorrentStore> store;
};

// Pause, verify and remove issued in one go must reach the engine in that order, one after the
// other: had the removal overtaken the check, the check would fail on an unknown transfer.
TEST_F(StoreOperationsTest, quickOperationsReachTheEngineInOrderEachFollowedByARefresh)
{
    const QString id = addTorrent(makeTorrentFile("ordered"), true);
    // Created after the add, so the updates from adding are not counted.
    QSignalSpy applied(store.get(), &TorrentStore::torrentsChanged);
    // A snapshot asked for before the operations: it must not overwrite their refreshes.
    auto earlier = store->refresh();
    // The transfer was added started, so this toggle pauses it.
    store->togglePause(id);
    store->recheck(id);
    store->remove(id);
    EXPECT_TRUE(store->isBusy());
    ASSERT_TRUE(idle());
    ASSERT_TRUE(finish(std::move(earlier)));
    // The recheck would have left an error here if the removal had come first.
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
    EXPECT_TRUE(store->torrents().isEmpty()) << describe(*store);
    // A lower bound and not an exact count, because a regular poll may land in between.
    EXPECT_GE(applied.count(), 4);
}

TEST_F(StoreOperationsTest, aFailedOperationShowsTheEngineErrorAndTheChainGoesOn)
{
    const QString gone = addTorrent(makeTorrentFile("gone"), false);
    const QString other = addTorrent(makeTorrentFile("other"), false);
    ASSERT_TRUE(reachesState(other, TorrentState::paused));
    // A copy, since the store's own entry disappears with the removal while recheck still needs
    // something to name the transfer by.
    const TorrentSnapshot before = *store->torrent(gone);
    store->remove(before);
    store->recheck(before);   // the transfer is gone by its turn
    store->togglePause(other);
    ASSERT_TRUE(idle());
    // The error of the failed recheck must still stand although the toggle queued after it
    // succeeded.
    EXPECT_FALSE(store->errorMessage().isEmpty());
    EXPECT_FALSE(store->torrent(gone));
    EXPECT_TRUE(isRunning(*store->torrent(other))) << describe(*store);
}

TEST_F(StoreOperationsTest, addRefusesWithTheTextForEachProblem)
{
    const MadeTorrent torrent = makeTorrentFile("refused");
    const QString file = qs(torrent.torrentPath);
    QFile plainFile(downloads() + "/not-a-folder");
    ASSERT_TRUE(plainFile.open(QIODevice::WriteOnly));
    plainFile.close();
    const QString unusable = "The download folder is unavailable or isn’t writable. Choose another folder.";
    struct Case {
        const char* name;
        QString source;
        QString destination;
        QString message;
    };
    // Each case has one problem only: the folder cases use a valid torrent file and the source
    // cases a usable folder. Sources and folders of nothing but white space count as empty, each
    // with its own message.
    const std::vector<Case> cases = {
        {"empty source", "  ", downloads(), "Paste a magnet link or choose a torrent file."},
        {"magnet without hash", "magnet:?dn=x", downloads(), "This magnet link is missing a valid BitTorrent info hash."},
        {"folder only white space", file, " \n\t", "Choose a folder for this transfer."},
        {"missing folder", file, downloads() + "/missing", unusable},
        {"a file, not a folder", file, plainFile.fileName(), unusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the text of the previous case could pass for this one's, as the last two
        // share a message.
        store->setErrorMessage(QString());
        // finish gives an optional, and an empty one does not equal false, so an add that never
        // answers fails here too.
        EXPECT_EQ(finish(store->add(c.source, c.destination, true, false)), false);
        EXPECT_EQ(store->errorMessage(), c.message);
    }
    EXPECT_TRUE(store->torrents().isEmpty());

    // The engine's own refusal: the same torrent twice.
    ASSERT_EQ(finish(store->add(file, downloads(), false, false)), true);
    ASSERT_EQ(finish(store->add(file, downloads(), false, false)), false);
    // The wording comes from the engine, so only its presence is checked.
    EXPECT_FALSE(store->errorMessage().isEmpty());
    EXPECT_EQ(store->torrents().size(), 1);
    EXPECT_FALSE(store->isBusy());
}

// A new account, a minimal desktop or a server may have no Downloads folder yet: the first add to
// the default folder makes it. A missing folder the user chose is still refused, and not made.
TEST_F(StoreOperationsTest, addMakesTheMissingDefaultFolderButNoChosenOne)
{
    const QString unusable = "The download folder is unavailable or isn’t writable. Choose another folder.";
    struct Case {
        const char* name;
        QString destination;
        bool added;
    };
    // The last case has a tilde and a trailing slash: it must be recognised as the default folder
    // although its text differs from the stored path.
    const std::vector<Case> cases = {
        {"a folder the user chose", home() + "/chosen", false},
        {"the default folder", store->defaultDownloadDirectory(), true},
        {"the default folder as typed", "~/Downloads/", true},
    };
    // The loop deletes downloads(), which makes the default folder missing only if the two are the
    // same.
    ASSERT_EQ(store->defaultDownloadDirectory(), downloads());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each case because a successful add makes the folder again. After the
        // refused case it is already gone, and removeRecursively also returns true for a folder
        // that does not exist.
        ASSERT_TRUE(QDir(downloads()).removeRecursively());
        store->setErrorMessage(QString());
        // The name is part of what the info hash covers, so each case gets a torrent of its own
        // and none is refused as a duplicate.
        const MadeTorrent torrent = makeTorrentFile(c.name);
        EXPECT_EQ(finish(store->add(qs(torrent.torrentPath), c.destination, false, false)), c.added) << describe(*store);
        EXPECT_EQ(store->errorMessage(), c.added ? QString() : unusable);
        // Also proves that a refused add leaves no folder behind. The tilde has to be expanded
        // here, as QFileInfo takes it literally.
        EXPECT_EQ(QFileInfo(expandedHome(c.destination)).isDir(), c.added);
    }
}

TEST_F(StoreOperationsTest, addRefusesAReadOnlyFolder)
{
    const QString folder = downloads() + "/read-only";
    // The folder must exist, because a missing one is refused with the same message and the test
    // would pass for the wrong reason.
    ASSERT_TRUE(QDir().mkpath(folder));
    // Permission bits do not stop root from writing, whereas a read-only mount does.
    ReadOnlyMount mount(folder.toStdString());
    if (!mount.active())
        GTEST_SKIP() << "needs a read-only mount to refuse writes to root: " << mount.refusal();
    const MadeTorrent torrent = makeTorrentFile("read-only");
    EXPECT_EQ(finish(store->add(qs(torrent.torrentPath), folder, true, false)), false);
    EXPECT_EQ(store->errorMessage(), "The download folder is unavailable or isn’t writable. Choose another folder.");
}

class StoreNotReadyTest : public StoreTest {};

TEST_F(StoreNotReadyTest, addAndOperationsWaitForTheStart)
{
    auto store = makeStore();
    // The link and the folder are both valid, so the only ground for refusal is that the store has
    // not started.
    EXPECT_EQ(finish(store->add("magnet:?xt=urn:btih:" + QString(40, 'a'), downloads(), true, false)), false);
    EXPECT_EQ(store->errorMessage(), "Wait for Kelvor to finish starting.");
    store->pauseOrResumeAll();
    store->recheck(transferSnapshot("t", TorrentState::paused));
    // Valid limits while the engine is not there: nothing changes, nothing is saved.
    store->setErrorMessage(QString());
    store->setLimits(SpeedLimits{SpeedLimit{true, 10, SpeedUnit::kilobytes}, SpeedLimit{false, 500, SpeedUnit::kilobytes}});
    // Covers the pause and the recheck above as well: none of the three calls may leave work in
    // the chain.
    EXPECT_FALSE(store->isBusy());
    EXPECT_TRUE(store->errorMessage().isEmpty());
    EXPECT_EQ(store->limits(), SpeedLimits{});
    EXPECT_FALSE(settingsOnDisk()->contains("speedLimits"));

    // The views' form answers through a signal, after the caller holds its ticket.
    QSignalSpy answers(store.get(), &TorrentStore::addFinished);
    const int ticket = store->addTransfer("magnet:?xt=urn:btih:" + QString(40, 'a'), downloads(), true, false);
    EXPECT_EQ(answers.count(), 0);
    ASSERT_TRUE(eventually([&] { return answers.count() == 1; }, [&] { return describe(*store); }));
    // The signal carries the ticket first and then whether the transfer was added, so a form can
    // match the answer to its own request.
    EXPECT_EQ(answers[0][0].toInt(), ticket);
    EXPECT_FALSE(answers[0][1].toBool());
}

TEST_F(StoreOperationsTest, addExpandsTheHomeFolderAndSavesItAsTheNewDefault)
{
    const MadeTorrent torrent = makeTorrentFile("tilde");
    // Set beforehand so that the check below can see a successful add clear it.
    store->setIncomingSource("something handed over");
    // White space around the folder is dropped and the tilde expanded, so " ~/Downloads\n" becomes
    // home() + "/Downloads" both as the save path and as the new default.
    const std::optional<bool> added = finish(store->add(qs(torrent.torrentPath), " ~/Downloads\n", false, false));
    ASSERT_EQ(added, true) << describe(*store);
    EXPECT_EQ(store->defaultDownloadDirectory(), home() + "/Downloads");
    EXPECT_TRUE(eventually([&] { return settingsOnDisk()->value("downloadDirectory").toString() == home() + "/Downloads"; },
                           [&] { return settingsOnDisk()->value("downloadDirectory").toString().toStdString(); }, 2000));
    EXPECT_EQ(store->selectedID(), qs(torrent.id));
    EXPECT_TRUE(store->filePickerID().isEmpty());
    EXPECT_TRUE(store->incomingSource().isEmpty());
    ASSERT_TRUE(store->torrent(qs(torrent.id)));
    EXPECT_EQ(store->torrent(qs(torrent.id))->savePath, home() + "/Downloads");
}

TEST_F(StoreOperationsTest, chooseFilesModeAddsPausedAndOpensTheFileSelection)
{
    const MadeTorrent file = makeTorrentFile("choose", {.fileSizes = {20'000, 30'000}});
    // Start and choose files are both asked for; choosing wins, so the transfer must end up
    // paused.
    const QString fileID = addTorrent(file, true, true);
    EXPECT_EQ(store->selectedID(), fileID);
    EXPECT_EQ(store->filePickerID(), fileID);
    ASSERT_TRUE(reachesState(fileID, TorrentState::paused));

    const MadeTorrent linked = makeTorrentFile("linked");
    // Emptied so that the id found after the next add can only come from that add.
    store->setFilePickerID(QString());
    // A magnet link brings no file list with it, yet the selection must open for it all the same.
    const std::optional<bool> added = finish(store->add(qs(magnetLinkFor(linked)), downloads(), true, true));
    ASSERT_EQ(added, true) << describe(*store);
    EXPECT_EQ(store->selectedID(), qs(linked.id));
    EXPECT_EQ(store->filePickerID(), qs(linked.id));
}

TEST_F(StoreOperationsTest, resumingWithAnEmptyDraftOpensTheFileSelectionInstead)
{
    const QString id = addTorrent(makeTorrentFile("empty-draft", {.fileSizes = {20'000, 30'000}}), false);
    ASSERT_TRUE(reachesState(id, TorrentState::paused));
    // A draft with no files is not the same as having no draft: it means nothing is wanted, so
    // there would be nothing to resume.
    store->setFileDraft(id, {});
    store->togglePause(id);
    EXPECT_EQ(store->filePickerID(), id);
    EXPECT_FALSE(store->isBusy());   // nothing went to the engine
    EXPECT_EQ(store->torrent(id)->state, TorrentState::paused);
}

TEST_F(StoreOperationsTest, resumingWithADraftAppliesItAndTheDraftIsDroppedOnceShown)
{
    const QString id = addTorrent(makeTorrentFile("draft", {.fileSizes = {20'000, 30'000}}), false);
    // The draft below names files by index, so the list of two must be known first.
    ASSERT_TRUE(eventually([&] { return store->torrent(id) && store->torrent(id)->files.size() == 2; },
                           [&] { return describe(*store); }));
    // Index 1 keeps the second file only, which is why files[0] must come back unwanted.
    store->setFileDraft(id, {1});
    store->togglePause(id);
    // True as soon as the call returns, before the engine has answered.
    EXPECT_TRUE(store->savingFileSelection());
    ASSERT_TRUE(idle());
    EXPECT_FALSE(store->savingFileSelection());
    const TorrentSnapshot after = *store->torrent(id);
    EXPECT_FALSE(after.files[0].wanted);
    EXPECT_TRUE(after.files[1].wanted);
    EXPECT_TRUE(isRunning(after)) << describe(*store);
    // The snapshot now shows the same selection, so the draft has nothing left to say.
    EXPECT_FALSE(store->hasFileDraft(id));
}

TEST_F(StoreOperationsTest, pausesAndResumesAllUnlessADraftIsPending)
{
    const QString first = addTorrent(makeTorrentFile("all-1"), false);
    const MadeTorrent secondTorrent = makeTorrentFile("all-2", {.fileSizes = {20'000, 30'000}});
    const QString second = addTorrent(secondTorrent, false);
    ASSERT_TRUE(reachesState(first, TorrentState::paused));
    ASSERT_TRUE(reachesState(second, TorrentState::paused));

    // With every transfer paused the call resumes them all; the next one finds them running and
    // pauses them.
    store->pauseOrResumeAll();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(isRunning(*store->torrent(first)) && isRunning(*store->torrent(second))) << describe(*store);

    store->pauseOrResumeAll();
    ASSERT_TRUE(idle());
    ASSERT_TRUE(reachesState(first, TorrentState::paused));
    ASSERT_TRUE(reachesState(second, TorrentState::paused));

    // Resuming a single transfer applies its draft, but resuming all refuses while one is pending.
    // The first transfer has no draft and must stay paused too, so the refusal comes before
    // anything is resumed.
    store->setFileDraft(second, {0});
    store->pauseOrResumeAll();
    EXPECT_FALSE(store->isBusy());
    EXPECT_EQ(store->filePickerID(), second);
    EXPECT_EQ(store->errorMessage(),
              "Apply or revert the file selection for “all-2” before resuming all transfers.");
    EXPECT_EQ(store->torrent(first)->state, TorrentState::paused);
}

// A transfer whose record could not be restored is in error: pausing all leaves it as it is.
TEST_F(StoreTest, pausingAllLeavesTransfersInErrorAlone)
{
    const MadeTorrent healthy = makeTorrentFile("healthy");
    const MadeTorrent broken = makeTorrentFile("broken");
    // The library has to be on disk before the store starts, which is why this test uses the plain
    // fixture and not the one with a started store.
    StateDirectoryWriter state(stateDirectory().toStdString());
    state.writeTorrentFile(healthy);   // the broken one's torrent file is missing
    state.writeManifest({recordFor(healthy, {.paused = false, .addedAt = 2}), recordFor(broken, {.addedAt = 1})});

    auto store = makeStore();
    ASSERT_TRUE(startStore(*store));
    const QString healthyID = QString::fromStdString(healthy.id);
    const QString brokenID = QString::fromStdString(broken.id);
    ASSERT_TRUE(store->torrent(brokenID)) << describe(*store);
    ASSERT_EQ(store->torrent(brokenID)->state, TorrentState::error);
    // The call below pauses only if something is running, so the healthy transfer must get there
    // first.
    ASSERT_TRUE(eventually([&] { return isRunning(*store->torrent(healthyID)); }, [&] { return describe(*store); }));

    store->pauseOrResumeAll();
    ASSERT_TRUE(eventually([&] { return !store->isBusy(); }, [&] { return describe(*store); }));
    EXPECT_TRUE(store->errorMessage().isEmpty()) << store->errorMessage().toStdString();
    EXPECT_EQ(store->torrent(healthyID)->state, TorrentState::paused);
    EXPECT_EQ(store->torrent(brokenID)->state, TorrentState::error);
    // The transfer in error does not keep the status from reading as paused.
    EXPECT_EQ(store->statusMessage(), "Transfers paused");
}

TEST_F(StoreOperationsTest, setLimitsChecksShowsAndSavesTheLimits)
{
    // A value of 0 is refused even though the limit is switched off, and the refusal leaves both
    // the shown and the saved limits untouched.
    store->setLimits(SpeedLimits{SpeedLimit{false, 0, SpeedUnit::kilobytes}, SpeedLimit{}});
    EXPECT_EQ(store->errorMessage(), "Enter a speed between 1 B/s and 2.14 GB/s.");
    EXPECT_EQ(store->limits(), SpeedLimits{});
    EXPECT_FALSE(settingsOnDisk()->contains("speedLimits"));

    const SpeedLimits chosen{SpeedLimit{true, 1.5, SpeedUnit::megabytes}, SpeedLimit{true, 200, SpeedUnit::kilobytes}};
    store->setLimits(chosen);
    // Shown at once, before the engine has taken the limits; the same check after the wait makes
    // sure no refresh put the old ones back.
    EXPECT_EQ(store->limits(), chosen);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(eventually([&] { return SpeedLimits::fromJson(settingsOnDisk()->value("speedLimits").toByteArray()) == chosen; },
                           [&] { return settingsOnDisk()->value("speedLimits").toString().toStdString(); }, 2000));
    EXPECT_EQ(store->limits(), chosen);

    // The views' form of the same call.
    QVariantMap fromViews = store->property("limits").toMap();
    EXPECT_EQ(fromViews.value("downloadText").toString(), "1.5 MB/s");
    // value() returns a copy of the inner map, so the changed map has to be inserted again to take
    // effect.
    QVariantMap upload = fromViews.value("upload").toMap();
    upload.insert("enabled", false);
    fromViews.insert("upload", upload);
    store->setLimits(fromViews);
    EXPECT_FALSE(store->limits().upload.enabled);
}

TEST_F(StoreOperationsTest, handsTransfersToTheFileManagerInsideTheirFolder)
{
    const QString folder = downloads();
    QFile existing(folder + "/present");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // This is where "../escape" leads from the download folder. Because the file exists, opening
    // the folder instead can only come from the check on the path, not from the file being
    // missing.
    QFile outside(home() + "/escape");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    struct Case {
        QString name;
        AnsweringServices::Call expected;
    };
    const std::vector<Case> cases = {
        {"present", {"reveal", folder + "/present"}},
        {"missing", {"openFolder", folder}},
        // A magnet's display name is whatever the link says; it must not lead out of the folder.
        {"../escape", {"openFolder", folder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The store does not hold this transfer: reveal works from the name and save path of the
        // snapshot it is given.
        TorrentSnapshot torrent = transferSnapshot("t", TorrentState::paused);
        torrent.name = c.name;
        torrent.savePath = folder;
        store->reveal(torrent);
        ASSERT_FALSE(services.calls().isEmpty());
        EXPECT_EQ(services.calls().last().what, c.expected.what);
        EXPECT_EQ(services.calls().last().path, c.expected.path);
    }
}
