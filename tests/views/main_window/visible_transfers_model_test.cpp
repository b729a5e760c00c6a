// The main window's list after searches, filters and new snapshots: always the rows a fresh model
// would show, reached by few signals (a cleared search puts back each run of rows at once).
#include "model/views/main_window/transfer_filter.h"
#include "model/views/main_window/visible_transfers_model.h"
#include "tests/views/transfer_list_feed.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds transfers whose values follow from their index, so that a step can pick one by number and
// know its name and state. Index 7, for example, is "id-0007", "alpha-7" and seeding, with a
// progress of 0.007.
QList<TorrentSnapshot> library(int count)
{
    QList<TorrentSnapshot> torrents;
    for (int i = 0; i < count; ++i) {
        TorrentSnapshot torrent;
        torrent.id = QStringLiteral("id-%1").arg(i, 4, 10, QLatin1Char('0'));
        // Runs of three "alpha" and two "beta", so that a search leaves gaps.
        torrent.name = (i % 5 < 3 ? QStringLiteral("alpha-%1") : QStringLiteral("beta-%1")).arg(i);
        // Indexes 0, 7, 14 and so on are seeding. Steps of seven do not line up with the name runs
        // of five, so filter and search cut the list in different places.
        torrent.state = i % 7 == 0 ? TorrentState::seeding : TorrentState::paused;
        torrent.totalBytes = 1000;
        torrent.completedBytes = i;
        torrent.progress = i / 1000.0;
        // Falling dates make the list newest first, which is also the model's default order.
        // Expected ids can therefore be taken straight from this list without sorting it.
        torrent.addedAt = 100000 - i;
        torrents.append(torrent);
    }
    return torrents;
}

// Every role of every row, as the views read them.
QList<QVariantList> rowsOf(const VisibleTransfersModel& model)
{
    QList<QVariantList> rows;
    const QList<int> roles = model.roleNames().keys();
    for (int row = 0; row < model.rowCount(); ++row) {
        QVariantList values;
        // Counts through the role numbers from the first to the last, so the roles must stay
        // consecutive and a new one has to lie between these two to be compared.
        for (int role = VisibleTransfersModel::TorrentIDRole; role <= VisibleTransfersModel::ContextPauseTextRole; ++role)
            values.append(model.data(model.index(row), role));
        rows.append(values);
    }
    return rows;
}

// How many runs of adjacent rows `after` has that `before` lacks.
int runsAdded(const QStringList& before, const QStringList& after)
{
    // Walks `after` once and counts the places where an added row follows a kept one or starts the
    // list. From a, d to a, b, c, d, e there are two runs: b with c, and e. Clearing the search
    // "alpha" over 300 transfers brings back 60 runs of two, not 120 single rows.
    int runs = 0;
    bool inRun = false;
    for (const QString& id : after) {
        const bool added = !before.contains(id);
        // Adds one at the first row of a run only, because inRun still describes the row before.
        runs += added && !inRun;
        inRun = added;
    }
    return runs;
}

} // namespace

