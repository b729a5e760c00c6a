// How an applied snapshot becomes the store's state: order, drafts, selection, status and errors.
#include "tests/store/store_fixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using kelvor::test::StoreTest;
using kelvor::test::transferSnapshot;

namespace {

// By default the engine listens and reports no error. A missing error and a null string are
// different inputs, and the error test below uses both.
EngineSnapshot snapshotOf(QList<TorrentSnapshot> torrents, bool listening = true,
                          std::optional<QString> error = std::nullopt)
{
    EngineSnapshot snapshot;
    snapshot.torrents = std::move(torrents);
    snapshot.listening = listening;
    snapshot.error = std::move(error);
    return snapshot;
}

QStringList idsOf(const QList<TorrentSnapshot>& torrents)
{
    QStringList ids;
    for (const TorrentSnapshot& torrent : torrents)
        ids.append(torrent.id);
    return ids;
}

} // namespace

class StoreApplyTest : public StoreTest {};

TEST_F(StoreApplyTest, statusFollowsTheTransfersAndTheListeningSocket)
{
    struct Case {
        const char* name;
        QList<TorrentState> states;
        bool listening;
        QString status;
    };
    // The socket decides the text only while something runs: a paused transfer beside a
    // downloading one reads "Connected", and a seeding one without the socket reads "Connecting…".
    // Paused and failed transfers do not count as running, so the second row reads as paused
    // although the socket is listening.
    const std::vector<Case> cases = {
        {"no transfers", {}, true, "Ready for a new arrival"},
        {"all paused or in error", {TorrentState::paused, TorrentState::error}, true, "Transfers paused"},
        {"one running, listening", {TorrentState::paused, TorrentState::downloading}, true, "Connected"},
        {"one running, no socket", {TorrentState::seeding}, false, "Connecting…"},
        {"finding metadata counts as running", {TorrentState::metadata}, true, "Connected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = makeStore();
        QList<TorrentSnapshot> torrents;
        // The position serves as the id, so two transfers in one row never share one.
        for (int i = 0; i < c.states.size(); ++i)
            torrents.append(transferSnapshot(QString::number(i), c.states[i]));
        store->apply(snapshotOf(torrents, c.listening));
        EXPECT_EQ(store->statusMessage(), c.status);
        EXPECT_EQ(store->listening(), c.listening);
    }
}

TEST_F(StoreApplyTest, sortsNewestFirstKeepingTheOrderOfEqualTimes)
{
    auto store = makeStore();
    QSignalSpy changes(store.get(), &TorrentStore::torrentsChanged);
    // The times arrive as 10, 20, 30, 20. Sorting puts 30 first and 10 last, and the two at 20
    // keep the order in which they arrived.
    const EngineSnapshot snapshot = snapshotOf({transferSnapshot("old", TorrentState::paused, 10),
                                                transferSnapshot("tieA", TorrentState::paused, 20),
                                                transferSnapshot("new", TorrentState::paused, 30),
                                                transferSnapshot("tieB", TorrentState::paused, 20)});
    store->apply(snapshot);
    EXPECT_EQ(idsOf(store->torrents()), QStringList({"new", "tieA", "tieB", "old"}));
    // Observers hear of every applied snapshot, even one that changes nothing.
    store->apply(snapshot);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(StoreApplyTest, dropsDraftsThatAreAppliedOrMoot)
{
    // The last field is whether the file is wanted, so the wanted set is {0} in both lists. A
    // draft of {0} therefore asks for nothing new and goes, while {0, 1} still differs and stays.
    const QList<TorrentFile> halfDone = {{0, "a", 100, 50, true}, {1, "b", 100, 0, false}};
    const QList<TorrentFile> allDone = {{0, "a", 100, 100, true}, {1, "b", 100, 100, false}};
    struct Case {
        const char* name;
        QList<TorrentSnapshot> torrents;
        QSet<int> draft;
        bool kept;
    };
    // An empty draft is a real choice, to want no file, and is not the same as having no draft: it
    // differs from {0} and is kept. Completion outweighs a difference: {1} is not the wanted set
    // of the finished transfer, yet the draft is dropped because nothing is left to choose.
    const std::vector<Case> cases = {
        {"transfer gone", {}, {0}, false},
        {"every file complete", {transferSnapshot("t", TorrentState::paused, 0, allDone)}, {1}, false},
        {"no files at all", {transferSnapshot("t", TorrentState::paused, 0, {})}, {1}, false},
        {"equal to the wanted files", {transferSnapshot("t", TorrentState::paused, 0, halfDone)}, {0}, false},
        {"still different", {transferSnapshot("t", TorrentState::paused, 0, halfDone)}, {0, 1}, true},
        {"empty draft", {transferSnapshot("t", TorrentState::paused, 0, halfDone)}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = makeStore();
        // The drafts go in before the store knows any transfer, so it is the following apply that
        // decides which of them survive.
        store->setFileDrafts({{"t", c.draft}});
        store->apply(snapshotOf(c.torrents));
        EXPECT_EQ(store->fileDrafts().contains("t"), c.kept);
    }
}

TEST_F(StoreApplyTest, forgetsASelectionWhoseTransferIsGone)
{
    auto store = makeStore();
    store->apply(snapshotOf({transferSnapshot("a", TorrentState::paused), transferSnapshot("b", TorrentState::paused)}));
    store->setSelectedID("b");
    // An assertion rather than an expectation, because the next line dereferences the result.
    ASSERT_TRUE(store->selectedTorrent());
    EXPECT_EQ(store->selectedTorrent()->id, "b");
    store->apply(snapshotOf({transferSnapshot("a", TorrentState::paused)}));
    EXPECT_TRUE(store->selectedID().isEmpty());
    EXPECT_FALSE(store->selectedTorrent());
}

// The selected transfer is read by several bindings on every poll; its map must not carry the file
// list (100,000 files made it a visible stutter), while transfer() still does.
TEST_F(StoreApplyTest, theSelectedTransferForViewsLeavesItsFilesOut)
{
    QList<TorrentFile> files;
    for (int index = 0; index < 3; ++index)
        files.append(TorrentFile{index, QString("f%1").arg(index), 10, 0, true});
    auto store = makeStore();
    store->apply(snapshotOf({transferSnapshot("a", TorrentState::downloading, 0, files)}));
    store->setSelectedID("a");
    // Read through the property system by name, the way a binding gets it, which yields the map
    // made for views.
    const QVariantMap selected = store->property("selectedTorrent").toMap();
    const QVariantMap full = store->transfer("a");
    EXPECT_FALSE(selected.contains("files"));
    EXPECT_EQ(full.value("files").toList().size(), 3);
    // Comparing whole maps keeps the two in step: a key added to one and not to the other fails
    // here, with "files" as the one permitted difference.
    QVariantMap expected = full;
    expected.remove("files");
    EXPECT_EQ(selected, expected);
}

// The user dismisses an engine error; polls keep reporting it, and it must not pop up again each
// second, only after it has cleared and come back.
TEST_F(StoreApplyTest, showsAPersistingEngineErrorOnce)
{
    auto store = makeStore();
    const QString problem = QStringLiteral("Could not save the session");
    struct Step {
        std::optional<QString> engineError;
        bool userDismissesFirst;
        QString shown;
    };
    // The store has to remember which error it has already shown, apart from what is on display.
    // The second and third rows report the same problem after a dismissal and stay blank. The null
    // string in the fourth row means the error has cleared, so the fifth shows the same text
    // again. A different text, as in the last row, shows at once.
    const std::vector<Step> steps = {
        {problem, false, problem},
        {problem, true, ""},
        {problem, false, ""},
        {QString(), false, ""},
        {problem, false, problem},
        {std::nullopt, true, ""},
        {"Another problem", false, "Another problem"},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        // The dismissal comes before the snapshot, since the question is whether applying it
        // brings the message back.
        if (step.userDismissesFirst)
            store->setErrorMessage(QString());
        store->apply(snapshotOf({}, true, step.engineError));
        EXPECT_EQ(store->errorMessage(), step.shown);
        // The status line is not the place for engine errors.
        EXPECT_EQ(store->statusMessage(), "Ready for a new arrival");
    }
}

TEST_F(StoreApplyTest, publishesRatesAndActivity)
{
    auto store = makeStore();
    EngineSnapshot snapshot = snapshotOf({transferSnapshot("a", TorrentState::paused)});
    snapshot.downloadRate = 1200;
    snapshot.uploadRate = 34;
    store->apply(snapshot);
    EXPECT_EQ(store->downloadRate(), 1200);
    EXPECT_EQ(store->uploadRate(), 34);
    EXPECT_FALSE(store->hasActiveTransfers());
    // The failed transfer sits beside one being checked, and that one running transfer is enough
    // to make the store active.
    store->apply(snapshotOf({transferSnapshot("a", TorrentState::error), transferSnapshot("b", TorrentState::checking)}));
    EXPECT_TRUE(store->hasActiveTransfers());
}
