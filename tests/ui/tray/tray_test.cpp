// The tray item as a desktop sees it: a private session bus with a stand-in watcher (started by
// the test), the real store fed with snapshots, and the item read back over D-Bus.
#include "model/store/torrent_store.h"
#include "ui/tray/download_status_item.h"
#include "ui/engine_setup.h"
#include "ui/qml_warning_trap.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

// Registers the statically linked QML module's plugin. Without a reference such as this one the
// linker may drop the plugin, and the engine could not load the module's types.
Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

// Readable QStrings in failures (defined with the store tests' fixture).
void PrintTo(const QString& text, std::ostream* out);

namespace {

// Serves both as the bus name to call and as the interface name, as registeredItems() shows.
const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");

// Runs the event loop while it polls the condition. The description is built only after the
// timeout, so a failure tells the state at the end of the wait, not at its start.
testing::AssertionResult eventually(const std::function<bool()>& condition,
                                    const std::function<std::string()>& describe, int timeoutMs = 10000)
{
    if (QTest::qWaitFor(condition, timeoutMs))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "gave up waiting; last seen: " << describe();
}

// Builds a transfer whose identity rests on the letter alone: the same letter in a later snapshot
// means the same transfer in a new state. The letter's character code is also its adding time, so
// 'b' (98) is newer than 'a' (97) and is listed before it.
TorrentSnapshot transfer(char letter, TorrentState state, qint64 rate = 0, double progress = 0.25)
{
    TorrentSnapshot torrent;
    torrent.id = QString(40, QLatin1Char(letter));
    torrent.name = QStringLiteral("transfer-%1.iso").arg(QLatin1Char(letter));
    torrent.state = state;
    torrent.downloadRate = rate;
    torrent.progress = progress;
    torrent.etaSeconds = 180;
    torrent.savePath = QStringLiteral("/downloads");
    torrent.addedAt = letter;
    return torrent;
}

struct IconPixmap {
    int width = 0;
    int height = 0;
};

// Reads an array of width, height and bytes from the argument's current position and leaves the
// position just behind it, so a caller can go on with the next field. The const reference matters:
// it selects the reading overloads of beginArray() and beginStructure(), not the writing ones.
QList<IconPixmap> readPixmaps(const QDBusArgument& argument)
{
    QList<IconPixmap> pixmaps;
    argument.beginArray();
    while (!argument.atEnd()) {
        IconPixmap pixmap;
        QByteArray bytes;
        argument.beginStructure();
        // The image bytes are not kept, but they must be extracted to reach the end of the
        // structure.
        argument >> pixmap.width >> pixmap.height >> bytes;
        argument.endStructure();
        pixmaps.append(pixmap);
    }
    argument.endArray();
    return pixmaps;
}

// Plays both sides of the tray: apply() pushes a snapshot into the real store, the item reacts to
// it, and call() asks for the result over a bus connection of its own, as a panel would. A test
// that expects an item calls startWatcher() before makeItem(), and makeItem() before the first
// apply().
class TrayTest : public testing::Test {
protected:
    TrayTest()
        : m_settings(m_folder.filePath("kelvor.conf"), QSettings::IniFormat)
        , m_store(m_settings, nullptr)
        , m_probe(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("probe")))
    {
        // m_trap is already attached to the engine when this body runs, so it is in place for the
        // setup too.
        setUpKelvorEngine(m_engine);
    }

    ~TrayTest() override
    {
        // The item uses the store and the engine, and goes first, while the watcher is still
        // running.
        m_item.reset();
        if (m_watcher.state() != QProcess::NotRunning) {
            m_watcher.kill();
            m_watcher.waitForFinished(5000);
        }
        // connectToBus() hands back an existing connection of the same name, so the name is given
        // up here and the next test opens a fresh one.
        QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    }

    testing::AssertionResult startWatcher()
    {
        m_watcher.start(QStringLiteral(KELVOR_TRAY_WATCHER), {});
        if (!m_watcher.waitForStarted(5000))
            return testing::AssertionFailure() << "the watcher did not start: " << m_watcher.errorString().toStdString();
        QByteArray said;
        // The wait also ends when the process exits early, which is why the output is checked once
        // more afterwards. The output is gathered across polls because the line may arrive in
        // pieces.
        const bool ready = QTest::qWaitFor([&] {
            said += m_watcher.readAllStandardOutput();
            return said.contains("ready") || m_watcher.state() == QProcess::NotRunning;
        }, 10000);
        if (!ready || !said.contains("ready"))
            return testing::AssertionFailure() << "the watcher is not ready: " << said.toStdString()
                                               << m_watcher.readAllStandardError().toStdString();
        return testing::AssertionSuccess();
    }