TEST(VisibleTransfersModelTest, showsWhatAFreshModelShowsWithFewSignals)
{
    QList<TorrentSnapshot> torrents = library(300);
    VisibleTransfersModel model;
    // Checks the model's signals and indexes as they occur. In Fatal mode an inconsistent one ends
    // the test run instead of being logged.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTorrents(torrents);

    const QString paused = transferFilterRawValue(TransferFilter::paused);
    const QString all = transferFilterRawValue(TransferFilter::all);
    struct Step {
        const char* name;
        std::function<void()> act;
        int maxDataChanged;   // -1: any
    };
    // The steps share `torrents` and the model, and each begins where the last one ended, so
    // moving or removing one changes what later ones test. "BETA-1", for instance, runs while the
    // paused filter is on: it finds beta-13 but not beta-14, which is seeding.
    const std::vector<Step> steps = {
        {"search", [&] { model.setQuery("alpha"); }, 0},
        {"clear the search", [&] { model.setQuery(""); }, 0},
        {"filter", [&] { model.setFilter(paused); }, 0},
        {"search within the filter", [&] { model.setQuery("BETA-1"); }, 0},
        {"filter back to all", [&] { model.setFilter(all); }, 0},
        {"clear again", [&] { model.setQuery(""); }, 0},
        {"one transfer changes", [&] {
             // Two fields of one row change in the same snapshot, and a single dataChanged must
             // cover both.
             torrents[5].completedBytes = 900;
             torrents[5].progress = 0.9;
             model.setTorrents(torrents);
         }, 1},
        {"filter again", [&] { model.setFilter(paused); }, 0},
        {"one transfer leaves the filter", [&] {
             // The transfer was paused, so under the paused filter its row must go. That is a
             // removal, which is why no dataChanged is allowed.
             torrents[6].state = TorrentState::downloading;
             model.setTorrents(torrents);
         }, 0},
        {"all again", [&] { model.setFilter(all); }, 0},
        {"search while transfers change", [&] { model.setQuery("alpha"); }, 0},
        {"two shown ones change, a hidden one too", [&] {
             // The rename keeps "alpha" in the name, so that row stays and only its data changes.
             // The hidden transfer must cause no signal, which leaves two at most.
             torrents[1].progress = 0.5;        // alpha, shown
             torrents[2].name = "alpha-two";    // alpha, shown, renamed
             torrents[3].progress = 0.7;        // beta, hidden
             model.setTorrents(torrents);
         }, 2},
        {"a hidden one comes into the search", [&] {
             // Was "beta-4". With the new name it matches the search and has to appear between its
             // neighbours as an insertion, not as a change to an existing row.
             torrents[4].name = "alpha-four";
             model.setTorrents(torrents);
         }, 0},
        {"clear once more", [&] { model.setQuery(""); }, 0},
        {"a new transfer, a removed one", [&] {
             // The later date puts the new transfer at the top of the newest-first order, in
             // agreement with prepend. Rows below the removed and added ones only shift, so no
             // dataChanged is expected for them.
             torrents.removeAt(10);
             TorrentSnapshot added = library(1).first();
             added.id = "id-new";
             added.addedAt = 200000;
             torrents.prepend(added);
             model.setTorrents(torrents);
         }, 0},
        {"nothing found", [&] { model.setQuery("zzz"); }, 0},
        {"everything back", [&] { model.setQuery(""); }, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Taken before the step acts, since runsAdded() needs the list as it was. The spies are
        // new in each round and so count this step's signals alone.
        const QStringList before = model.ids();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        step.act();

        // The reference model gets its filter and query first and the finished list last, so it
        // reaches its rows with no history of earlier steps. Its sort is left at the default, as
        // the tested model's is.
        VisibleTransfersModel fresh;
        fresh.setFilter(model.filter());
        fresh.setQuery(model.query());
        fresh.setTorrents(torrents);
        EXPECT_EQ(model.ids(), fresh.ids());
        EXPECT_EQ(rowsOf(model), rowsOf(fresh));
        // A second check that does not go through any model: if both models were wrong in the same
        // way, the plain filter function would still disagree.
        EXPECT_EQ(model.ids(), visibleTransferIDs(torrents, transferFilterFromRawValue(model.filter()).value(), model.query()));
        // An exact count, not a limit: rows returning next to each other must arrive in one
        // signal, and separate runs must not be merged.
        EXPECT_EQ(inserted.count(), runsAdded(before, model.ids()));
        EXPECT_EQ(resets.count(), 0);
        EXPECT_LE(removed.count(), std::max<qsizetype>(1, before.size()));
        EXPECT_LE(changed.count(), step.maxDataChanged);
    }
}

// Changes a feed names in place reach the rows alone: under each sort, filter and search, several
// transfers at once move, change, leave and enter the list, and the rows are those a fresh model
// shows, reached without a reset and with no signal for a row nothing changed.
TEST(VisibleTransfersModelTest, changesNamedByTheFeedGiveTheRowsAFreshModelShows)
{
    struct View {
        const char* name;
        TransferSort sort;
        TransferFilter filter;
        QString query;
    };
    const std::vector<View> views = {
        {"the store's order", {}, TransferFilter::all, {}},
        {"by name", {TransferSortKey::name, true}, TransferFilter::all, {}},
        {"by progress, paused, searched", {TransferSortKey::progress, false}, TransferFilter::paused, "alpha"},
        {"by ETA, some without one", {TransferSortKey::eta, true}, TransferFilter::all, {}},
        {"by download rate, searched", {TransferSortKey::downloadRate, false}, TransferFilter::all, "beta"},
    };
    using Edit = std::function<void(QList<TorrentSnapshot>&)>;
    struct Change {
        const char* name;
        // Has to name every index that `edit` alters. The feed passes on these transfers only, so
        // a forgotten one would leave the model behind the reference.
        QList<int> touched;
        Edit edit;
    };
    // The edits add up within a view, and each view starts again from a new library. What an edit
    // does depends on the view: "alpha-beta-3" enters the search for "alpha" but was already in
    // the one for "beta", and stays there. The indexes 60, 10, 30, 0 are out of order on purpose,
    // as the feed may name transfers in any order.
    const std::vector<Change> changes = {
        {"one transfer's progress", {5}, [](auto& t) { t[5].progress = 0.9; }},
        {"two renamed past each other", {1, 40}, [](auto& t) {
             t[1].name = "alpha-zz";
             t[40].name = "alpha-aa";
         }},
        {"one starts downloading fast", {7}, [](auto& t) {
             t[7].state = TorrentState::downloading;
             t[7].downloadRate = 5000;
             t[7].etaSeconds = 60;
         }},
        {"one leaves the search, one enters it", {2, 3}, [](auto& t) {
             t[2].name = "gamma-2";
             t[3].name = "alpha-beta-3";
         }},
        {"several at once, in and out of order", {60, 10, 30, 0}, [](auto& t) {
             t[60].progress = 0.01;
             t[60].etaSeconds = 5;
             t[10].downloadRate = 100;
             t[10].state = TorrentState::downloading;
             t[30].progress = 0.99;
             t[0].name = "beta-first";
             t[0].downloadRate = 7;
         }},
        {"one changes nothing the list shows", {8}, [](auto& t) { t[8].savePath = "/elsewhere"; }},
    };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        QList<TorrentSnapshot> torrents = library(80);
        // Every third transfer gets an ETA, from 600 at index 0 down to 522 at index 78. Sorting
        // by ETA upwards thus reverses them against the library's order, and the others keep their
        // default.
        for (int i = 0; i < torrents.size(); i += 3)
            torrents[i].etaSeconds = 600 - i;
        // Declared before the model so that it is destroyed after it: the model is handed a
        // pointer to this feed.
        TransferListFeed feed;
        feed.publish(torrents);
        VisibleTransfersModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setSort(view.sort);
        model.setFilter(transferFilterRawValue(view.filter));
        model.setQuery(view.query);
        model.setFeed(&feed);
        for (const Change& change : changes) {
            SCOPED_TRACE(change.name);
            QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
            QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
            QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
            QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
            QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
            // Alters the test's own list. The model learns of it only through feed.change() below,
            // which carries the touched snapshots and not the whole list.
            change.edit(torrents);
            QList<TorrentSnapshot> changed;
            for (const int index : change.touched)
                changed.append(torrents.at(index));
            feed.change(changed);

            // Gets the complete list through setTorrents() and no feed, so the comparison sets the
            // row-by-row update against a full rebuild.
            VisibleTransfersModel fresh;
            fresh.setSort(view.sort);
            fresh.setFilter(transferFilterRawValue(view.filter));
            fresh.setQuery(view.query);
            fresh.setTorrents(torrents);
            EXPECT_EQ(model.ids(), fresh.ids());
            EXPECT_EQ(rowsOf(model), rowsOf(fresh));
            EXPECT_EQ(model.subtitle(), fresh.subtitle());
            EXPECT_EQ(resets.count(), 0);
            // Each touched transfer may cost one dataChanged and one insertion, removal or move.
            // The two limits are separate because a row can change and move at once. With one
            // transfer touched, a move done as a removal plus an insertion would already count two
            // and fail.
            const qsizetype touched = change.touched.size();
            EXPECT_LE(dataChanged.count(), touched);
            EXPECT_LE(inserted.count() + removed.count() + moved.count(), touched);
        }
    }
}
