/*
 * Drives an AddSheetModel directly, with the tests playing the part of the store. A sheet is made
 * ready and shown, its link or file slot is filled by typing, picking or hand-over, and submit()
 * or submitAll() returns the requests and puts it into the adding state. The test then reports the
 * outcome through finishAdd() or finishAddAll(), whose result says whether the sheet may close.
 * What is handed over between those two calls waits in a queue, which decides what is shown next
 * and how the position text counts.
 */
#include "model/views/add_sheet/add_sheet_model.h"

#include "tests/model/model_printers.h"

#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A sheet as the main window shows it: ready store, a default folder, nothing handed over.
struct ShownSheet {
    AddSheetModel sheet;
    ShownSheet(const QString& folder = QStringLiteral("/data/downloads"), const QString& incoming = QString())
    {
        sheet.setReady(true);
        // An empty text becomes an empty list, not a list with one blank entry, so the sheet opens
        // with nothing handed over.
        sheet.show(folder, incoming.isEmpty() ? QStringList() : QStringList{incoming});
    }
};

const QString magnetText = QStringLiteral("magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567");

}   // namespace

TEST(AddSheetModelTest, submitsOnlyAFilledSourceAndFolderOnAReadyStore)
{
    struct Case {
        const char* name;
        bool ready;
        QString magnet;
        QString destination;
        bool canSubmit;
    };
    // The link is judged after trimming and the folder is not: " \t\n " counts as no source, while
    // a folder of one space still passes. Only a folder of no characters at all holds the sheet
    // back.
    const QList<Case> cases = {
        {"filled", true, magnetText, "/data", true},
        {"white space only", true, " \t\n ", "/data", false},
        {"empty folder", true, magnetText, "", false},
        {"blank folder is the store's to judge", true, magnetText, " ", true},
        {"store not ready", false, magnetText, "/data", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddSheetModel sheet;
        sheet.show(c.destination, {});
        // Readiness comes after show() here and before it in ShownSheet; a sheet can be submitted
        // in either order.
        sheet.setReady(c.ready);
        sheet.setMagnet(c.magnet);
        // The three must agree in each row: a refused submit() returns no request and also leaves
        // the sheet idle, so it can't get stuck adding.
        EXPECT_EQ(sheet.canSubmit(), c.canSubmit);
        EXPECT_EQ(sheet.submit().has_value(), c.canSubmit);
        EXPECT_EQ(sheet.adding(), c.canSubmit);
    }
}

TEST(AddSheetModelTest, submitTrimsTheLinkAndPassesTheStartMode)
{
    struct Case {
        AddSheetModel::StartMode mode;
        bool start;
        bool chooseFiles;
        QString title;
    };
    // Both chooseFiles and paused send start as false; the chooseFiles flag alone tells the two
    // requests apart.
    const QList<Case> cases = {
        {AddSheetModel::now, true, false, "Add transfer"},
        {AddSheetModel::chooseFiles, false, true, "Choose files…"},
        {AddSheetModel::paused, false, false, "Add transfer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ShownSheet shown;
        AddSheetModel& sheet = shown.sheet;
        sheet.setMagnet("\n  " + magnetText + " \r\n");
        sheet.setStartMode(c.mode);
        EXPECT_EQ(sheet.primaryTitle(), c.title);
        // Created after the setters, so that the one signal counted below belongs to submit().
        QSignalSpy clears(&sheet, &AddSheetModel::errorClearRequested);
        const std::optional<AddRequest> request = sheet.submit();
        ASSERT_TRUE(request);
        EXPECT_EQ(*request, (AddRequest{magnetText, "/data/downloads", c.start, c.chooseFiles}));
        EXPECT_EQ(clears.count(), 1);
        // While the add runs this title replaces that of the start mode, whichever was chosen.
        EXPECT_EQ(sheet.primaryTitle(), "Adding…");
        EXPECT_FALSE(sheet.canSubmit()) << "a second add while one is in flight";
        EXPECT_FALSE(sheet.cancel()) << "Cancel is disabled while adding";
    }
}

TEST(AddSheetModelTest, appliesHandedOverTextsByTheirKind)
{
    using M = AddSheetModel::Mode;
    struct Case {
        QString text;
        M mode;
        QString magnet;
        QString torrentFile;
    };
    const QString earlierMagnet = QStringLiteral("magnet:?earlier");
    const QString earlierFile = QStringLiteral("/earlier.torrent");
    // "magnet:" is recognised in any case and the link keeps its own spelling. A "file:" URL is
    // decoded to a path, so "My%20Show" becomes "My Show"; one that yields no path empties the
    // file slot instead of leaving the earlier file there. Blank text changes neither the slots
    // nor the mode.
    const QList<Case> cases = {
        {"  MAGNET:?xt=urn:btih:ABC\n", M::magnetLink, "MAGNET:?xt=urn:btih:ABC", earlierFile},
        {"Magnet:?x", M::magnetLink, "Magnet:?x", earlierFile},
        {"file:///tmp/My%20Show.torrent", M::torrentFileMode, earlierMagnet, "/tmp/My Show.torrent"},
        {"file:///tmp/raw space.torrent", M::torrentFileMode, earlierMagnet, "/tmp/raw space.torrent"},
        {"file://[broken/x.torrent", M::torrentFileMode, earlierMagnet, ""},
        {"file:", M::torrentFileMode, earlierMagnet, ""},
        // Only lower-case "file:" is a URL; anything else is a path, passed on as written.
        {"FILE:///tmp/a.torrent", M::torrentFileMode, earlierMagnet, "FILE:///tmp/a.torrent"},
        {" ~/b.torrent ", M::torrentFileMode, earlierMagnet, "~/b.torrent"},
        {"https://example.org/c.torrent", M::torrentFileMode, earlierMagnet, "https://example.org/c.torrent"},
        {" \n\t", M::torrentFileMode, earlierMagnet, earlierFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ShownSheet shown;
        AddSheetModel& sheet = shown.sheet;
        // Both slots are filled beforehand, so each row also shows that the slot of the other kind
        // is left alone.
        sheet.setMagnet(earlierMagnet);
        sheet.torrentFilePicked(earlierFile);
        // Set last, so that the link rows have to switch the mode themselves and the blank row
        // shows that it stays.
        sheet.setMode(M::torrentFileMode);
        sheet.applySource(c.text);
        EXPECT_EQ(sheet.mode(), c.mode);
        EXPECT_EQ(sheet.magnet(), c.magnet);
        EXPECT_EQ(sheet.torrentFile(), c.torrentFile);
    }
}

TEST(AddSheetModelTest, switchingKindsKeepsBothContents)
{
    // The file handed over fills only the file slot and selects its mode; the link slot starts
    // empty.
    ShownSheet shown(QStringLiteral("/data"), QStringLiteral("/x/first.torrent"));
    AddSheetModel& sheet = shown.sheet;
    EXPECT_EQ(sheet.mode(), AddSheetModel::torrentFileMode);
    EXPECT_EQ(sheet.torrentFileText(), "first.torrent");
    EXPECT_EQ(sheet.sourceCaption(), "Torrent file");
    sheet.setMode(AddSheetModel::magnetLink);
    // The mode selects which slot sourceText() and canSubmit() look at. The file is still held,
    // but it doesn't make the empty link submittable.
    EXPECT_EQ(sheet.sourceText(), "");
    EXPECT_FALSE(sheet.canSubmit());
    sheet.setMagnet(magnetText);
    EXPECT_EQ(sheet.sourceCaption(), "Magnet link");
    sheet.setMode(AddSheetModel::torrentFileMode);
    // The source is the full path, whereas torrentFileText() above gives only the file name for
    // display.
    EXPECT_EQ(sheet.sourceText(), "/x/first.torrent");
    sheet.setMode(AddSheetModel::magnetLink);
    EXPECT_EQ(sheet.sourceText(), magnetText);
}

TEST(AddSheetModelTest, showingStartsAfreshAndFocusesTheMagnetField)
{
    AddSheetModel sheet;
    sheet.setReady(true);
    sheet.show("/a", {"/first.torrent"});
    sheet.setMagnet(magnetText);
    sheet.setStartMode(AddSheetModel::paused);
    // Left without a finishAdd(), so the next show() meets a sheet that is still adding and must
    // end that state too.
    ASSERT_TRUE(sheet.submit());

    QSignalSpy focus(&sheet, &AddSheetModel::magnetFocusRequested);
    sheet.show("/b", {});
    EXPECT_EQ(sheet.mode(), AddSheetModel::magnetLink);
    EXPECT_EQ(sheet.magnet(), "");
    EXPECT_EQ(sheet.torrentFile(), "");
    EXPECT_EQ(sheet.destination(), "/b");
    EXPECT_EQ(sheet.startMode(), AddSheetModel::now);
    EXPECT_FALSE(sheet.adding());
    // At least one request is needed; repeating it is harmless to this check, so the exact number
    // is left open.
    EXPECT_GE(focus.count(), 1);

    // Forgets the requests of the previous show(), so the count below is that of the next one
    // alone.
    focus.clear();
    sheet.show("/b", {"/c.torrent"});
    EXPECT_EQ(focus.count(), 0) << "the torrent file mode has no field to focus";
}

// A source handed over while an add runs must not be lost, nor may it change what is being added;
// it is shown once the add has succeeded, and the sheet stays open. A failed add keeps its source
// in sight with the others behind it.
TEST(AddSheetModelTest, queuesWhatIsHandedOverDuringAnAdd)
{
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success);
        ShownSheet shown;
        AddSheetModel& sheet = shown.sheet;
        sheet.setMagnet(magnetText);
        ASSERT_TRUE(sheet.submit());
        sheet.receiveIncomingSource("/older.torrent");
        sheet.receiveIncomingSource("  /newer.torrent\n");
        sheet.receiveIncomingSource("   ");   // the store clears it after a successful add
        sheet.receiveIncomingSource("/older.torrent");   // one already held
        // Held texts are trimmed, kept in order of arrival and free of duplicates, so four calls
        // leave two entries.
        EXPECT_EQ(sheet.queuedSources(), QStringList({"/older.torrent", "/newer.torrent"}));
        EXPECT_EQ(sheet.mode(), AddSheetModel::magnetLink);
        EXPECT_EQ(sheet.torrentFile(), "");
        // The link being added counts as the first, with the two queued files behind it: 1 + 2 =
        // 3.
        EXPECT_EQ(sheet.positionText(), "1 of 3");

        // False for two different reasons: after a success the queue still holds sources, after a
        // failure the same source has to be tried again.
        EXPECT_FALSE(sheet.finishAdd(success)) << "the sheet stays open";
        EXPECT_FALSE(sheet.adding());
        EXPECT_TRUE(sheet.canSubmit());
        if (success) {
            EXPECT_EQ(sheet.mode(), AddSheetModel::torrentFileMode);
            EXPECT_EQ(sheet.torrentFile(), "/older.torrent");
            EXPECT_EQ(sheet.magnet(), "") << "the added link is not offered again";
            // The count runs on rather than starting over: one source is done, the second is shown
            // and one still waits. The total stays 3 although the queue has shrunk to one.
            EXPECT_EQ(sheet.positionText(), "2 of 3");
            EXPECT_EQ(sheet.queuedSources(), QStringList({"/newer.torrent"}));
        } else {
            EXPECT_EQ(sheet.mode(), AddSheetModel::magnetLink);
            EXPECT_EQ(sheet.magnet(), magnetText);
            EXPECT_EQ(sheet.positionText(), "1 of 3");
        }
    }
}

// Twenty files opened together: the sheet takes them in turn, or all at once with the folder and
// start mode chosen once; what failed comes back, and only an add of everything closes the sheet.
TEST(AddSheetModelTest, takesSeveralHandedOverSourcesInTurnOrAllAtOnce)
{
    // The number in each name is its place in the hand-over, so the expected paths can be read
    // against the position texts.
    QStringList files;
    for (int n = 1; n <= 20; ++n)
        files.append(QStringLiteral("/in/%1.torrent").arg(n));
    AddSheetModel sheet;
    sheet.setReady(true);
    sheet.show("/data", files);
    EXPECT_EQ(sheet.torrentFile(), "/in/1.torrent");
    EXPECT_EQ(sheet.positionText(), "1 of 20");
    EXPECT_EQ(sheet.addAllTitle(), "Add All 20");

    // Skipping moves on without adding. File 1 still counts in the position, so the total remains
    // 20, but it is gone from what is left to add, which falls to 19.
    sheet.skip();
    EXPECT_EQ(sheet.torrentFile(), "/in/2.torrent");
    EXPECT_EQ(sheet.positionText(), "2 of 20");
    EXPECT_EQ(sheet.addAllTitle(), "Add All 19");
    ASSERT_TRUE(sheet.submit());
    EXPECT_FALSE(sheet.finishAdd(true));
    EXPECT_EQ(sheet.torrentFile(), "/in/3.torrent");
    EXPECT_EQ(sheet.positionText(), "3 of 20");

    // Changed only now, after two files have been passed, to show that submitAll() applies the
    // current folder and start mode to every source that is left.
    sheet.setDestination("/elsewhere");
    sheet.setStartMode(AddSheetModel::paused);
    const QList<AddRequest> all = sheet.submitAll();
    // Of 20 files one was skipped and one added, so files 3 to 20 remain: 20 - 2 = 18. The shown
    // file is part of the batch and comes first.
    ASSERT_EQ(all.size(), 18);
    EXPECT_EQ(all.first(), (AddRequest{"/in/3.torrent", "/elsewhere", false, false}));
    EXPECT_EQ(all.last(), (AddRequest{"/in/20.torrent", "/elsewhere", false, false}));
    EXPECT_TRUE(sheet.adding());
    sheet.receiveIncomingSource(magnetText);   // arrives while they are added

    // The argument lists the sources that failed. They return in front, ahead of the link that
    // arrived meanwhile, and the first of them is shown.
    EXPECT_FALSE(sheet.finishAddAll({"/in/7.torrent", "/in/9.torrent"}));
    EXPECT_EQ(sheet.torrentFile(), "/in/7.torrent");
    EXPECT_EQ(sheet.queuedSources(), QStringList({"/in/9.torrent", magnetText}));
    // After a batch the count starts afresh: two failed files and one new link make 3, and the 18
    // of the batch no longer matter.
    EXPECT_EQ(sheet.positionText(), "1 of 3");
    EXPECT_EQ(sheet.destination(), "/elsewhere") << "the choices stay for the rest";
    EXPECT_EQ(sheet.startMode(), AddSheetModel::paused);

    // Files 7 and 9 and the link go out in one batch, so a batch may mix both kinds.
    ASSERT_EQ(sheet.submitAll().size(), 3);
    EXPECT_TRUE(sheet.finishAddAll({}));
    // With nothing left to add there is no title, rather than one that offers to add 0.
    EXPECT_EQ(sheet.addAllTitle(), "");
}

// A link and a file handed over together fill both slots: neither is left out of the count, and
// the first one handed over is shown first. Typed text is no hand-over and may be replaced.
TEST(AddSheetModelTest, countsBothKindsHandedOverTogether)
{
    AddSheetModel sheet;
    sheet.setReady(true);
    // The space before the link must be gone from the request checked below, so hand-overs through
    // show() are trimmed like those received later.
    sheet.show("/data", {"/in/a.torrent", " " + magnetText});
    EXPECT_EQ(sheet.mode(), AddSheetModel::torrentFileMode);
    EXPECT_EQ(sheet.positionText(), "1 of 2");
    const QList<AddRequest> all = sheet.submitAll();
    ASSERT_EQ(all.size(), 2);
    // The batch follows the order of hand-over, so the link comes second although it sits in a
    // slot of its own.
    EXPECT_EQ(all.at(1).source, magnetText);
    EXPECT_TRUE(sheet.finishAddAll({}));

    sheet.show("/data", {});
    sheet.setMagnet("typed");
    sheet.receiveIncomingSource(magnetText);
    EXPECT_EQ(sheet.magnet(), magnetText);
    // The typed text was replaced and never counted, which leaves a single source. For that the
    // position text is empty, not "1 of 1".
    EXPECT_EQ(sheet.positionText(), "");
}

TEST(AddSheetModelTest, closesOnlyAfterASuccessfulAdd)
{
    ShownSheet shown;
    AddSheetModel& sheet = shown.sheet;
    sheet.setMagnet(magnetText);
    ASSERT_TRUE(sheet.submit());
    EXPECT_FALSE(sheet.finishAdd(false));
    EXPECT_EQ(sheet.magnet(), magnetText) << "a failed add keeps the fields";
    EXPECT_TRUE(sheet.canSubmit());

    // The kept link can be submitted again as it is, without being entered anew.
    ASSERT_TRUE(sheet.submit());
    // Nothing was queued during this add, so success lets the sheet close; with sources waiting
    // the same call returns false.
    EXPECT_TRUE(sheet.finishAdd(true));

    sheet.receiveIncomingSource("magnet:?xt=urn:btih:other");
    EXPECT_EQ(sheet.magnet(), "magnet:?xt=urn:btih:other") << "not adding: applied at once";
    // Set up this late so that the signals of the two submits aren't counted, only that of
    // cancel(). Cancelling is allowed here because no add is running.
    QSignalSpy clears(&sheet, &AddSheetModel::errorClearRequested);
    EXPECT_TRUE(sheet.cancel());
    EXPECT_EQ(clears.count(), 1);
}

TEST(AddSheetModelTest, pickingAFileClearsTheErrorAndPickingAFolderDoesNot)
{
    // Braces are needed: with parentheses, shown(QString()) would declare a function. The empty
    // folder replaces the helper's default, so the sheet starts without a destination.
    ShownSheet shown{QString()};
    AddSheetModel& sheet = shown.sheet;
    sheet.setMode(AddSheetModel::torrentFileMode);
    EXPECT_FALSE(sheet.hasTorrentFile());
    EXPECT_EQ(sheet.torrentFileText(), "Choose a .torrent file");

    QSignalSpy clears(&sheet, &AddSheetModel::errorClearRequested);
    sheet.torrentFilePicked("/t/show.torrent");
    EXPECT_EQ(clears.count(), 1);
    EXPECT_EQ(sheet.torrentFileText(), "show.torrent");
    EXPECT_FALSE(sheet.canSubmit()) << "an empty default folder waits for a chosen one";

    // An empty pick leaves the folder empty, and neither this pick nor the next one emits
    // errorClearRequested: the count stays at the 1 that came from the file.
    sheet.destinationPicked("");
    EXPECT_EQ(sheet.destination(), "");
    sheet.destinationPicked("/chosen");
    EXPECT_EQ(clears.count(), 1);
    EXPECT_TRUE(sheet.canSubmit());
}

TEST(AddSheetModelTest, pastingReplacesTheMagnetTextUnaltered)
{
    ShownSheet shown;
    AddSheetModel& sheet = shown.sheet;
    sheet.setMagnet("old");
    // Pasting an empty text is ignored, so it can't wipe out what the field holds.
    sheet.pasteMagnet("");
    EXPECT_EQ(sheet.magnet(), "old");
    sheet.pasteMagnet("  not a link\n");
    // The field keeps the pasted text with its white space, while sourceText() trims it. Any text
    // that isn't blank can be submitted, link or not.
    EXPECT_EQ(sheet.magnet(), "  not a link\n");
    EXPECT_EQ(sheet.sourceText(), "not a link");
    EXPECT_TRUE(sheet.canSubmit()) << "the store's validation judges it";
}

TEST(AddSheetModelTest, noteOnlyForAMagnetLinkThatWaitsForItsFiles)
{
    struct Case {
        AddSheetModel::Mode mode;
        AddSheetModel::StartMode start;
        bool note;
    };
    // The note needs both conditions at once; the other rows each change one of them and lose it.
    const QList<Case> cases = {
        {AddSheetModel::magnetLink, AddSheetModel::chooseFiles, true},
        {AddSheetModel::torrentFileMode, AddSheetModel::chooseFiles, false},
        {AddSheetModel::magnetLink, AddSheetModel::now, false},
        {AddSheetModel::magnetLink, AddSheetModel::paused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.start);
        ShownSheet shown;
        shown.sheet.setMode(c.mode);
        shown.sheet.setStartMode(c.start);
        EXPECT_EQ(shown.sheet.showsNote(), c.note);
    }
    // Asked of models that were never shown, since these texts depend on neither the mode nor the
    // readiness.
    EXPECT_EQ(AddSheetModel().noteText(), "Kelvor will fetch the file list and wait for your selection.");
    EXPECT_EQ(AddSheetModel().startModeTexts(),
              (QStringList{"Start immediately", "Choose files first", "Add paused"}));
}

TEST(AddSheetModelTest, aCategoryPicksItsFolderAndGoesWithTheRequest)
{
    AddSheetModel sheet;
    sheet.setReady(true);
    sheet.show(QStringLiteral("/srv/downloads"), {QStringLiteral("magnet:?xt=urn:btih:08ada5a7a6183aae1e09d831df6748d566095a10")});
    // The leading "~" is expanded to the home directory here, unlike a source, where applySource()
    // passes "~/b.torrent" on as written.
    sheet.chooseCategory(QStringLiteral("Films/HD"), QStringLiteral("~/Films/HD"));
    EXPECT_EQ(sheet.destination(), QDir::homePath() + QStringLiteral("/Films/HD"));
    // A category without a folder of its own leaves the folder as it is.
    sheet.destinationPicked(QStringLiteral("/srv/elsewhere"));
    sheet.chooseCategory(QStringLiteral("Linux"), QString());
    EXPECT_EQ(sheet.destination(), QStringLiteral("/srv/elsewhere"));
    // The request comes as a map read by key. It carries the category chosen last, "Linux" and not
    // "Films/HD", along with the folder picked by hand.
    const QVariantMap request = sheet.submitRequest();
    EXPECT_EQ(request.value("category").toString(), QStringLiteral("Linux"));
    EXPECT_EQ(request.value("destination").toString(), QStringLiteral("/srv/elsewhere"));
    // A new sheet starts without one.
    sheet.finishAdd(true);
    sheet.show(QStringLiteral("/srv/downloads"), {});
    EXPECT_TRUE(sheet.category().isEmpty());
}