    void makeItem()
    {
        // The two callbacks only count, so a test can choose to quit and still carry on.
        m_item = std::make_unique<DownloadStatusItem>(
            m_store, m_engine, [this] { ++m_shownLibrary; }, [this] { ++m_quits; });
    }

    // A snapshot carries the complete list, so a transfer left out of it counts as removed. The
    // session rates are set apart from the transfers' own rates and need not equal their sum.
    void apply(QList<TorrentSnapshot> torrents, qint64 sessionDown = 0, qint64 sessionUp = 0)
    {
        EngineSnapshot snapshot;
        snapshot.torrents = std::move(torrents);
        snapshot.downloadRate = sessionDown;
        snapshot.uploadRate = sessionUp;
        m_store.apply(snapshot);
    }

    QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                      const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        // The item lives in this process: let its event loop answer while we wait.
        return m_probe.call(message, QDBus::BlockWithGui, 5000);
    }

    // Get wraps its answer in a D-Bus variant, which is unwrapped here. An error or a timeout
    // gives an invalid QVariant, which the callers' conversions turn into an empty string or list.
    QVariant property(const QString& service, const QString& path, const QString& interface, const QString& name)
    {
        const QDBusMessage reply = call(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                        QStringLiteral("Get"), {interface, name});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return reply.arguments().first().value<QDBusVariant>().variant();
    }

    QStringList registeredItems()
    {
        return property(watcherService, QStringLiteral("/StatusNotifierWatcher"), watcherService,
                        QStringLiteral("RegisteredStatusNotifierItems")).toStringList();
    }

    QVariant itemProperty(const QString& service, const QString& name)
    {
        return property(service, QStringLiteral("/StatusNotifierItem"), itemInterface, name);
    }

    // The one item the watcher knows, once it is there.
    QString waitForOneItem()
    {
        QStringList items;
        // Waits for exactly one entry, so an old item still listed beside a new one does not pass.
        // The tests use the entry directly as the bus name to call, which holds for an item that
        // registers by bus name and not by object path. Returns an empty string on timeout.
        const bool one = QTest::qWaitFor([&] { items = registeredItems(); return items.size() == 1; }, 10000);
        EXPECT_TRUE(one) << "registered: " << items.join(", ").toStdString();
        return one ? items.first() : QString();
    }

    // Gives null when there is no item, no open summary or no part of that name, so tests assert
    // the result before using it.
    QQuickItem* summaryPart(const char* name)
    {
        QQuickWindow* window = m_item ? m_item->summaryWindow() : nullptr;
        return window ? window->findChild<QQuickItem*>(QLatin1String(name)) : nullptr;
    }

    // The order of these members matters: the settings file lies in m_folder, the store takes
    // m_settings, and the trap and the item take the engine. Destruction runs the other way round.
    QTemporaryDir m_folder;
    QSettings m_settings;
    TorrentStore m_store;
    QQmlEngine m_engine;
    QmlWarningTrap m_trap{m_engine};
    QProcess m_watcher;
    QDBusConnection m_probe;
    std::unique_ptr<DownloadStatusItem> m_item;
    int m_shownLibrary = 0;
    int m_quits = 0;
};

}   // namespace

TEST_F(TrayTest, anItemAppearsOnlyWhileSomethingDownloads)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    // Neither a paused transfer nor a finished one that is seeding counts as downloading.
    apply({transfer('a', TorrentState::paused), transfer('b', TorrentState::seeding, 0, 1)});
    EXPECT_EQ(m_item->item(), nullptr);
    EXPECT_EQ(registeredItems(), QStringList());

    apply({transfer('a', TorrentState::downloading, 1'234'567), transfer('b', TorrentState::seeding, 0, 1)});
    ASSERT_NE(m_item->item(), nullptr);
    const QString service = waitForOneItem();
    ASSERT_FALSE(service.isEmpty());
    EXPECT_EQ(itemProperty(service, "Title").toString(), "Kelvor");
    EXPECT_EQ(itemProperty(service, "Status").toString(), "Active");

    // The icon comes in every size from 16 to 64 pixels.
    const QVariant pixmaps = itemProperty(service, "IconPixmap");
    QList<int> sizes;
    for (const IconPixmap& pixmap : readPixmaps(pixmaps.value<QDBusArgument>())) {
        EXPECT_EQ(pixmap.width, pixmap.height);
        sizes.append(pixmap.width);
    }
    // Only the set of sizes matters, not the order in which the item sends them.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, QList<int>({16, 22, 24, 32, 48, 64}));
    EXPECT_TRUE(m_trap.messages().isEmpty()) << m_trap.messages().join('\n').toStdString();
}

