/*
 * Exercises the flat list model behind a transfer's file tree: folder expansion, search,
 * checkboxes, progress and the buttons below the list. Each test hands the model a snapshot, acts
 * on it as the view would, and reads rows back through roles or an indented text picture. A choice
 * that differs from the snapshot's wanted flags lives in a draft, which the model announces and
 * later sends with an apply request. The fixture also records row signals, because later snapshots
 * of the same transfer must update rows in place so that the view keeps its state.
 */
#include "model/views/files/file_selection_model.h"

#include "model/formatting.h"
#include "tests/model/model_printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Model = FileSelectionModel;

// The defaults describe a wanted file of 100 bytes with nothing downloaded, so expected sizes can
// be read off as a hundred per file.
TorrentFile file(int index, const QString& name, qint64 size = 100, qint64 completed = 0, bool wanted = true)
{
    return TorrentFile{index, name, size, completed, wanted};
}

// The id is the same on each call, so handing over a second result counts as an update of the same
// transfer. A test that needs a fresh start has to change the id.
TorrentSnapshot transfer(QList<TorrentFile> files, TorrentState state = TorrentState::downloading)
{
    TorrentSnapshot torrent;
    torrent.id = QStringLiteral("aa00000000000000000000000000000000000000");
    torrent.name = QStringLiteral("Show");
    torrent.state = state;
    torrent.savePath = QStringLiteral("/downloads");
    torrent.files = std::move(files);
    return torrent;
}

// Show/Season 1/{e1.mkv, e2.mkv, Extras/making of.mkv}, Show/Season 2/e1.mkv, Show/notes.txt:
// the root "Show" is stripped, so the top level holds two folders and a file.
TorrentSnapshot series()
{
    // Each file's index equals its position in the list, so files[4] and setFile(4, …) mean the
    // same file.
    return transfer({
        file(0, "Show/Season 1/e1.mkv"),
        file(1, "Show/Season 1/e2.mkv"),
        file(2, "Show/Season 1/Extras/making of.mkv"),
        file(3, "Show/Season 2/e1.mkv"),
        file(4, "Show/notes.txt"),
    });
}

// Tally of what the model emitted since the last resetSignals(). It separates changes to the row
// structure from updates of existing rows.
struct Signals {
    int resets = 0;
    int inserts = 0;
    int removes = 0;
    int layouts = 0;
    QList<std::pair<QPair<int, int>, QList<int>>> changes;   // (first, last row), roles

    // True when rows were inserted, removed, rearranged or reset. Data changes are left out, so an
    // in-place update keeps this false.
    bool structural() const { return resets + inserts + removes + layouts > 0; }
};

// Gives each test a new model watched by Qt's consistency tester, plus recorders for row signals
// and draft edits. Tester complaints are collected during the test and turned into a failure at
// the end.
class FileSelectionModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_model = std::make_unique<Model>();
        // In Warning mode the tester writes its findings to the Qt log and lets the test go on,
        // which is why a message handler has to collect them.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        QObject::connect(m_model.get(), &QAbstractItemModel::modelReset, [this] { ++m_signals.resets; });
        QObject::connect(m_model.get(), &QAbstractItemModel::rowsInserted, [this] { ++m_signals.inserts; });
        QObject::connect(m_model.get(), &QAbstractItemModel::rowsRemoved, [this] { ++m_signals.removes; });
        QObject::connect(m_model.get(), &QAbstractItemModel::layoutChanged, [this] { ++m_signals.layouts; });
        QObject::connect(m_model.get(), &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                             m_signals.changes.append({{from.row(), to.row()}, roles});
                         });
        // An absent value records that the draft is gone. That differs from an empty list, which
        // is a draft with no file chosen.
        QObject::connect(m_model.get(), &Model::draftEdited,
                         [this](const QString&, bool hasDraft, const QList<int>& indices) {
                             m_edits.append(hasDraft ? std::optional(indices) : std::nullopt);
                         });
        // The list is static and outlives a single test, so leftovers from an earlier one would
        // fail this one too.
        s_testerWarnings.clear();
        m_previousHandler = qInstallMessageHandler(&collectTesterWarnings);
    }

    void TearDown() override
    {
        // The tester goes while the model it watches still exists and while its messages are still
        // collected. The earlier handler is then restored before the check, so it stays installed
        // for no other test.
        m_tester.reset();
        qInstallMessageHandler(m_previousHandler);
        EXPECT_TRUE(s_testerWarnings.isEmpty()) << s_testerWarnings.join('\n').toStdString();
    }

    // Qt takes a plain function pointer here, hence a static function and a static list. It
    // catches warnings from other Qt code too, so those also fail the test.
    static void collectTesterWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            s_testerWarnings.append(message);
    }

    QVariant value(int row, int role) const { return m_model->data(m_model->index(row), role); }
    QString text(int row, int role) const { return value(row, role).toString(); }

    // Compares with the path role, where folders lack the stripped root but files keep it: "Season
    // 1" and "Show/notes.txt". Rows hidden in a collapsed folder or by the filter are not found
    // and give -1.
    int rowOf(const QString& pathOrName) const
    {
        for (int row = 0; row < m_model->rowCount(); ++row) {
            if (text(row, Model::PathRole) == pathOrName)
                return row;
        }
        return -1;
    }

    // The visible rows as "name" lines indented by depth, folders with a trailing "/" and their
    // check state, so a failure shows the whole list.
    QStringList shown() const
    {
        QStringList lines;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            // Two spaces per level, so a file at depth 2 is indented by four.
            QString line = QString(value(row, Model::DepthRole).toInt() * 2, u' ') + text(row, Model::NameRole);
            if (value(row, Model::IsFolderRole).toBool())
                line += u'/';
            lines.append(line);
        }
        return lines;
    }

    // Call this after the setup steps, so that later counts cover just the action under test.
    // Recorded draft edits are dropped too.
    void resetSignals() { m_signals = {}; m_edits.clear(); }

    // Declared before the tester, so that the tester is destroyed first.
    std::unique_ptr<Model> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
    Signals m_signals;
    QList<std::optional<QList<int>>> m_edits;
    QtMessageHandler m_previousHandler = nullptr;
    static inline QStringList s_testerWarnings;
};

} // namespace

