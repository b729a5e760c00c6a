// The add sheet in the real application: the real store and engine (offline, in a temporary state
// directory), a seed on 127.0.0.1, and a second launch of the real program.
#include "model/store/torrent_store.h"
#include "platform/single_instance.h"
#include "tests/support/seed_peer.h"
#include "tests/ui/support/app_fixture.h"
#include "app/kelvor_app.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace kelvor::test;

namespace {

// Drives the add sheet of a real KelvorApp with synthetic keys and clicks, then compares what the
// sheet shows with what the store holds. open() must come first, since it waits until the store is
// ready and idle. The helpers reach the sheet through the window's addSheetSlot, whose item is
// null while no sheet is shown, so the tests wait for "opened" after presenting the sheet and for
// null after closing it. Failures gather in m_failures, which has to be empty at the end. The
// tests that do not quit with Ctrl+Q end by stopping the store through finish().
class AddSheetAppTest : public AppTest {
protected:
    // Opens the main window and waits until the store is ready.
    void open(KelvorApp& app)
    {
        collectFailures(app);
        // A fatal assertion returns only from the function it stands in, so a failure here ends
        // open() and not the test. Callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_TRUE(showExposed(app));
        ASSERT_TRUE(eventually([&] { return app.store().isReady() && !app.store().isBusy(); },
                               [&] { return "never ready: " + describe(app.store()); }));
    }

    // The sheet while it is shown, else null.
    QObject* sheet(KelvorApp& app)
    {
        // Null covers two cases, a missing slot and a slot with no item, so callers can poll this
        // before the window has finished loading.
        QQuickItem* slot = item(app, "addSheetSlot");
        return slot ? slot->property("item").value<QObject*>() : nullptr;
    }
    QQuickItem* sheetPart(KelvorApp& app, const char* name)
    {
        // Looked up by objectName on every call, because a pointer kept from an earlier sheet
        // would not survive its closing. The result is null without a sheet, so callers that
        // dereference it at once must have waited for the sheet first.
        QObject* shown = sheet(app);
        return shown ? shown->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }
    bool sheetIsOpen(KelvorApp& app)
    {
        // Existing is not enough: the slot can hold an item whose "opened" is still false, and
        // clicks sent then could miss.
        QObject* shown = sheet(app);
        return shown && shown->property("opened").toBool();
    }
    void click(KelvorApp& app, QQuickItem* target)
    {
        ASSERT_TRUE(target);
        // The click goes to the window, so the item's centre is mapped to scene coordinates. An
        // unscaled item 80 wide and 30 high at (100, 200) in the scene is clicked at (140, 215).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(app.mainWindow(), Qt::LeftButton, {}, centre.toPoint());
    }
};

}   // namespace