TEST_F(TrayTest, theTooltipCountsTheDownloadsAndSumsTheirRates)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    struct Case {
        const char* what;
        QList<TorrentSnapshot> torrents;
        QString tooltip;
    };
    // The rates are decimal megabytes: 1,234,567 reads as 1.2 MB/s, and 700,000 + 500,000 =
    // 1,200,000 reads the same. A transfer still fetching its metadata counts as a download, which
    // makes two in the second case.
    const QList<Case> cases = {
        {"one download", {transfer('a', TorrentState::downloading, 1'234'567)}, "Kelvor · 1 download · 1.2 MB/s"},
        {"data and metadata, paused left out",
         {transfer('a', TorrentState::downloading, 700'000), transfer('b', TorrentState::metadata, 500'000),
          transfer('c', TorrentState::paused, 0)},
         "Kelvor · 2 downloads · 1.2 MB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apply(c.torrents, 9'000'000);   // the session's own rate is not the item's
        const QString service = waitForOneItem();
        ASSERT_FALSE(service.isEmpty());
        QString title;
        // The item lives on from one case to the next, so the tooltip may still be the previous
        // one and is read again until it matches. The fields come in a fixed order, icon name,
        // pixmaps, title, text, and the pixmaps have to be read to get to the title.
        const bool matches = QTest::qWaitFor([&] {
            const QDBusArgument toolTip = itemProperty(service, "ToolTip").value<QDBusArgument>();
            QString iconName, text;
            toolTip.beginStructure();
            toolTip >> iconName;
            readPixmaps(toolTip);
            toolTip >> title >> text;
            toolTip.endStructure();
            return title == c.tooltip;
        }, 5000);
        EXPECT_TRUE(matches) << "tooltip reads " << title.toStdString();
    }
}

TEST_F(TrayTest, aClickOpensTheSummaryAtThePointerWithOneRowPerDownload)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    apply({transfer('a', TorrentState::downloading, 2'500'000, 0.42), transfer('b', TorrentState::metadata),
           transfer('c', TorrentState::seeding, 0, 1)},
          2'600'000, 350'000);
    const QString service = waitForOneItem();
    ASSERT_FALSE(service.isEmpty());

    QCursor::setPos(900, 20);
    call(service, "/StatusNotifierItem", itemInterface, "Activate", {900, 20});
    ASSERT_TRUE(eventually([&] { return m_item->summaryWindow() && m_item->summaryWindow()->isVisible(); },
                           [] { return std::string("no summary"); }));
    QQuickWindow* window = m_item->summaryWindow();
    EXPECT_EQ(window->width(), 324);
    // Opened toward the middle of the screen from where the pointer was.
    EXPECT_EQ(window->position(), QPoint(900 - 324, 20));

    ASSERT_TRUE(summaryPart("summaryCount"));
    EXPECT_EQ(summaryPart("summaryCount")->property("text").toString(), "2 downloading");
    // The summary shows the session's rates, unlike the tooltip: the one transfer with a rate has
    // 2.5 MB/s, while the session's 2,600,000 reads as 2.6 MB/s.
    EXPECT_EQ(summaryPart("summaryDownloadRate")->property("text").toString(), "2.6 MB/s");
    EXPECT_EQ(summaryPart("summaryUploadRate")->property("text").toString(), "350 KB/s");
    auto* list = summaryPart("summaryList");
    ASSERT_TRUE(list);
    // Two rows of 72 pixels; the seeding transfer gets none.
    EXPECT_EQ(list->height(), 2 * 72);

    // The metadata-only transfer shows "Finding metadata…" instead of its progress.
    struct Row { int index; bool findsMetadata; QString name; };
    // Newest first, as the store lists them.
    for (const Row& expected : {Row{0, true, "transfer-b.iso"}, Row{1, false, "transfer-a.iso"}}) {
        SCOPED_TRACE(expected.index);
        QQuickItem* row = nullptr;
        // itemAtIndex() is a method of the QML ListView, so it is called by name. It gives null
        // for a row that has not been created.
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, expected.index));
        ASSERT_TRUE(row);
        // Every row has parts with the same names, so the search starts at the row and not at the
        // window.
        auto part = [row](const char* name) { return row->findChild<QQuickItem*>(QLatin1String(name)); };
        EXPECT_EQ(part("summaryRowName")->property("text").toString(), expected.name);
        EXPECT_EQ(part("summaryRowMetadata")->isVisible(), expected.findsMetadata);
        EXPECT_EQ(part("summaryRowProgress")->isVisible(), !expected.findsMetadata);
        if (expected.findsMetadata) {
            EXPECT_EQ(part("summaryRowMetadata")->property("text").toString(), "Finding metadata…");
        }
        QAccessibleInterface* pause = QAccessible::queryAccessibleInterface(part("summaryRowPause"));
        ASSERT_TRUE(pause);
        // The accessible name includes the transfer's name, which tells the rows' pause buttons
        // apart.
        EXPECT_EQ(pause->text(QAccessible::Name), "Pause " + expected.name);
    }

    // A second click closes it.
    call(service, "/StatusNotifierItem", itemInterface, "Activate", {900, 20});
    EXPECT_TRUE(eventually([&] { return m_item->summaryWindow() == nullptr; }, [] { return std::string("still open"); }));
    EXPECT_TRUE(m_trap.messages().isEmpty()) << m_trap.messages().join('\n').toStdString();
}