// Without files the message depends on the transfer's state; once files arrive, the tree replaces
// it.
TEST_F(FileSelectionModelTest, waitsForMetadataThenShowsTheTreeCollapsed)
{
    struct Case {
        TorrentState state;
        QString message;
    };
    const Case cases[] = {
        {TorrentState::metadata, "Waiting for torrent metadata…"},
        {TorrentState::downloading, "Waiting for torrent metadata…"},
        {TorrentState::paused, "Resume this transfer to fetch its file list."},
        {TorrentState::error, "File information is unavailable."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(torrentStateRawValue(c.state).toStdString());
        m_model->setTorrent(transfer({}, c.state));
        // No files is not the same as a search without hits, so noMatches() must stay false while
        // the list is empty for this reason.
        EXPECT_FALSE(m_model->hasFiles());
        EXPECT_EQ(m_model->emptyMessage(), c.message);
        EXPECT_EQ(m_model->rowCount(), 0);
        EXPECT_FALSE(m_model->noMatches());
        EXPECT_TRUE(m_model->locked());
    }

    m_model->setTorrent(transfer({}, TorrentState::metadata));
    TorrentSnapshot arrived = series();
    // The state stays at metadata on purpose: the presence of files, not the state, decides
    // whether the tree is shown.
    arrived.state = TorrentState::metadata;
    m_model->setTorrent(arrived);
    EXPECT_TRUE(m_model->hasFiles());
    EXPECT_EQ(m_model->emptyMessage(), QString());
    // Folders come before files, the shared root is gone and nothing is expanded yet.
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "notes.txt"}));
    EXPECT_TRUE(m_model->hasFolders());
    EXPECT_EQ(m_model->expandAllText(), "Expand all folders");
    EXPECT_EQ(m_model->expandAllSymbol(), "chevron.down.chevron.up");
    EXPECT_EQ(m_model->listName(), "Files in Show");
}

// The model keeps two sets of expanded folders, one for normal use and one for the current filter.
// This walks between them to show that neither leaks into the other.
TEST_F(FileSelectionModelTest, filterExpandsItsFoldersAndClearingRestoresTheUsersExpansion)
{
    m_model->setTorrent(series());
    // disclose() toggles a folder by its path, so this opens Season 2 as the user's own choice.
    m_model->disclose("Season 2");
    ASSERT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "  e1.mkv", "notes.txt"}));

    // The letter occurs in the four .mkv names but not in notes.txt, which disappears. Folders
    // that hold matches open by themselves, including Season 1, which the user had left closed.
    m_model->setSearch("m");
    EXPECT_EQ(shown(), QStringList({"Season 1/", "  Extras/", "    making of.mkv", "  e1.mkv", "  e2.mkv",
                                    "Season 2/", "  e1.mkv"}));
    EXPECT_EQ(text(rowOf("Season 1"), Model::CheckboxNameRole), "Download matches in Season 1");
    EXPECT_EQ(text(rowOf("Season 1"), Model::CheckboxHelpRole), "Change only matching files in this folder");

    // Closes a folder that the filter had opened. The next search text finds the same files but
    // opens it again, so a collapse lasts only until the text changes.
    m_model->disclose("Season 1");
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "  e1.mkv"}));
    m_model->setSearch("mk");
    EXPECT_EQ(shown(), QStringList({"Season 1/", "  Extras/", "    making of.mkv", "  e1.mkv", "  e2.mkv",
                                    "Season 2/", "  e1.mkv"}));

    // Collapsing everything while filtered leaves the unfiltered expansion alone.
    m_model->toggleAllFolders();
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/"}));
    m_model->setSearch(QString());
    // Season 2 is open because the user opened it before searching, and Season 1 is closed
    // although the filter had opened it.
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "  e1.mkv", "notes.txt"}));
    EXPECT_EQ(text(rowOf("Season 1"), Model::CheckboxNameRole), "Download Season 1");
    EXPECT_EQ(text(rowOf("Season 1"), Model::CheckboxHelpRole), "Include or skip this folder and its subfolders");
}