TEST_F(AddSheetAppTest, aMagnetLinkAddedToChooseFilesShowsItsFileSelectionOnceTheFilesArrive)
{
    // Two files, so that the file list has a known length to wait for further down.
    const MadeTorrent torrent = makeTorrentFile("sheet-payload", {.fileSizes = {30'000, 20'000}});
    // Declared before the app, so it is destroyed after it and the peer outlasts the engine that
    // talks to it.
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);
    const QString id = QString::fromStdString(torrent.id);
    const QString magnet = QString::fromStdString(magnetLinkFor(torrent, "Sheet payload"));

    KelvorApp app(settings(), &services);
    TorrentStore& store = app.store();
    // QML handlers run before this one: the window takes the id up and clears it at once, so
    // this sees the store ask for the file selection as two changes.
    int pickerChanges = 0;
    QObject::connect(&store, &TorrentStore::filePickerIDChanged, [&] { ++pickerChanges; });
    ASSERT_NO_FATAL_FAILURE(open(app));

    // Ctrl+N, paste the link, "Choose files first", Return with the focus on that choice.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));
    // The shortcut reaches the window only while it is active, hence the wait before it.
    QTest::keyClick(app.mainWindow(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(eventually([&] { return sheetIsOpen(app); }, [] { return std::string("no sheet"); }));
    EXPECT_EQ(sheetPart(app, "destinationRowText")->property("text").toString(), "~/Downloads");
    // The clipboard has to hold the link before the click, as the paste button is what carries it
    // into the field.
    QGuiApplication::clipboard()->setText(magnet);
    ASSERT_NO_FATAL_FAILURE(click(app, sheetPart(app, "pasteButton")));
    EXPECT_EQ(sheetPart(app, "magnetField")->property("text").toString(), magnet);
    QQuickItem* startMode = sheetPart(app, "startModeBox");
    // The arrow key goes to whichever item has the focus. One Down moves the box from its first
    // choice to the second, and the button's label has to follow.
    startMode->forceActiveFocus();
    QTest::keyClick(app.mainWindow(), Qt::Key_Down);
    EXPECT_EQ(startMode->property("displayText").toString(), "Choose files first");
    EXPECT_EQ(sheetPart(app, "primaryButton")->property("text").toString(), "Choose files…");
    QTest::keyClick(app.mainWindow(), Qt::Key_Return);

    // The slot empties and the new id is selected as the result of one Return, but not necessarily
    // in the same event, so both are polled together.
    ASSERT_TRUE(eventually([&] { return sheet(app) == nullptr && store.selectedID() == id; },
                           [&] { return "sheet still shown or nothing selected: " + describe(store); }));
    EXPECT_FALSE(store.showAddSheet());
    // One change sets the id and one clears it: empty, id, empty. A count of 1 would mean the
    // request was never taken up, and the id would still be set below.
    EXPECT_EQ(pickerChanges, 2);
    EXPECT_EQ(store.filePickerID(), QString());
    QObject* content = app.mainWindow()->property("content").value<QObject*>();
    EXPECT_TRUE(content->property("showFiles").toBool());
    EXPECT_EQ(store.defaultDownloadDirectory(), downloads());

    // A magnet link carries no file list, so the list can only come from a peer. The engine is
    // offline and finds none by itself, so the test joins it to the seed.
    ASSERT_TRUE(connectToSeed(store, torrent, seed.port()));

    // The file list arrives; the transfer then waits, paused and without data, for the choice.
    ASSERT_TRUE(eventually([&] {
        // The optional is tested before its fields are read. Both conditions belong together: two
        // files show that the list has arrived, and paused shows that the transfer did not run on.
        const std::optional<TorrentSnapshot> added = store.torrent(id);
        return added && added->files.size() == 2 && added->state == TorrentState::paused;
    }, [&] { return "no file list: " + describe(store); }));
    // Zero bytes shows that only the description was fetched from the seed, although the seed
    // could have served the payload too.
    EXPECT_EQ(store.torrent(id)->completedBytes, 0);
    EXPECT_EQ(store.selectedID(), id);
    EXPECT_TRUE(content->property("showFiles").toBool());
    EXPECT_TRUE(item(app, "fileSelectionSlot")->isVisible());
    EXPECT_EQ(m_failures, QStringList());
    EXPECT_TRUE(finish(store.stop()));
}

// What the desktop runs to open `url` with Kelvor: the .desktop file's Exec line with %U replaced
// by the URL and the built program in place of "kelvor". Also checks the types it registers for.
QStringList desktopLaunch(const QString& url)
{
    // An unreadable file gives an empty list, as does an entry with other contents. The caller
    // tells both from a good launch by the size, which is 2 only on success.
    QFile entry(QStringLiteral(KELVOR_DESKTOP_FILE));
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList exec;
    QStringList types;
    for (const QString& line : QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'))) {
        // The key is cut off by its length, 5 for "Exec=" and 9 for "MimeType=". "Exec=kelvor %U"
        // becomes {"kelvor", "%U"}, and skipping empty parts drops the one after a closing
        // semicolon in the type list.
        if (line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (line.startsWith(QLatin1String("MimeType=")))
            types = line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    // Lists compare in order, so swapping the two types in the .desktop file also makes this fail.
    if (exec != QStringList({"kelvor", "%U"}) || types != QStringList({"x-scheme-handler/magnet", "application/x-bittorrent"}))
        return {};
    return {QStringLiteral(KELVOR_APP_BINARY), url};
}

TEST_F(AddSheetAppTest, aLaunchFromTheDesktopFillsTheSheetOfTheRunningInstance)
{
    KelvorApp app(settings(), &services);
    SingleInstance instance;   // in the test's own runtime folder, which the second launch inherits
    // Listening has to start before the second launch, which otherwise would find no running
    // instance to hand its arguments to.
    ASSERT_TRUE(instance.listen());
    QObject::connect(&instance, &SingleInstance::received, &app, [&app](const QStringList& arguments, const QString&) {
        app.showMainWindow();
        app.openArguments(arguments);
    });
    ASSERT_NO_FATAL_FAILURE(open(app));

    // The mode is the number the sheet's model reports, 0 for a magnet link and 1 for a torrent
    // file. The field is the text expected in the part that belongs to that mode.
    struct Case { const char* tag; QString url; int mode; QString field; };
    // The scheme is in capitals and the name holds %20 on purpose: the link must be recognised and
    // yet reach the field unchanged. The file URL below is treated differently, with
    // My%20Film.torrent shown decoded as "My Film.torrent".
    const QString magnet = QStringLiteral("MAGNET:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=Second%20launch");
    const QList<Case> cases = {
        {"magnet link", magnet, 0, magnet},
        {"torrent file from a file manager", "file://" + downloads() + "/My%20Film.torrent", 1, "My Film.torrent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const QStringList command = desktopLaunch(c.url);
        ASSERT_EQ(command.size(), 2) << "the .desktop file does not register Kelvor for URLs";
        QProcess second;
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(command.first(), command.mid(1));
        ASSERT_TRUE(second.waitForStarted(10'000));
        // Polled instead of calling waitForFinished, which blocks without running this thread's
        // event loop, where the handed-over arguments have to be received.
        ASSERT_TRUE(eventually([&] { return second.state() == QProcess::NotRunning; },
                               [] { return std::string("the second launch is still running"); }));
        // An exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);

        ASSERT_TRUE(eventually([&] { return sheetIsOpen(app); }, [&] { return "no sheet: " + describe(app.store()); }));
        QObject* model = sheet(app)->property("model").value<QObject*>();
        EXPECT_EQ(model->property("mode").toInt(), c.mode);
        const char* shown = c.mode == 0 ? "magnetField" : "torrentFileRowText";
        EXPECT_EQ(sheetPart(app, shown)->property("text").toString(), c.field);
        EXPECT_TRUE(sheetPart(app, "primaryButton")->isEnabled());
        // Closing the sheet gives the next case an empty slot. Otherwise its wait for an open
        // sheet would pass at once on the old one.
        ASSERT_NO_FATAL_FAILURE(click(app, sheetPart(app, "cancelButton")));
        ASSERT_TRUE(eventually([&] { return sheet(app) == nullptr; }, [] { return std::string("sheet still shown"); }));
    }
    EXPECT_EQ(m_failures, QStringList());
    EXPECT_TRUE(finish(app.store().stop()));
}

TEST_F(AddSheetAppTest, aFailedAddKeepsTheSheetOpenWithTheStoresMessage)
{
    KelvorApp app(settings(), &services);
    ASSERT_NO_FATAL_FAILURE(open(app));
    TorrentStore& store = app.store();
    // Nothing here creates this folder, so the add has to fail on its destination while the link
    // itself is well formed.
    store.setDefaultDownloadDirectory(home() + "/missing");
    store.openIncomingText(QStringLiteral("magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567"));
    ASSERT_TRUE(eventually([&] { return sheetIsOpen(app); }, [] { return std::string("no sheet"); }));
    ASSERT_NO_FATAL_FAILURE(click(app, sheetPart(app, "primaryButton")));

    const QString message = QStringLiteral("The download folder is unavailable or isn’t writable. Choose another folder.");
    // The part is checked for null before its visibility, since the poll may run when the sheet is
    // gone.
    ASSERT_TRUE(eventually([&] { return sheetPart(app, "errorText") && sheetPart(app, "errorText")->isVisible(); },
                           [&] { return describe(store); }));
    EXPECT_EQ(sheetPart(app, "errorText")->property("text").toString(), message);
    // The sheet stays open with its button enabled, so the user can choose another folder and try
    // again. The empty list shows that the failed add left no transfer behind.
    EXPECT_TRUE(sheetIsOpen(app));
    EXPECT_TRUE(sheetPart(app, "primaryButton")->isEnabled());
    EXPECT_TRUE(store.torrents().isEmpty());

    ASSERT_NO_FATAL_FAILURE(click(app, sheetPart(app, "cancelButton")));
    ASSERT_TRUE(eventually([&] { return sheet(app) == nullptr; }, [] { return std::string("sheet still shown"); }));
    // Cancelling also has to clear the store's message, or it would outlive the sheet it was shown
    // in.
    EXPECT_EQ(store.errorMessage(), QString());
    EXPECT_EQ(m_failures, QStringList());
    EXPECT_TRUE(finish(store.stop()));
}

TEST_F(AddSheetAppTest, openTorrentFileFillsTheSheetWithTheChosenFile)
{
    const MadeTorrent torrent = makeTorrentFile("opened-payload");
    KelvorApp app(settings(), &services);
    ASSERT_NO_FATAL_FAILURE(open(app));
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));

    // The answer is queued before the shortcut, because the panel is asked for while the key is
    // being handled or soon after.
    services.answerNextPanel(QString::fromStdString(torrent.torrentPath));
    QTest::keyClick(app.mainWindow(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(eventually([&] { return sheetIsOpen(app); }, [&] { return "no sheet: " + describe(app.store()); }));
    // Exactly one request, of the torrent file kind, shows that the shortcut opened the right
    // panel and did not ask twice.
    ASSERT_EQ(services.requests().size(), 1);
    EXPECT_EQ(services.requests().first().kind, StoreServices::PickerKind::torrentFile);
    EXPECT_EQ(sheetPart(app, "torrentFileRowText")->property("text").toString(), "opened-payload.torrent");

    // Added paused from the sheet: the transfer is listed, selected and not running.
    QQuickItem* startMode = sheetPart(app, "startModeBox");
    // Two steps down from the first choice: "Choose files first" is the second, "Add paused" the
    // third.
    startMode->forceActiveFocus();
    QTest::keyClick(app.mainWindow(), Qt::Key_Down);
    QTest::keyClick(app.mainWindow(), Qt::Key_Down);
    EXPECT_EQ(startMode->property("displayText").toString(), "Add paused");
    ASSERT_NO_FATAL_FAILURE(click(app, sheetPart(app, "primaryButton")));
    const QString id = QString::fromStdString(torrent.id);
    ASSERT_TRUE(eventually([&] { return sheet(app) == nullptr && app.store().selectedID() == id; },
                           [&] { return describe(app.store()); }));
    EXPECT_EQ(app.store().torrent(id)->state, TorrentState::paused);
    EXPECT_EQ(m_failures, QStringList());
    EXPECT_TRUE(finish(app.store().stop()));
}

// A modal sheet keeps the window's shortcuts from firing; Ctrl+Q must still quit from each of them,
// through the same stop as the menu's Quit.
TEST_F(AddSheetAppTest, ctrlQuitsFromEverySheet)
{
    struct Case {
        const char* name;
        const char* sheetName;
        std::function<void(KelvorApp&)> present;
    };
    const QList<Case> cases = {
        {"the add sheet with its error", "addTransferView",
         [](KelvorApp& app) {
             // The sheet is presented first, then an add that cannot succeed is made directly on
             // the store, so the error appears while the sheet is up.
             app.store().presentAddSheet();
             app.store().addTransfer("not a source", QString(), true, false);
         }},
        {"the error alert", "errorAlert", [](KelvorApp& app) { app.store().setErrorMessage("Something failed."); }},
        {"the removal question", "removalDialog",
         [](KelvorApp& app) {
             // askRemoval belongs to the QML content, whose functions take QVariant arguments. The
             // forty letters have the form of a transfer id, though no such transfer was added.
             QObject* content = app.mainWindow()->property("content").value<QObject*>();
             QMetaObject::invokeMethod(content, "askRemoval", Q_ARG(QVariant, QString(40, 'a')),
                                       Q_ARG(QVariant, QString("A transfer")));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case, as quitting ends the previous one.
        KelvorApp app(settings(), &services);
        open(app);
        c.present(app);
        const auto opened = [&] {
            QObject* sheet = app.mainWindow()->findChild<QObject*>(QLatin1String(c.sheetName));
            return sheet && sheet->property("opened").toBool();
        };
        ASSERT_TRUE(eventually(opened, [] { return std::string("the sheet did not open"); }));
        // The error may arrive after the sheet has opened, and the case is about quitting with the
        // error showing.
        if (std::string(c.sheetName) == "addTransferView")
            ASSERT_TRUE(eventually([&] { return !app.store().errorMessage().isEmpty(); }, [] { return std::string("no error"); }));
        ASSERT_TRUE(QTest::qWaitForWindowActive(app.mainWindow(), 5000));
        // The spy is attached before the key is sent, so a quit that finishes quickly is still
        // counted.
        QSignalSpy quitFinished(&app, &KelvorApp::quitFinished);
        QTest::keyClick(app.mainWindow(), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(app.isQuitting());
        // The program's event loop ends here; a test has none running, so it waits for the signal.
        ASSERT_TRUE(eventually([&] { return quitFinished.count() == 1; }, [&] { return describe(app.store()); }, 30'000));
        EXPECT_EQ(app.exitStatus(), 0);
        EXPECT_EQ(m_failures, QStringList());
        // m_failures belongs to the fixture and outlives each app, so it is emptied to keep one
        // case's failures out of the next.
        m_failures.clear();
    }
}

// A new user's first transfer: no Downloads folder yet, a magnet link handed over as the desktop
// does, one click on Add, and the payload arrives from a seed on 127.0.0.1 into the new folder.
TEST_F(AddSheetAppTest, aNewAccountsFirstMagnetLinkDownloadsOnTheFirstTry)
{
    // removeRecursively also succeeds when the folder does not exist, so this fails only if
    // something could not be deleted.
    ASSERT_TRUE(QDir(downloads()).removeRecursively());
    const MadeTorrent torrent = makeTorrentFile("first-payload", {.fileSizes = {100'000}});
    SeedPeer seed;
    seed.seed(torrent.info, torrent.savePath);
    // The x.pe parameter names a peer inside the link itself, so no separate connection to the
    // seed is needed. The port is known only once the seed exists, which fixes the order here.
    const QString magnet = QString("magnet:?xt=urn:btih:%1&dn=first-payload&x.pe=127.0.0.1:%2")
                               .arg(QString::fromStdString(torrent.id))
                               .arg(seed.port());

    KelvorApp app(settings(), &services);
    ASSERT_NO_FATAL_FAILURE(open(app));
    app.openArguments({magnet});
    ASSERT_TRUE(eventually([&] { return sheetIsOpen(app); }, [] { return std::string("no sheet"); }));
    ASSERT_NO_FATAL_FAILURE(click(app, sheetPart(app, "primaryButton")));
    ASSERT_TRUE(eventually([&] { return sheet(app) == nullptr; },
                           [&] { return "the sheet stayed: " + describe(app.store()); }));
    TorrentStore& store = app.store();
    EXPECT_TRUE(store.errorMessage().isEmpty()) << store.errorMessage().toStdString();
    // Seeding is reached only when the payload is complete, so the size check below reads a
    // finished file.
    ASSERT_TRUE(eventually(
        [&] {
            const auto added = store.torrent(QString::fromStdString(torrent.id));
            return added && added->state == TorrentState::seeding;
        },
        [&] { return describe(store); }, 30'000));
    EXPECT_EQ(QFileInfo(downloads() + "/first-payload").size(), 100'000);
    EXPECT_EQ(m_failures, QStringList());
    EXPECT_TRUE(finish(store.stop()));
}