TEST_F(TrayTest, sixDownloadsGiveAListFiveRowsHighThatScrolls)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    QList<TorrentSnapshot> six;
    // 'a' to 'f', six transfers.
    for (char letter = 'a'; letter < 'g'; ++letter)
        six.append(transfer(letter, TorrentState::downloading, 1000));
    apply(six);
    ASSERT_NE(m_item->item(), nullptr);
    m_item->togglePopover();
    ASSERT_TRUE(m_item->summaryWindow());
    auto* list = summaryPart("summaryList");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->height(), 5 * 72);
    EXPECT_EQ(list->property("contentHeight").toReal(), 6 * 72);
    auto* bar = summaryPart("summaryScrollBar");
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible());
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    // The content is 6 * 72 = 432 high and the view 5 * 72 = 360, so the far end lies 72 pixels,
    // one row, down.
    EXPECT_EQ(list->property("contentY").toReal(), 72);
    EXPECT_TRUE(m_trap.messages().isEmpty()) << m_trap.messages().join('\n').toStdString();
}

TEST_F(TrayTest, theItemAndAnOpenSummaryGoAwayAtTheNextSnapshotAfterTheLastDownloadStops)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    struct Case {
        const char* what;
        QList<TorrentSnapshot> after;
    };
    const QList<Case> cases = {
        {"completed", {transfer('a', TorrentState::seeding, 0, 1)}},
        {"paused", {transfer('a', TorrentState::paused)}},
        {"removed", {}},
    };
    // All cases share one item object and one store, so each round also shows that the item comes
    // back after it has gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        apply({transfer('a', TorrentState::downloading, 5000)});
        ASSERT_FALSE(waitForOneItem().isEmpty());
        m_item->togglePopover();
        ASSERT_TRUE(m_item->summaryWindow());
        // Becomes null when the window is destroyed. summaryWindow() is already null right after
        // the snapshot, while the window itself may be deleted later from the event loop, hence
        // the wait below.
        QPointer<QQuickWindow> summary = m_item->summaryWindow();

        apply(c.after);
        EXPECT_EQ(m_item->item(), nullptr);
        EXPECT_EQ(m_item->summaryWindow(), nullptr);
        EXPECT_TRUE(eventually([&] { return summary.isNull(); }, [] { return std::string("summary window kept"); }));
        QStringList items;
        // The watcher drops an entry only once it hears that the bus name has lost its owner, so
        // this takes a wait. It also keeps the next round from finding the old entry.
        EXPECT_TRUE(eventually([&] { items = registeredItems(); return items.isEmpty(); },
                               [&] { return "still registered: " + items.join(", ").toStdString(); }));
    }
}