// Opening or closing a folder must touch one range of rows, since a reset would make the view
// rebuild its delegates and lose its position.
TEST_F(FileSelectionModelTest, disclosureInsertsAndRemovesOnlyTheFoldersContents)
{
    m_model->setTorrent(series());
    resetSignals();
    // The fixture only counts these signals. The spies keep their arguments, where entry 1 is the
    // first row and entry 2 the last.
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    const int season1 = rowOf("Season 1");
    EXPECT_EQ(text(season1, Model::DisclosureNameRole), "Expand Season 1");
    EXPECT_EQ(text(season1, Model::DisclosureSymbolRole), "chevron.right");
    m_model->disclose("Season 1");
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), season1 + 1);
    EXPECT_EQ(inserted[0][2].toInt(), season1 + 3);   // Extras, e1, e2
    EXPECT_EQ(text(season1, Model::DisclosureNameRole), "Collapse Season 1");
    EXPECT_EQ(text(season1, Model::DisclosureSymbolRole), "chevron.down");
    EXPECT_TRUE(value(season1, Model::ExpandedRole).toBool());
    EXPECT_EQ(m_model->expandAllText(), "Collapse all folders");

    // Opens the nested folder and then closes its parent, so the removed range must cover the
    // parent's three children and the one file inside Extras.
    m_model->disclose("Season 1/Extras");
    m_model->disclose("Season 1");
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][2].toInt() - removed[0][1].toInt() + 1, 4);   // Extras and its file go too
    EXPECT_EQ(m_signals.resets, 0);
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "notes.txt"}));

    m_model->toggleAllFolders();   // "Season 1/Extras" is still expanded: collapse all
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "notes.txt"}));
    // No folder is left expanded, not even a hidden one, so the same call now opens all of them,
    // nested ones included.
    m_model->toggleAllFolders();
    EXPECT_EQ(shown(), QStringList({"Season 1/", "  Extras/", "    making of.mkv", "  e1.mkv", "  e2.mkv",
                                    "Season 2/", "  e1.mkv", "notes.txt"}));
}

// Under a filter the two buttons act on matches, so with no match neither has anything to do,
// while the count still covers the whole transfer.
TEST_F(FileSelectionModelTest, filterWithoutMatchesDisablesBothMatchButtonsAndStillCountsEveryChoice)
{
    TorrentSnapshot torrent = series();
    // With one file skipped and four chosen, both buttons have work to do before the search
    // starts.
    torrent.files[4].wanted = false;
    m_model->setTorrent(torrent);
    EXPECT_EQ(m_model->selectAllText(), "Select all");
    EXPECT_EQ(m_model->clearAllText(), "Clear all");
    EXPECT_TRUE(m_model->selectAllEnabled());
    EXPECT_TRUE(m_model->clearAllEnabled());

    m_model->setSearch("nothing like it");
    EXPECT_TRUE(m_model->noMatches());
    EXPECT_EQ(m_model->rowCount(), 0);
    // The list keeps the height of one row, 32, although it has none, which leaves room for the
    // message.
    EXPECT_EQ(m_model->listHeight(), 32);
    EXPECT_EQ(m_model->noMatchesText(), "No matching files");
    EXPECT_EQ(m_model->selectAllText(), "Select matches");
    EXPECT_EQ(m_model->clearAllText(), "Clear matches");
    EXPECT_FALSE(m_model->selectAllEnabled());
    EXPECT_FALSE(m_model->clearAllEnabled());
    // Four wanted files of 100 bytes each; the search does not reduce the figure.
    EXPECT_EQ(m_model->countText(), "4 of 5 selected · " + byteText(400));
}

// The search "e1" finds files 0 and 3, one in each season, and the buttons must leave files 1, 2
// and 4 as they are.
TEST_F(FileSelectionModelTest, matchButtonsChangeOnlyTheMatches)
{
    m_model->setTorrent(series());
    m_model->setSearch("e1");
    // Both matches are already chosen, so there is nothing to select even though the filter has
    // hits.
    EXPECT_FALSE(m_model->selectAllEnabled());
    m_model->clearAll();
    EXPECT_EQ(m_model->chosenIndexList(), QList<int>({1, 2, 4}));
    EXPECT_FALSE(m_model->clearAllEnabled());
    EXPECT_TRUE(m_model->selectAllEnabled());
    m_model->selectAll();
    // Choosing the matches again brings the choice back to the wanted flags, so the draft is
    // dropped, not kept as an equal copy.
    EXPECT_FALSE(m_model->hasDraft());
    EXPECT_EQ(m_edits, (QList<std::optional<QList<int>>>{QList<int>{1, 2, 4}, std::nullopt}));
}

// A draft exists only while it differs from what the snapshot wants, so undoing a change by hand
// must clear it.
TEST_F(FileSelectionModelTest, uncheckingAndCheckingAgainLeavesNoDraft)
{
    m_model->setTorrent(series());
    EXPECT_FALSE(m_model->hasDraft());
    m_model->disclose("Season 1");
    QSignalSpy viewChanged(m_model.get(), &Model::viewChanged);
    m_model->setFile(1, false);
    EXPECT_TRUE(m_model->hasDraft());
    EXPECT_FALSE(viewChanged.isEmpty());
    EXPECT_FALSE(value(rowOf("Show/Season 1/e2.mkv"), Model::CheckedRole).toBool());
    EXPECT_EQ(m_model->chosenIndexList(), QList<int>({0, 2, 3, 4}));
    m_model->setFile(1, true);
    EXPECT_FALSE(m_model->hasDraft());
    // Two edits were announced: first the changed choice, then the removal of the draft.
    EXPECT_EQ(m_edits, (QList<std::optional<QList<int>>>{QList<int>{0, 2, 3, 4}, std::nullopt}));

    // Setting the draft to what the engine wants stores nothing, whichever way it is reached.
    m_model->setDraft({0, 1, 2, 3, 4});
    EXPECT_FALSE(m_model->hasDraft());
    // Still two entries, so a draft that changes nothing is not announced either.
    EXPECT_EQ(m_edits.size(), 2);
}