TEST_F(TrayTest, withoutAWatcherThereIsNoItemAndNoComplaint)
{
    // Static because a message handler is a plain function pointer, so the lambda can capture
    // nothing.
    static QStringList complaints;
    complaints.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg)
            complaints.append(text);
    });
    makeItem();
    apply({transfer('a', TorrentState::downloading, 5000)});
    // A further snapshot with the download still running must stay as quiet as the first.
    apply({transfer('a', TorrentState::downloading, 6000)});
    m_item->togglePopover();
    // Put back before the checks, so that messages from here on go their usual way again.
    qInstallMessageHandler(previous);
    EXPECT_EQ(m_item->item(), nullptr);
    EXPECT_EQ(m_item->summaryWindow(), nullptr);
    EXPECT_EQ(complaints, QStringList());
    EXPECT_TRUE(m_trap.messages().isEmpty()) << m_trap.messages().join('\n').toStdString();
}

TEST_F(TrayTest, theMenuAndTheSummaryLeadBackToTheMainWindowOrQuit)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    apply({transfer('a', TorrentState::downloading, 5000)});
    ASSERT_TRUE(m_item->menu());
    QStringList titles;
    for (QAction* action : m_item->menu()->actions())
        titles.append(action->text());
    EXPECT_EQ(titles, QStringList({"Open Kelvor", "Alternative Speed Limits", "Quit Kelvor"}));
    // The alternative limits switch from the tray as from the status bar, and the item follows.
    QAction* alternative = m_item->menu()->actions().at(1);
    EXPECT_TRUE(alternative->isCheckable());
    EXPECT_FALSE(alternative->isChecked());
    alternative->trigger();
    EXPECT_TRUE(m_store.alternativeSpeeds()->enabled());
    // The other direction: a change made in the store must clear the tick in the menu.
    m_store.alternativeSpeeds()->setEnabled(false);
    EXPECT_FALSE(alternative->isChecked());

    m_item->togglePopover();
    ASSERT_TRUE(m_item->summaryWindow());
    m_item->menu()->actions().at(0)->trigger();
    EXPECT_EQ(m_shownLibrary, 1);
    EXPECT_EQ(m_item->summaryWindow(), nullptr);   // the summary makes way for the window
    m_item->menu()->actions().at(2)->trigger();
    EXPECT_EQ(m_quits, 1);

    // The summary's own button.
    m_item->togglePopover();
    QQuickWindow* window = m_item->summaryWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 5000));
    auto* open = summaryPart("summaryOpenButton");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->property("text").toString(), "Open Kelvor");
    // mouseClick() expects window coordinates, and mapToScene() turns the button's own centre into
    // them.
    const QPointF centre = open->mapToScene(QPointF(open->width() / 2, open->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // The count carries on from the menu's action above, so the button makes it 2.
    EXPECT_TRUE(eventually([&] { return m_shownLibrary == 2; }, [&] { return std::to_string(m_shownLibrary); }));
    EXPECT_EQ(m_item->summaryWindow(), nullptr);

    // Ctrl+Q quits from the summary as from the main window.
    m_item->togglePopover();
    ASSERT_TRUE(m_item->summaryWindow());
    // Keyboard shortcuts go by the window that has the focus, so the key is sent only once the
    // summary is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_item->summaryWindow(), 5000));
    QTest::keyClick(m_item->summaryWindow(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(m_quits, 2);
    EXPECT_EQ(m_item->summaryWindow(), nullptr);
}

TEST_F(TrayTest, theSummaryClosesOnEscapeAndWhenItLosesTheFocus)
{
    ASSERT_TRUE(startWatcher());
    makeItem();
    apply({transfer('a', TorrentState::downloading, 5000)});

    m_item->togglePopover();
    ASSERT_TRUE(m_item->summaryWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_item->summaryWindow(), 5000));
    QTest::keyClick(m_item->summaryWindow(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([&] { return m_item->summaryWindow() == nullptr; }, [] { return std::string("open after Escape"); }));

    // Opens a new summary, which needs the first one to be gone: on an open summary
    // togglePopover() would close it.
    m_item->togglePopover();
    ASSERT_TRUE(m_item->summaryWindow());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_item->summaryWindow(), 5000));
    QWindow elsewhere;
    elsewhere.resize(200, 200);
    elsewhere.show();
    // Activation is a request to the window system and takes effect later, so the summary's
    // closing is waited for.
    elsewhere.requestActivate();
    EXPECT_TRUE(eventually([&] { return m_item->summaryWindow() == nullptr; }, [] { return std::string("open after losing the focus"); }));
}