// Season 1 holds files 0, 1 and 2, of which only file 2 is wanted at first. A click on a mixed
// folder selects everything in it; later clicks alternate between none and all.
TEST_F(FileSelectionModelTest, folderCheckboxGoesFromMixedToAllToNone)
{
    TorrentSnapshot torrent = series();
    torrent.files[0].wanted = false;
    torrent.files[1].wanted = false;
    m_model->setTorrent(torrent);
    // The row can be remembered across the steps because toggling a folder's checkbox moves no
    // rows.
    const int season1 = rowOf("Season 1");

    struct Step {
        const char* what;
        int checkState;
        QString selection;
        QString count;
    };
    const Step steps[] = {
        {"before", Qt::PartiallyChecked, "partial", "1 of 3 selected"},
        {"first click", Qt::Checked, "all", "3 of 3 selected"},
        {"second click", Qt::Unchecked, "none", "0 of 3 selected"},
        {"third click", Qt::Checked, "all", "3 of 3 selected"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The first step checks the starting state, so it must not click.
        if (&step != &steps[0])
            m_model->toggleFolder("Season 1");
        EXPECT_EQ(value(season1, Model::CheckStateRole).toInt(), step.checkState);
        EXPECT_EQ(text(season1, Model::SelectionRole), step.selection);
        EXPECT_EQ(text(season1, Model::CountTextRole), step.count);
        // The folder's size covers its three files whether they are chosen or not.
        EXPECT_EQ(text(season1, Model::SizeTextRole), byteText(300));
    }
}

// Files 0 and 2 are in the clicked folder but do not match "e2", so the clicks may change nothing
// but file 1.
TEST_F(FileSelectionModelTest, folderClickUnderAFilterLeavesNonMatchingFilesAlone)
{
    struct Case {
        const char* what;
        bool extrasWanted;   // a file of Season 1 that the filter leaves out
        QList<int> afterFirstClick;
    };
    const Case cases[] = {
        {"non-matching file chosen", true, {2, 3, 4}},
        {"non-matching file skipped", false, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TorrentSnapshot torrent = series();
        torrent.files[0].wanted = false;
        torrent.files[2].wanted = c.extrasWanted;
        // A model of its own for each case: the transfer id repeats, so a shared one would carry
        // the previous draft and search along.
        Model model;
        model.setTorrent(torrent);
        model.setSearch("e2");
        ASSERT_EQ(model.tree().matches(), QList<int>({1}));
        // Unfiltered, Season 1 would read partial; its only match is chosen, so here it reads all.
        ASSERT_EQ(model.data(model.index(0), Model::SelectionRole).toString(), "all");
        // The folder reads as fully chosen under the filter, so the click clears file 1 instead of
        // selecting the rest. In the first case {1, 2, 3, 4} becomes {2, 3, 4}, and file 0 stays
        // skipped.
        model.toggleFolder("Season 1");
        EXPECT_EQ(model.chosenIndexList(), c.afterFirstClick);
        model.toggleFolder("Season 1");
        QList<int> again = c.afterFirstClick;
        again.append(1);
        // The index list comes back in ascending order, so the expected one has to be sorted after
        // appending.
        std::sort(again.begin(), again.end());
        EXPECT_EQ(model.chosenIndexList(), again);
    }
}

// With everything downloaded the rows refuse changes but still show the choice, and the footer
// keeps working.
TEST_F(FileSelectionModelTest, completeSeedingTransferIsLocked)
{
    // The skipped file has size 0, so it counts as complete and does not make the transfer
    // incomplete.
    TorrentSnapshot torrent = transfer({file(0, "Show/a.mkv", 100, 100), file(1, "Show/b.mkv", 0, 0, false)},
                                       TorrentState::seeding);
    m_model->setTorrent(torrent);
    EXPECT_TRUE(m_model->locked());
    EXPECT_FALSE(m_model->anyIncomplete());
    EXPECT_FALSE(m_model->downloadSelectedShown());
    EXPECT_TRUE(m_model->footerEnabled());
    for (int row = 0; row < m_model->rowCount(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(value(row, Model::LockedRole).toBool());
        EXPECT_EQ(text(row, Model::CheckboxHelpRole), "File selection unavailable");
    }
    EXPECT_TRUE(value(rowOf("Show/a.mkv"), Model::CheckedRole).toBool());
    EXPECT_FALSE(value(rowOf("Show/b.mkv"), Model::CheckedRole).toBool());

    // The model itself has to refuse these calls, since the view's disabled controls are not
    // involved here.
    m_model->setFile(1, true);
    m_model->selectAll();
    EXPECT_FALSE(m_model->hasDraft());
    EXPECT_TRUE(m_edits.isEmpty());

    // A draft left from before stays revertible and appliable.
    m_model->setStoredDraft(QSet<int>{0, 1});
    // setStoredDraft() gets past the lock that stops setFile(), because it brings in an existing
    // choice and is not a user's edit.
    EXPECT_TRUE(m_model->hasDraft());
    QSignalSpy applied(m_model.get(), &Model::applyRequested);
    m_model->apply();
    ASSERT_EQ(applied.size(), 1);
    // The signal carries the transfer id, the chosen indices and a flag that is false for apply()
    // and true for downloadSelected().
    EXPECT_EQ(applied[0][1].value<QList<int>>(), QList<int>({0, 1}));
    EXPECT_FALSE(applied[0][2].toBool());
    m_model->discardDraft();
    EXPECT_FALSE(m_model->hasDraft());
}

// While a selection is being saved, the choice must not change and must not be sent a second time.
// Unlike a finished transfer, this locks the footer as well.
TEST_F(FileSelectionModelTest, savingLocksRowsAndFooter)
{
    m_model->setTorrent(series());
    const int notes = rowOf("Show/notes.txt");
    EXPECT_EQ(text(notes, Model::CheckboxHelpRole), "Include in download");
    // A draft has to exist before saving begins, or the calls below would have nothing to discard
    // or send.
    m_model->setFile(4, false);
    resetSignals();

    m_model->setSaving(true);
    EXPECT_TRUE(m_model->locked());
    EXPECT_FALSE(m_model->footerEnabled());
    // Locking changes roles of existing rows, so the view keeps its rows and folders.
    EXPECT_FALSE(m_signals.structural());
    EXPECT_EQ(text(notes, Model::CheckboxHelpRole), "File selection unavailable");
    QSignalSpy applied(m_model.get(), &Model::applyRequested);
    // Each of these four calls must do nothing. The draft is still there afterwards, so
    // discardDraft() was refused too.
    m_model->setFile(0, false);
    m_model->discardDraft();
    m_model->apply();
    m_model->downloadSelected();
    EXPECT_TRUE(m_edits.isEmpty());
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(m_model->hasDraft());

    m_model->setSaving(false);
    EXPECT_FALSE(m_model->locked());
    EXPECT_EQ(text(notes, Model::CheckboxHelpRole), "Include in download");
}

// The button needs both conditions: a paused transfer and a chosen file that still lacks data.
TEST_F(FileSelectionModelTest, downloadSelectedOnlyForAPausedIncompleteTransfer)
{
    struct Case {
        TorrentState state;
        qint64 completed;
        bool shown;
    };
    const Case cases[] = {
        {TorrentState::paused, 50, true},
        {TorrentState::paused, 100, false},
        {TorrentState::downloading, 50, false},
        {TorrentState::error, 50, false},
        {TorrentState::seeding, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(torrentStateRawValue(c.state).toStdString() + " " + std::to_string(c.completed));
        Model model;
        // The second file is always complete, so the first one's progress decides whether anything
        // is left to fetch.
        model.setTorrent(transfer({file(0, "a.bin", 100, c.completed), file(1, "b.bin", 100, 100)}, c.state));
        EXPECT_EQ(model.downloadSelectedShown(), c.shown);
        QSignalSpy applied(&model, &Model::applyRequested);
        // Called even when the button is hidden, to check that the action tests the condition
        // itself and sends nothing.
        model.downloadSelected();
        EXPECT_EQ(applied.size(), c.shown ? 1 : 0);
        if (c.shown) {
            // The flag marks a request that came from downloadSelected() and not from apply().
            EXPECT_TRUE(applied[0][2].toBool());
        }
    }
}

// Follows one choice through the count, the byte totals and the request, including a choice of no
// files at all.
TEST_F(FileSelectionModelTest, countAndApplyFollowTheChoice)
{
    QList<TorrentFile> files;
    // Parts 0 and 1 are wanted, at 1,500,000 bytes each, and part 1 already has 1,000,000 of them.
    for (int i = 0; i < 5; ++i)
        files.append(file(i, QString("part %1.bin").arg(i), 1'500'000, i == 1 ? 1'000'000 : 0, i < 2));
    m_model->setTorrent(transfer(files, TorrentState::paused));
    EXPECT_EQ(m_model->countText(), "2 of 5 selected · " + byteText(3'000'000));
    EXPECT_EQ(m_model->selectedBytes(), 3'000'000);
    // 3,000,000 chosen bytes less the 1,000,000 already present in part 1.
    EXPECT_EQ(m_model->selectedBytesToFetch(), 2'000'000) << "what is downloaded needs no more room";
    EXPECT_TRUE(m_model->applyEnabled());

    m_model->clearAll();
    EXPECT_EQ(m_model->countText(), "Select at least one file");
    EXPECT_TRUE(m_model->hasDraft());   // an empty draft is kept, but cannot be sent
    EXPECT_FALSE(m_model->applyEnabled());
    QSignalSpy applied(m_model.get(), &Model::applyRequested);
    // An empty choice blocks both ways of sending, although the transfer is paused and incomplete.
    m_model->apply();
    m_model->downloadSelected();
    EXPECT_TRUE(applied.isEmpty());

    // Starting from the empty draft, this leaves file 4 as the whole choice; the wanted flags of
    // parts 0 and 1 do not come back.
    m_model->setFile(4, true);
    m_model->downloadSelected();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied[0][0].toString(), m_model->transferID());
    EXPECT_EQ(applied[0][1].value<QList<int>>(), QList<int>({4}));
    EXPECT_EQ(m_model->applyHelp(), "Save the selection and keep the current transfer state");
}

// Each row takes 32, and the list stops growing at 160, so 40 files scroll instead of taking 1280.
TEST_F(FileSelectionModelTest, listHeightShowsAtMostFiveRows)
{
    struct Case {
        int files;
        int height;
    };
    const Case cases[] = {{1, 32}, {3, 96}, {5, 160}, {40, 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files);
        QList<TorrentFile> files;
        for (int i = 0; i < c.files; ++i)
            files.append(file(i, QString("file %1").arg(i)));
        // The id stays the same between cases, so the row count must follow the new file list
        // within one transfer.
        m_model->setTorrent(transfer(files));
        EXPECT_EQ(m_model->rowCount(), c.files);
        EXPECT_EQ(m_model->listHeight(), c.height);
        EXPECT_FALSE(m_model->hasFolders());
    }
}

// Deeply nested names would be pushed out of view if each level kept adding space, so the indent
// is capped while the reported depth goes on counting.
TEST_F(FileSelectionModelTest, indentStopsGrowingBelowEightLevels)
{
    QStringList folders;
    for (int level = 0; level < 12; ++level)
        folders.append(QString("level %1").arg(level));
    // All three files share "level 0", yet it is kept as a row at depth 0. It differs from the
    // transfer's name, "Show".
    m_model->setTorrent(transfer({file(0, folders.mid(0, 8).join('/') + "/at eight.txt"),
                                  file(1, folders.join('/') + "/at twelve.txt"),
                                  file(2, folders.join('/') + "/deep/at thirteen.txt")}));
    // Opens every folder, since rows inside closed ones could not be looked up.
    m_model->toggleAllFolders();

    struct Case {
        QString path;
        int depth;
        int indent;
    };
    // Folders move 16 per level up to eight levels: 7 * 16 = 112 and 8 * 16 = 128, and depth 12
    // also gives 128. The file rows here sit 20 further in, so they read 148 at depths 8, 12 and
    // 13.
    const Case cases[] = {
        {"level 0", 0, 0},
        {"level 0/level 1", 1, 16},
        {folders.mid(0, 8).join('/'), 7, 112},
        {folders.mid(0, 9).join('/'), 8, 128},
        {folders.join('/') + "/deep", 12, 128},
        {folders.mid(0, 8).join('/') + "/at eight.txt", 8, 148},
        {folders.join('/') + "/at twelve.txt", 12, 148},
        {folders.join('/') + "/deep/at thirteen.txt", 13, 148},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const int row = rowOf(c.path);
        // Stops here when the path is missing, because reading roles at row -1 would give
        // misleading failures.
        ASSERT_GE(row, 0);
        EXPECT_EQ(value(row, Model::DepthRole).toInt(), c.depth);
        EXPECT_EQ(value(row, Model::IndentRole).toInt(), c.indent);
    }
}

// Each row of the table is a transfer with one file, checked for its progress, its choice and
// whether it can be revealed on disk.
TEST_F(FileSelectionModelTest, fileRowsShowProgressAndReveal)
{
    struct Case {
        const char* what;
        QString name;
        qint64 size;
        qint64 completed;
        bool wanted;
        QString savePath;
        double fraction;
        QString percent;
        QString tint;
        // Revealing needs an absolute save path and a file name without "..", "." or empty steps;
        // otherwise the path is empty. A file with nothing on disk keeps its path but has the
        // action disabled.
        bool revealEnabled;
        QString revealPath;
    };
    // The percentage is rounded down, so 996 of 1000 reads 99% and the bar turns teal only at
    // completion. An empty file counts as complete, which avoids dividing by its size of 0.
    const Case cases[] = {
        {"half done", "a b.bin", 1000, 500, true, "/downloads", 0.5, "50%", "accent", true, "/downloads/a b.bin"},
        {"almost done", "x/a.bin", 1000, 996, true, "/downloads", 0.996, "99%", "accent", true, "/downloads/x/a.bin"},
        {"exact floor", "a.bin", 100, 29, true, "/downloads", 0.29, "29%", "accent", true, "/downloads/a.bin"},
        {"complete", "a.bin", 100, 100, true, "/downloads", 1, "100%", "teal", true, "/downloads/a.bin"},
        {"empty file", "a.bin", 0, 0, true, "/downloads", 1, "100%", "teal", true, "/downloads/a.bin"},
        {"nothing on disk", "a.bin", 100, 0, false, "/downloads", 0, "0%", "accent", false, "/downloads/a.bin"},
        {"parent step", "x/../a.bin", 0, 0, true, "/downloads", 1, "100%", "teal", false, ""},
        {"dot step", "./a.bin", 0, 0, true, "/downloads", 1, "100%", "teal", false, ""},
        {"doubled slash", "x//a.bin", 0, 0, true, "/downloads", 1, "100%", "teal", false, ""},
        {"relative save path", "a.bin", 0, 0, true, "downloads", 1, "100%", "teal", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Index 7 is unlike the file's position, 0, so the test notices if a row reports its place
        // in the list instead of the file's own index.
        TorrentSnapshot torrent = transfer({file(7, c.name, c.size, c.completed, c.wanted)});
        torrent.id = QString::number(&c - cases);   // each case a transfer of its own, all collapsed
        // A name that matches no folder keeps "x" from being stripped as the transfer's root.
        torrent.name = QStringLiteral("unrelated");
        torrent.savePath = c.savePath;
        m_model->setTorrent(torrent);
        m_model->toggleAllFolders();
        const int row = rowOf(c.name);
        ASSERT_GE(row, 0) << shown().join(" | ").toStdString();
        EXPECT_EQ(value(row, Model::FileIndexRole).toInt(), 7);
        EXPECT_DOUBLE_EQ(value(row, Model::FractionRole).toDouble(), c.fraction);
        EXPECT_EQ(text(row, Model::PercentTextRole), c.percent);
        EXPECT_EQ(text(row, Model::BarTintRole), c.tint);
        EXPECT_EQ(value(row, Model::SkippedRole).toBool(), !c.wanted);
        EXPECT_EQ(value(row, Model::CheckedRole).toBool(), c.wanted);
        EXPECT_EQ(value(row, Model::RevealEnabledRole).toBool(), c.revealEnabled);
        EXPECT_EQ(text(row, Model::RevealPathRole), c.revealPath);
        EXPECT_EQ(text(row, Model::ProgressHelpRole), byteText(c.completed) + " of " + byteText(c.size));
        EXPECT_EQ(text(row, Model::CheckboxNameRole), "Download " + c.name);
        EXPECT_EQ(text(row, Model::ProgressNameRole), "Progress of " + c.name);
        // Here just the last component is named, whereas the checkbox and progress names use the
        // full path.
        EXPECT_EQ(text(row, Model::RevealNameRole), "Show " + c.name.section('/', -1) + " in File Manager");
    }
}

// The view must keep its rows, delegates and the user's collapsed folders while a download runs.
// Rebuilding would show up here as row signals and as the collapsed filtered folder reopening.
TEST_F(FileSelectionModelTest, newProgressUpdatesRowsInPlaceWithoutRebuilding)
{
    m_model->setTorrent(series());
    m_model->setSearch("mkv");
    // Closing a folder the filter had opened leaves a trace that a rebuild would wipe out, since a
    // rebuild opens it again.
    m_model->disclose("Season 2");
    ASSERT_EQ(shown(), QStringList({"Season 1/", "  Extras/", "    making of.mkv", "  e1.mkv", "  e2.mkv",
                                    "Season 2/"}));
    resetSignals();

    TorrentSnapshot next = series();
    next.files[1].completed = 60;
    // No row shows the transfer rate, so this change must not add a signal of its own.
    next.downloadRate = 1234;
    m_model->setTorrent(next);
    EXPECT_FALSE(m_signals.structural());
    ASSERT_EQ(m_signals.changes.size(), 1);
    const int e2 = rowOf("Show/Season 1/e2.mkv");
    // First and last row are the same: one file moved on, and its folder rows are not announced.
    EXPECT_EQ(m_signals.changes[0].first, qMakePair(e2, e2));
    for (int role : {int(Model::FractionRole), int(Model::PercentTextRole), int(Model::ProgressHelpRole)})
        EXPECT_TRUE(m_signals.changes[0].second.contains(role)) << role;
    // Announcing the checkbox too would make the view refresh controls whose value did not change.
    EXPECT_FALSE(m_signals.changes[0].second.contains(Model::CheckedRole));
    EXPECT_EQ(text(e2, Model::PercentTextRole), "60%");
    EXPECT_EQ(shown(), QStringList({"Season 1/", "  Extras/", "    making of.mkv", "  e1.mkv", "  e2.mkv",
                                    "Season 2/"}));

    // A changed wanted flag updates the file and every folder above it, still in place.
    resetSignals();
    next.files[2].wanted = false;
    m_model->setTorrent(next);
    EXPECT_FALSE(m_signals.structural());
    // Ranges are spread out into single rows, so the model may announce neighbours together or one
    // by one, but it must go in ascending order and without repeats.
    QList<int> changedRows;
    for (const auto& change : m_signals.changes) {
        for (int row = change.first.first; row <= change.first.second; ++row)
            changedRows.append(row);
        EXPECT_TRUE(change.second.contains(Model::CheckedRole));
    }
    // Row 2 is the skipped file, row 1 its folder Extras and row 0 Season 1 above that. Season 2,
    // at row 5, is not affected.
    EXPECT_EQ(changedRows, QList<int>({0, 1, 2}));
    EXPECT_EQ(text(rowOf("Season 1"), Model::CountTextRole), "2 of 3 selected");

    // New file names rebuild the tree (and reopen every filtered folder).
    next.files[3].name = "Show/Season 2/e1 final.mkv";
    m_model->setTorrent(next);
    EXPECT_EQ(shown(), QStringList({"Season 1/", "  Extras/", "    making of.mkv", "  e1.mkv", "  e2.mkv",
                                    "Season 2/", "  e1 final.mkv"}));
}

// The reveal path is built from the save path, so moving a transfer has to refresh file rows even
// though no file has changed.
TEST_F(FileSelectionModelTest, movedTransferRevealsInItsNewFolder)
{
    m_model->setTorrent(series());
    const int notes = rowOf("Show/notes.txt");
    resetSignals();
    TorrentSnapshot moved = series();
    moved.savePath = "/elsewhere";
    m_model->setTorrent(moved);
    EXPECT_FALSE(m_signals.structural());
    // With the folders closed, notes.txt is the single visible file, so one row is announced.
    ASSERT_EQ(m_signals.changes.size(), 1);
    EXPECT_EQ(m_signals.changes[0].first, qMakePair(notes, notes));
    EXPECT_TRUE(m_signals.changes[0].second.contains(Model::RevealPathRole));
    // The path on disk still contains "Show", although the list leaves that root out.
    EXPECT_EQ(text(notes, Model::RevealPathRole), "/elsewhere/Show/notes.txt");

    // A row that appears in the same update reads the new folder when the view first asks.
    QStringList seenOnInsert;
    // This runs in the middle of the update, at the moment the row is inserted. The model must
    // therefore take over the new save path before it inserts rows, or the view would read
    // "/elsewhere" first.
    QObject::connect(m_model.get(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
        seenOnInsert.append(text(first, Model::RevealPathRole));
    });
    moved.savePath = "/third";
    moved.files.append(file(5, "Show/new.txt"));
    m_model->setTorrent(moved);
    EXPECT_EQ(seenOnInsert, QStringList({"/third/Show/new.txt"}));
    EXPECT_EQ(text(rowOf("Show/notes.txt"), Model::RevealPathRole), "/third/Show/notes.txt");
}

// Expansion, search text and draft belong to one transfer, so a new id must clear all three.
TEST_F(FileSelectionModelTest, anotherTransferStartsAfresh)
{
    m_model->setTorrent(series());
    m_model->disclose("Season 1");
    m_model->setSearch("e");
    m_model->setFile(0, false);
    QSignalSpy search(m_model.get(), &Model::searchChanged);
    // The files are the same as before, so the id alone has to trigger the fresh start.
    TorrentSnapshot other = series();
    other.id = QStringLiteral("bb00000000000000000000000000000000000000");
    m_model->setTorrent(other);
    EXPECT_EQ(m_model->search(), QString());
    // The search field is bound to this value and needs to hear once that the text was cleared.
    EXPECT_EQ(search.size(), 1);
    EXPECT_EQ(shown(), QStringList({"Season 1/", "Season 2/", "notes.txt"}));
    EXPECT_FALSE(m_model->hasDraft());
    EXPECT_EQ(m_model->chosenIndexList(), QList<int>({0, 1, 2, 3, 4}));
}

// What the view gives it: the store's map of drafts (bound in QML) and the transfer as the feed
// hands it over, in either order.
TEST_F(FileSelectionModelTest, takesItsTransfersDraftFromTheStoresMap)
{
    TorrentSnapshot torrent = series();
    torrent.state = TorrentState::paused;
    // File 3 is also in the draft below. With 40 of 100 bytes it leaves something to fetch.
    torrent.files[3].completed = 40;
    // The map arrives before the transfer, so the model must keep it and look up the entry once
    // the id is known. The other transfer's entry, file 1, must not show up in the choice.
    m_model->setDraftsMap({{"someone else", QVariantList{1}}, {torrent.id, QVariantList{0, 3}}});
    m_model->setTorrent(torrent);
    ASSERT_TRUE(m_model->torrent().has_value());
    EXPECT_EQ(m_model->torrent()->id, torrent.id);
    EXPECT_TRUE(m_model->hasDraft());
    EXPECT_EQ(m_model->chosenIndexList(), QList<int>({0, 3}));
    EXPECT_TRUE(m_model->downloadSelectedShown());

    // An entry missing from the map means there is no draft, so the choice falls back to the
    // wanted flags, which cover all five files.
    m_model->setDraftsMap({});
    EXPECT_FALSE(m_model->hasDraft());
    EXPECT_EQ(m_model->chosenIndexList(), QList<int>({0, 1, 2, 3, 4}));
    // The opposite order: the transfer is already set when its draft arrives.
    m_model->setDraftsMap({{torrent.id, QVariantList{4}}});
    EXPECT_EQ(m_model->chosenIndexList(), QList<int>({4}));
    m_model->setTorrent(std::nullopt);
    EXPECT_FALSE(m_model->torrent().has_value());
    EXPECT_EQ(m_model->rowCount(), 0);
    // No transfer at all gives no message, unlike a transfer that is still waiting for its files.
    EXPECT_EQ(m_model->emptyMessage(), QString());
}
