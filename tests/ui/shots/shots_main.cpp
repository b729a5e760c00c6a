// Renders a catalogue of view states into PNG files for a person to look at: each state in a
// light and a dark palette (the Breeze colour schemes of tests/ui/fixtures), at the scale given by --scale (run once per scale: Qt reads the scale
// factor only at start-up). Exits non-zero when a QML warning appears, a state fails to load, or
// an image comes out as one flat colour.
//
// `--language system` shows the views in the language of the environment (LANG, LANGUAGE) and
// `--check-english <file.ts>` then fails every state that still shows English: each state once,
// in the light palette.

#include "model/store/about_texts.h"
#include "model/speed_limits_variant.h"
#include "model/views/tray/download_summary_model.h"
#include "model/translations.h"
#include "tests/ui/support/color_scheme_palette.h"
#include "tests/ui/support/recording_details.h"
#include "tests/ui/support/recording_feeds.h"
#include "tests/ui/support/recording_store.h"
#include "tests/ui/shots/untranslated_texts.h"
#include "ui/tray/tray_icon_image.h"
#include "ui/engine_setup.h"
#include "ui/qml_warning_trap.h"
#include "ui/style_choice.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <functional>

// The plugin is linked in statically. This line refers to it by name and registers it, so that the
// linker keeps it and the engine can find the views' module.
Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

namespace {

// One state of the catalogue: which view, how the store looks, and what the user did after.
struct Shot {
    // Also the start of the image's file name and the value that --only is compared with, so it
    // has to be unique: a second shot of the same name would overwrite the first one's picture.
    QString name;
    QString view;   // "window" for the main window, else a state of ShotStage.qml
    // Runs before the view is created, so the view's first bindings already see the finished
    // store.
    std::function<void(RecordingStore&)> prepare;
    // Runs once the window is exposed, and for the main window alone: main does not call it for
    // the other views. The default does nothing, because calling an empty std::function would
    // throw.
    std::function<void(QQuickWindow&, QObject& content)> act = [](QQuickWindow&, QObject&) {};
};

const QString mainWindow = QStringLiteral("window");
// Windows of their own, drawn as they open: the tray's summary and the preferences.
const QString summaryWindow = QStringLiteral("summary");
const QString preferencesWindow = QStringLiteral("preferences");
const QString feedsWindow = QStringLiteral("feeds");

// The tray item's picture at every size, with a few rates, on a light and a dark panel, drawn
// four times larger beside the real size so that single pixels can be judged.
QImage trayIconSheet()
{
    const QStringList rates = {QString(), QStringLiteral("1.2M"), QStringLiteral("999"), QStringLiteral("120K")};
    const QList<QColor> panels = {QColor(0xefefef), QColor(0x2a2e32)};
    constexpr int zoom = 4;
    int cell = 0;
    // The width one size takes: the real picture, a gap of 4, the enlarged picture and a gap of 8.
    // For a size of 22 that is 22 + 4 + 88 + 8 = 122, the same as 22 * 5 + 12. It must match the
    // steps of x below.
    for (const int size : TrayIconImage::sizes())
        cell += size * (zoom + 1) + 12;
    // One row for each rate on each panel: 4 * 2 = 8 rows of 64 * 4 + 12 = 268 pixels, plus 12,
    // gives a height of 2156. The row height has room for sizes up to 64; a larger one would run
    // into the next row.
    QImage sheet(cell + 12, int(rates.size() * panels.size()) * (64 * zoom + 12) + 12, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0x808080));
    QPainter painter(&sheet);
    int y = 12;
    for (const QColor& panel : panels) {
        for (const QString& rate : rates) {
            // The band begins 6 pixels above the pictures and is as high as the step between rows,
            // so neighbouring bands touch without a gap: the first covers 6 to 274, and the second
            // begins at 274.
            painter.fillRect(QRect(0, y - 6, sheet.width(), 64 * zoom + 12), panel);
            const QIcon icon = TrayIconImage::icon(rate);
            int x = 12;
            for (const int size : TrayIconImage::sizes()) {
                const QImage image = icon.pixmap(size).toImage();
                painter.drawImage(x, y, image);
                x += size + 4;
                // The painter has no smooth transform hint set, so enlarging repeats pixels
                // instead of blending them, and their edges stay sharp.
                painter.drawImage(QRect(x, y, size * zoom, size * zoom), image);
                x += size * zoom + 8;
            }
            y += 64 * zoom + 12;
        }
    }
    return sheet;
}

QString windowFile(const QString& view)
{
    if (view == mainWindow)
        return QStringLiteral("qrc:/org/kelvor/Kelvor/MainWindow.qml");
    if (view == summaryWindow)
        return QStringLiteral("qrc:/org/kelvor/Kelvor/DownloadSummary.qml");
    if (view == preferencesWindow)
        return QStringLiteral("qrc:/org/kelvor/Kelvor/Preferences.qml");
    if (view == feedsWindow)
        return QStringLiteral("qrc:/org/kelvor/Kelvor/FeedsWindow.qml");
    // Every other name is taken as a state of the stage, a misspelt one included. main recognises
    // the stage by this path and then passes the name on as the property "shot".
    return QStringLiteral("qrc:/shots/ShotStage.qml");
}

// Six downloads, one more than the summary shows without scrolling.
QByteArray sixDownloads()
{
    QByteArray torrents;
    for (char letter = 'a'; letter < 'g'; ++letter) {
        // Runs from 1 to 6 and scales the figures below, so that the six rows differ in size done,
        // progress, rate and time left.
        const int n = letter - 'a' + 1;
        if (!torrents.isEmpty())
            torrents += ',';
        // For n = 2 this gives an id of forty times "b", 300000000 of 1000000000 bytes, progress
        // 0.3, a rate of 620000 and 800 seconds left. Each arg() fills the lowest marker still
        // there, so the calls must keep the order of the numbers. The largest products stay within
        // an int.
        torrents += QStringLiteral(R"({"id":"%1","name":"Season 1 Episode %2.mkv","state":"downloading",)"
                                   R"("totalBytes":1000000000,"completedBytes":%3,"progress":%4,"downloadRate":%5,)"
                                   R"("uploadRate":0,"uploadPeers":0,"peers":3,"seeds":2,"uploadedBytes":0,)"
                                   R"("downloadedBytes":0,"ratio":0,"etaSeconds":%6,"savePath":"/home/ada/Downloads",)"
                                   R"("addedAt":%7,"files":[]})")
                        .arg(QString(40, QLatin1Char(letter)))
                        .arg(n)
                        .arg(n * 150'000'000)
                        .arg(n * 0.15)
                        .arg(n * 310'000)
                        .arg(n * 400)
                        .arg(1'700'000'000 + n)
                        .toUtf8();
    }
    // The total rate has to agree with the rows: 310000 * (1 + 2 + 3 + 4 + 5 + 6) = 6510000.
    // Change it together with the rate or the number of downloads.
    return R"({"torrents":[)" + torrents + R"(],"downloadRate":6510000,"uploadRate":42000,"listening":true,"dhtNodes":0})";
}

// The letters pick transfers from the fixture, "ac" giving two of them. A transfer's id is its
// letter repeated forty times, so a shot that selects "bbb…" must have the b among its letters, or
// pass none, as the sidebar shot does.
void ready(RecordingStore& store, const QString& letters = {})
{
    store.testApplyFixture(QStringLiteral("transfers"), letters);
    store.testSetReady(true, false, QStringLiteral("Connected"));
}

void dragOver(QQuickWindow& window)
{
    auto* mime = new QMimeData;
    mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/home/ada/Downloads/sintel.torrent"))});
    QDragEnterEvent enter(QPoint(300, 200), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &enter);
    // The drag enters and moves a little, but neither a drop nor a leave follows, so the window is
    // still in the middle of the drag when its picture is taken.
    QDragMoveEvent move(QPoint(310, 210), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &move);
}

// The download limit comes first and the upload limit second. Both have the same type, so the
// compiler would not notice if they were swapped.
QVariantMap limitsMap(const SpeedLimit& download, const SpeedLimit& upload)
{
    return speedLimitsToVariant({download, upload});
}

// Opens the status bar's speed limits popup.
void openLimits(QQuickWindow&, QObject& content)
{
    // The events are processed at once so that the popup exists when this returns: editLimit looks
    // for its view in the window straight afterwards.
    content.setProperty("showLimits", true);
    QCoreApplication::processEvents();
}

// Types `text` into one editor of the open speed limits popup ("download" or "upload").
void editLimit(QQuickWindow& window, const QString& which, const QString& text)
{
    // Goes from the popup's view to its view model and from there to the editor, which is the
    // property named by `which`. If a step finds nothing, the text is not typed and no message is
    // printed, so the picture shows the popup unedited.
    QObject* view = window.findChild<QObject*>(QStringLiteral("speedLimitsView"));
    QObject* model = view ? view->property("viewModel").value<QObject*>() : nullptr;
    QObject* editor = model ? model->property(which.toUtf8().constData()).value<QObject*>() : nullptr;
    if (editor)
        QMetaObject::invokeMethod(editor, "editText", Q_ARG(QString, text));
    QCoreApplication::processEvents();
}

// The file selection model of the open files view below the shelf, or null.
QObject* fileSelectionModel(QObject& content)
{
    // Follows the slot's loaded item to its pane and the pane's files. The item is there only
    // after the view has been loaded, so showFiles switches the view on and processes events
    // before it asks.
    QObject* slot = content.findChild<QObject*>(QStringLiteral("fileSelectionSlot"));
    QObject* view = slot ? slot->property("item").value<QObject*>() : nullptr;
    QObject* pane = view ? view->property("pane").value<QObject*>() : nullptr;
    return pane ? pane->property("files").value<QObject*>() : nullptr;
}

// The transfers of the file selection fixture with one of them selected and its files shown.
void filesOf(RecordingStore& store, char letter)
{
    // The letter is a digit in this fixture: filesOf(store, '1') selects the transfer whose id is
    // forty times "1". The transfers are loaded before the selection is made, so that the id
    // already has a transfer behind it.
    store.testApplyFixture(QStringLiteral("file_selection"));
    store.testSetReady(true, false, QStringLiteral("Connected"));
    store.setSelectedID(QString(40, QLatin1Char(letter)));
}

const QString longName = QStringLiteral(
    "The.Long.Expedition.Across.the.Northern.Ice.Fields.2023.Extended.Directors.Cut.2160p.UHD.BluRay.x265-GRP");

// The transfers with real-world names, the longest one selected.
void longNames(RecordingStore& store)
{
    store.testApplyFixture(QStringLiteral("long_names"));
    store.testSetReady(true, false, QStringLiteral("Connected"));
    store.setSelectedID(QString(40, QLatin1Char('v')));
}

// Opens the files view, then expands `folders` and types `filter` as a user would.
std::function<void(QQuickWindow&, QObject&)> showFiles(QStringList folders = {}, QString filter = {})
{
    // Folders and filter are captured by value because the function runs long after the catalogue
    // entry that made it has been built. It can also be called on the spot, as the small window
    // shots do after resizing.
    return [folders, filter](QQuickWindow&, QObject& content) {
        content.setProperty("showFiles", true);
        QCoreApplication::processEvents();
        QObject* files = fileSelectionModel(content);
        if (!files)
            return;
        // The folders are opened before the filter is set. With both lists empty, as in
        // showFiles(), the tree stays as the view first shows it.
        for (const QString& folder : folders)
            QMetaObject::invokeMethod(files, "disclose", Q_ARG(QString, folder));
        if (!filter.isEmpty())
            files->setProperty("search", filter);
        QCoreApplication::processEvents();
    };
}

// Opens one of the shelf's sections, its details filled with sample peers, trackers, pieces and
// rates, or left empty (a magnet without trackers).
std::function<void(QQuickWindow&, QObject&)> showSection(QString section, bool filled = true)
{
    return [section, filled](QQuickWindow&, QObject& content) {
        // The sample is filled in before the section is picked, so the section opens on data that
        // is already there. With `filled` false the details stay as main created them, with
        // nothing but the transfer's id set.
        QObject* details = content.property("details").value<QObject*>();
        if (details && filled)
            QMetaObject::invokeMethod(details, "fillSample");
        // A QML function whose parameters have no type takes each of them as a QVariant, and
        // invokeMethod matches the types exactly. Passed as a plain QString, the section would
        // match no method, and the call would fail with just a warning.
        QMetaObject::invokeMethod(&content, "pickSection", Q_ARG(QVariant, section));
        QCoreApplication::processEvents();
    };
}

// The pieces section with one file of the album current, as a click in the file list leaves it.
void showFilePieces(QQuickWindow& window, QObject& content)
{
    // This fills the sample and opens the section first; the file is then chosen in details that
    // already have their content, which is the order a user's click would follow.
    showSection(QStringLiteral("pieces"))(window, content);
    QObject* details = content.property("details").value<QObject*>();
    if (details)
        QMetaObject::invokeMethod(details, "selectFile", Q_ARG(int, 2), Q_ARG(QString, QStringLiteral("Field Recordings/03 Track.flac")));
    QCoreApplication::processEvents();
}

// Opens a menu of the menu bar as a click on its title does.
void openMenu(QQuickWindow& window, int index)
{
    auto* bar = window.findChild<QQuickItem*>(QStringLiteral("menuBar"));
    QQuickItem* title = nullptr;
    // Three things can be missing here: the bar, its method itemAt, or a title at this index. In
    // each case the function returns without a message, and the picture shows the window with its
    // menus closed. The shots use 0 for File, 2 for View and 3 for Transfer.
    if (!bar || !QMetaObject::invokeMethod(bar, "itemAt", Q_RETURN_ARG(QQuickItem*, title), Q_ARG(int, index)) || !title)
        return;
    // The click needs window coordinates, while the title knows its size only in its own, so its
    // middle is mapped to the scene.
    const QPointF centre = title->mapToScene(QPointF(title->width() / 2, title->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // Past the menu's opening transition.
    auto* menu = title->property("menu").value<QObject*>();
    // Waits for the menu to report itself as opened, because a picture taken during the transition
    // would differ from run to run. Running out of time prints a line but does not count as a
    // failure; the picture is taken all the same. A title without a menu also waits the full 2 s.
    if (!QTest::qWaitFor([menu] { return menu && menu->property("opened").toBool(); }, 2000))
        std::fprintf(stderr, "the menu did not open within 2 s\n");
}

bool isOneColour(const QImage& image)
{
    // The image must not be null, since there would be no pixel to read; main checks that first.
    // The comparison ends at the first pixel that differs from the top left one, so an ordinary
    // picture is settled early and only a flat one is read to its end.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

// The add sheet over a window with two transfers, saving into the home folder's Downloads.
void addSheet(RecordingStore& store, const QString& incoming, const QString& error = {})
{
    ready(store, "ac");
    store.setDefaultDownloadDirectory(QDir::homePath() + QStringLiteral("/Downloads"));
    store.setIncomingSource(incoming);
    store.setErrorMessage(error);
    // All of this happens in a shot's prepare step, before the window exists, so the sheet opens
    // with its source, folder and error in place instead of changing while it is on show.
    store.setShowAddSheet(true);
}

// Null when the slot is missing or has no sheet loaded. The shots use the result without checking
// it, so their prepare step must have opened the sheet, through addSheet or by handing files over.
QObject* shownAddSheet(QObject& content)
{
    auto* slot = content.findChild<QObject*>(QStringLiteral("addSheetSlot"));
    return slot ? slot->property("item").value<QObject*>() : nullptr;
}

// The Create Torrent sheet over a window with two transfers, filled in for a folder of pictures.
void createSheet(QQuickWindow& window, QObject&)
{
    auto* slot = window.findChild<QObject*>(QStringLiteral("createSheetSlot"));
    // Switching the slot on has to create the sheet at once, because the next line reads its item
    // without processing events in between.
    slot->setProperty("active", true);
    QObject* model = slot->property("item").value<QObject*>()->property("model").value<QObject*>();
    const QString folder = QDir::tempPath() + QStringLiteral("/kelvor-shots/Holiday Pictures");
    QDir().mkpath(folder);
    QFile picture(folder + QStringLiteral("/beach.jpg"));
    // Setting the size writes no picture data: the file only has to look like 700 * 1048576 =
    // 734003200 bytes, and file systems with sparse files use hardly any space for it. Opening for
    // writing empties a file left by an earlier run, so the result is the same each time.
    if (picture.open(QIODevice::WriteOnly))
        picture.resize(734'003'200);
    // Set after the folder and its file have been made, so that the path leads to something real
    // when the model receives it.
    model->setProperty("sourcePath", folder);
    model->setProperty("trackers", QStringLiteral("udp://tracker.example.org:6969/announce\nhttps://tracker.example.org/announce\n\nudp://backup.example.net:1337"));
    model->setProperty("comment", QStringLiteral("Two weeks by the sea"));
}

const QString sheetMagnet = QStringLiteral(
    "magnet:?xt=urn:btih:08ada5a7a6183aae1e09d831df6748d566095a10&dn=Sintel&tr=udp%3A%2F%2Fexplodie.org%3A6969");

QList<Shot> catalogue()
{
    // The id behind the letter b. The functions below capture it by value because they run after
    // catalogue() has returned, when this variable no longer exists.
    const QString selected = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
    return {
        {"rows", "rows", [](RecordingStore& store) { store.testApplyFixture("transfers"); }},
        {"shelf", "shelf", [](RecordingStore& store) { store.testApplyFixture("transfers"); }},
        {"starting", mainWindow, [](RecordingStore&) {}},
        {"start-failed", mainWindow, [](RecordingStore& store) {
             // Differs from "starting", which leaves the store as it was created: here the store
             // is not ready either, but it has a message to say why.
             store.testSetReady(false, false, QStringLiteral("Couldn’t start Kelvor"));
         }},
        {"empty", mainWindow, [](RecordingStore& store) { store.testSetReady(true, false, "Connected"); }},
        {"list", mainWindow, [](RecordingStore& store) { ready(store); }},
        {"shelf-open", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); }},
        {"filtered-empty", mainWindow, [](RecordingStore& store) { ready(store, "abd"); },
         [](QQuickWindow&, QObject& content) {
             // A filter and a search text are set together, so the list is narrowed twice. The
             // search field is shown before the text is set, as it would be for a user.
             content.setProperty("filter", QStringLiteral("Seeding"));
             QMetaObject::invokeMethod(&content, "setShowSearch", Q_ARG(QVariant, true));
             content.setProperty("query", QStringLiteral("ubuntu"));
         }},
        {"search", mainWindow, [](RecordingStore& store) { ready(store); },
         [](QQuickWindow&, QObject& content) {
             QMetaObject::invokeMethod(&content, "setShowSearch", Q_ARG(QVariant, true));
             content.setProperty("query", QStringLiteral("iso"));
         }},
        {"alert", mainWindow, [](RecordingStore& store) {
             ready(store, "ac");
             store.setErrorMessage(QStringLiteral("This transfer is already in Kelvor."));
         }},
        {"removal", mainWindow, [selected](RecordingStore& store) { ready(store, "abc"); store.setSelectedID(selected); },
         [](QQuickWindow&, QObject& content) {
             QMetaObject::invokeMethod(&content, "askRemoval", Q_ARG(QVariant, QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb")),
                                       Q_ARG(QVariant, QStringLiteral("Field Recordings")));
         }},
        {"import", mainWindow, [](RecordingStore& store) { ready(store, "ac"); },
         [](QQuickWindow& window, QObject& content) {
             QMetaObject::invokeMethod(&content, "presentImport");
             // The libraries are looked for off the main thread: the screen shows what was found.
             QObject* importer = window.findChild<QObject*>(QStringLiteral("clientImport"));
             // Gives the search up to 5 s and handles events for at most 50 ms at a time, so that
             // results from the other thread can arrive. The loop relies on `scanning` being true
             // already when presentImport returns; otherwise it ends at once. When the time is up,
             // the screen is drawn as it is, without a message.
             QDeadlineTimer deadline(5000);
             while (importer && importer->property("scanning").toBool() && !deadline.hasExpired())
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
         }},
        {"about", mainWindow, [](RecordingStore& store) { ready(store, "ac"); },
         [](QQuickWindow& window, QObject&) {
             if (QObject* dialog = window.findChild<QObject*>(QStringLiteral("aboutDialog")))
                 QMetaObject::invokeMethod(dialog, "open");
         }},
        {"drop", mainWindow, [](RecordingStore& store) { ready(store, "ac"); },
         [](QQuickWindow& window, QObject&) { dragOver(window); }},
        {"add-empty", mainWindow, [](RecordingStore& store) { addSheet(store, QString()); }},
        {"add-magnet", mainWindow, [](RecordingStore& store) { addSheet(store, sheetMagnet); }},
        {"add-magnet-choose-files", mainWindow, [](RecordingStore& store) { addSheet(store, sheetMagnet); },
         [](QQuickWindow&, QObject& content) {
             // The start mode belongs to the model inside the sheet and not to the store, so it
             // can be set only here, once the window and its sheet exist, and not in the prepare
             // step.
             shownAddSheet(content)->property("model").value<QObject*>()->setProperty("startMode", 1);
         }},
        {"add-file", mainWindow, [](RecordingStore& store) {
             addSheet(store, QDir::homePath() + QStringLiteral("/Downloads/Sintel (2010) Open Movie Project 1080p.torrent"));
         }},
        {"add-adding", mainWindow, [](RecordingStore& store) { addSheet(store, sheetMagnet); },
         [](QQuickWindow&, QObject& content) {
             QObject* sheet = shownAddSheet(content);
             // The sheet is submitted as its button would do it, and the picture then shows it
             // while it is still busy adding.
             QMetaObject::invokeMethod(sheet, "submit");
             // The busy indicator fades in.
             auto* indicator = sheet->findChild<QQuickItem*>(QStringLiteral("addingIndicator"));
             // Waits until the indicator's content is fully opaque. In the middle of the fade the
             // picture would depend on the machine's speed. As with the menus, running out of time
             // prints a line but does not fail the shot.
             if (!QTest::qWaitFor([indicator] { return indicator->property("contentItem").value<QQuickItem*>()->opacity() >= 1; }, 2000))
                 std::fprintf(stderr, "the busy indicator did not fade in within 2 s\n");
         }},
        // Twenty files opened together in the file manager, the second of them shown.
        {"add-several", mainWindow, [](RecordingStore& store) {
             ready(store, "ac");
             store.setDefaultDownloadDirectory(QDir::homePath() + QStringLiteral("/Downloads"));
             // The files are handed over one at a time, as Lecture 1 to Lecture 20, so the sheet
             // has a queue behind it; skipping the first in the act step then brings up Lecture 2.
             for (int part = 1; part <= 20; ++part)
                 store.testHandOver(QDir::homePath() + QStringLiteral("/Downloads/Lecture %1.torrent").arg(part));
         },
         [](QQuickWindow&, QObject& content) {
             QMetaObject::invokeMethod(shownAddSheet(content)->property("model").value<QObject*>(), "skip");
         }},
        {"add-small-window", mainWindow, [](RecordingStore& store) {
             addSheet(store, sheetMagnet, QStringLiteral("This transfer is already in Kelvor."));
         },
         [](QQuickWindow& window, QObject& content) {
             // The window can be resized only after it has been created, so this belongs in the
             // act step. main processes events once more before it takes the picture, which lets
             // the new layout settle.
             window.resize(650, 420);
             shownAddSheet(content)->property("model").value<QObject*>()->setProperty("startMode", 1);
         }},
        {"add-error", mainWindow, [](RecordingStore& store) {
             addSheet(store, sheetMagnet,
                      QStringLiteral("The download folder is unavailable or isn’t writable. Choose another folder."));
             // Replaces the folder that addSheet has just set. The window is created later, so
             // this is the folder it finds, and it fits the error text above.
             store.setDefaultDownloadDirectory(QStringLiteral("/media/ada/Backup/Films"));
         }},
        {"create-sheet", mainWindow, [](RecordingStore& store) { ready(store, "ac"); }, createSheet},
        // Tall enough to show the whole sheet, piece size and saving included.
        {"create-whole", mainWindow, [](RecordingStore& store) { ready(store, "ac"); },
         [](QQuickWindow& window, QObject& content) {
             // The size is set before the sheet is opened, so that the sheet is laid out for the
             // final window from the start. The small window shot below keeps the same order.
             window.resize(790, 1040);
             createSheet(window, content);
         }},
        {"create-small-window", mainWindow, [](RecordingStore& store) { ready(store, "ac"); },
         [](QQuickWindow& window, QObject& content) {
             window.resize(650, 420);
             createSheet(window, content);
         }},
        {"saving", mainWindow, [](RecordingStore& store) {
             ready(store, "abc");
             // Overrides the state that ready() has set: the store stays ready, but the second
             // argument is now true and the message says that it is saving. The window's own
             // `quitting` property is set separately in the act step, since it does not belong to
             // the store.
             store.testSetReady(true, true, QStringLiteral("Saving transfers…"));
         },
         [](QQuickWindow& window, QObject&) { window.setProperty("quitting", true); }},
        {"summary", summaryWindow, [](RecordingStore& store) { ready(store, "abce"); }},
        {"preferences", preferencesWindow, [](RecordingStore& store) { ready(store, "a"); }},
        {"feeds", feedsWindow, [](RecordingStore& store) { ready(store, "a"); }},
        {"sidebar", mainWindow, [selected](RecordingStore& store) {
             ready(store);
             store.setCategoryFolder("Films/HD", QDir::homePath() + "/Videos/HD");
             store.setSelectedID(selected);
         },
         [](QQuickWindow&, QObject& content) {
             content.setProperty("showSidebar", true);
             content.setProperty("sidebarEntry", "category:Linux");
             QCoreApplication::processEvents();
         }},
        {"multiple-selection", mainWindow, [](RecordingStore& store) { ready(store); },
         [](QQuickWindow&, QObject& content) {
             content.setProperty("showSidebar", true);
             QObject* transfers = content.property("transfers").value<QObject*>();
             // The click on a passes false and begins the selection; those on c, d and g pass true
             // and add to it, as clicks with Ctrl held would. The row of g has to be there, so
             // this shot calls ready() without picking letters.
             for (const char letter : {'a', 'c', 'd', 'g'})
                 QMetaObject::invokeMethod(transfers, "clickRow", Q_ARG(QString, QString(40, QLatin1Char(letter))),
                                           Q_ARG(bool, letter != 'a'), Q_ARG(bool, false));
             QCoreApplication::processEvents();
         }},
        {"categories", mainWindow, [](RecordingStore& store) {
             ready(store, "abcd");
             store.setCategoryFolder("Films/HD", "~/Videos/HD");
             store.setCategoryFolder("Linux", "~/Downloads/Linux");
             store.setCategoryGoal("Films/HD", "ratio", 2, 0, true);
         },
         [](QQuickWindow&, QObject& content) {
             QObject* dialog = content.property("categoriesDialog").value<QObject*>();
             QMetaObject::invokeMethod(dialog, "present");
             QCoreApplication::processEvents();
         }},
        {"menu-view", mainWindow, [](RecordingStore& store) { ready(store, "abcd"); },
         [](QQuickWindow& window, QObject&) { openMenu(window, 2); }},
        {"menu-file", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         [](QQuickWindow& window, QObject&) { openMenu(window, 0); }},
        {"menu-transfer", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         [](QQuickWindow& window, QObject&) { openMenu(window, 3); }},
        // A right click on a row that was not selected: it is selected, and its menu opens.
        {"context-menu", mainWindow, [](RecordingStore& store) { ready(store, "abcd"); },
         [](QQuickWindow& window, QObject& content) {
             auto* list = content.findChild<QQuickItem*>(QStringLiteral("transferList"));
             QQuickItem* row = nullptr;
             // Index 1 is the second row. A list view creates items just for the rows in or near
             // sight and gives null for the others, hence the check. The point (160, 20) lies
             // inside the row and is mapped to the scene, so the click follows the row wherever
             // the layout puts it.
             QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1));
             if (row)
                 QTest::mouseClick(&window, Qt::RightButton, {}, row->mapToScene(QPointF(160, 20)).toPoint());
         }},
        // Its seeding goals: exclusive choices, with radio marks, the menu as wide as its items.
        {"context-menu-goals", mainWindow, [](RecordingStore& store) { ready(store, "abcd"); },
         [](QQuickWindow& window, QObject& content) {
             auto* list = content.findChild<QQuickItem*>(QStringLiteral("transferList"));
             QQuickItem* row = nullptr;
             QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 1));
             if (row)
                 QTest::mouseClick(&window, Qt::RightButton, {}, row->mapToScene(QPointF(160, 20)).toPoint());
             // The submenu is opened by a call once the right click has opened the menu around it,
             // so the shot needs no mouse movement and does not wait for a hover delay.
             if (QObject* goals = content.findChild<QObject*>(QStringLiteral("menuSeedingGoal")))
                 QMetaObject::invokeMethod(goals, "open");
         }},
        // A file of the watched folder that could not be added: a line in the status bar, no dialog.
        {"status-note", mainWindow, [](RecordingStore& store) {
             ready(store, "ac");
             // The texts are looked up in the translations so that a run in another language shows
             // them translated and the check for English does not report them. Context and source
             // text must match the application's exactly, or translate() returns the English. The
             // three values go in with one arg() call, so a percent sign in one of them is not
             // taken for a marker.
             store.setBackgroundNote(QCoreApplication::translate(
                 "WatchFolder", "“%1” could not be added from the watched folder: %2 It was renamed “%3”.")
                     .arg(QStringLiteral("holiday.torrent"), QCoreApplication::translate("TorrentStore", "It is not a torrent file."),
                          QStringLiteral("holiday.torrent.invalid")));
         }},
        {"summary-six", summaryWindow, [](RecordingStore& store) {
             store.testApplyDocument(sixDownloads());
             store.testSetReady(true, false, QStringLiteral("Connected"));
         }},
        {"status-connecting", mainWindow, [](RecordingStore& store) {
             ready(store, "ac");
             store.testSetNetwork(false, 18'000, 0);
         }},
        {"status-limited", mainWindow, [](RecordingStore& store) {
             ready(store, "abc");
             store.testSetLimits(limitsMap({true, 500, SpeedUnit::kilobytes}, {false, 500, SpeedUnit::kilobytes}));
         }},
        {"limits-valid", mainWindow, [](RecordingStore& store) {
             ready(store, "abc");
             store.testSetLimits(limitsMap({true, 1.5, SpeedUnit::megabytes}, {false, 500, SpeedUnit::kilobytes}));
         }, openLimits},
        {"limits-invalid", mainWindow, [](RecordingStore& store) {
             ready(store, "abc");
             store.testSetLimits(limitsMap({true, 1.5, SpeedUnit::megabytes}, {true, 500, SpeedUnit::kilobytes}));
         },
         [](QQuickWindow& window, QObject& content) {
             // The popup has to be open before the edit, because editLimit searches the window for
             // its view. The number goes into the download editor, whose unit the prepare step has
             // set to megabytes.
             openLimits(window, content);
             editLimit(window, "download", QStringLiteral("2148"));
         }},
        {"limits-off", mainWindow, [](RecordingStore& store) { ready(store, "abc"); }, openLimits},
        {"limits-starting", mainWindow, [](RecordingStore&) {}, openLimits},
        {"section-peers", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         showSection("peers")},
        {"section-trackers", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         showSection("trackers")},
        {"section-trackers-empty", mainWindow, [](RecordingStore& store) {
             // This needs the fifth letter as well, because the selected transfer is e. The
             // details are not filled, so the tracker list stays empty.
             ready(store, "abcde");
             store.setSelectedID(QString(40, QLatin1Char('e')));
         },
         showSection("trackers", false)},
        {"section-pieces", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         showSection("pieces")},
        {"section-pieces-file", mainWindow, [](RecordingStore& store) {
             ready(store, "abcd");
             store.setSelectedID(QString(40, QLatin1Char('b')));
         },
         showFilePieces},
        {"files-current", mainWindow, [](RecordingStore& store) {
             ready(store, "abcd");
             store.setSelectedID(QString(40, QLatin1Char('b')));
         },
         [](QQuickWindow& window, QObject& content) {
             // The file is made current first, and the files view is opened after that. The folder
             // expanded here is the one in that file's path, "Field Recordings/03 Track.flac";
             // with the folder closed the current row would be hidden.
             showFilePieces(window, content);
             showFiles({QStringLiteral("Field Recordings")})(window, content);
         }},
        {"section-activity", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         showSection("activity")},
        {"section-small-window", mainWindow, [selected](RecordingStore& store) { ready(store, "abcd"); store.setSelectedID(selected); },
         [](QQuickWindow& window, QObject& content) {
             window.resize(650, 420);
             showSection("trackers")(window, content);
         }},
        {"files-waiting", mainWindow, [](RecordingStore& store) { filesOf(store, '3'); }, showFiles()},
        {"files-tree", mainWindow, [](RecordingStore& store) {
             filesOf(store, '1');
             // The draft is stored under a transfer's id, so it must be the one filesOf has
             // selected, or the open file list would not show it. The numbers are the indexes of
             // the chosen files; 2, 4 and 6 are left out.
             store.setFileDraft(QString(40, QLatin1Char('1')), {0, 1, 3, 5, 7, 8});
         },
         showFiles({"Forest", "City"})},
        {"files-filtered", mainWindow, [](RecordingStore& store) { filesOf(store, '1'); }, showFiles({}, "ra")},
        {"files-no-match", mainWindow, [](RecordingStore& store) { filesOf(store, '1'); }, showFiles({}, "zebra")},
        {"files-locked", mainWindow, [](RecordingStore& store) { filesOf(store, '2'); }, showFiles({"Bonus"})},
        // Real-world names: a 104-character release name without spaces, CJK, right-to-left,
        // combining marks and emoji, at the default and the smallest window.
        {"long-names", mainWindow, [](RecordingStore& store) { longNames(store); }, showFiles({longName})},
        {"long-names-small-window", mainWindow, [](RecordingStore& store) { longNames(store); },
         [](QQuickWindow& window, QObject& content) {
             // Resized first, so that the files view divides up the small window from the moment
             // it opens.
             window.resize(650, 420);
             showFiles({longName})(window, content);
         }},
        {"long-names-removal", mainWindow, [](RecordingStore& store) { longNames(store); },
         [](QQuickWindow&, QObject& content) {
             QMetaObject::invokeMethod(&content, "askRemoval", Q_ARG(QVariant, QString(40, QLatin1Char('v'))),
                                       Q_ARG(QVariant, longName));
         }},
        {"long-names-summary", summaryWindow, [](RecordingStore& store) {
             // Loads the fixture directly instead of calling longNames, which would also select a
             // transfer; the summary is not given the details that follow a selection.
             store.testApplyFixture(QStringLiteral("long_names"));
             store.testSetReady(true, false, QStringLiteral("Connected"));
         }},
        // The smallest window: the file list gives up height so that its footer and the status
        // bar stay in sight.
        {"files-small-window", mainWindow, [](RecordingStore& store) { filesOf(store, '1'); },
         [](QQuickWindow& window, QObject& content) {
             window.resize(650, 420);
             showFiles({"Forest", "City"})(window, content);
         }},
    };
}

// The stand-in's own data, which no translation covers: the transfers' and files' names and the
// messages the shots set where the real store would give its translated ones.
QSet<QString> standInTexts(const RecordingStore& store)
{
    // What the catalogue types or picks itself, a tracker's own answer in the details, and the
    // licence's identifier, which is the same in every language.
    QSet<QString> texts = {store.statusMessage(), store.errorMessage(), kelvorLicense(), QStringLiteral("Two weeks by the sea"),
                           QStringLiteral("Sintel (2010) Open Movie Project 1080p.torrent"),
                           QStringLiteral("tracker is down for maintenance")};
    for (const TorrentSnapshot& torrent : store.torrents()) {
        // Of the folder just the last part is allowed: "/home/ada/Downloads" gives "Downloads". An
        // error is optional, and its absence adds an empty text, which stands for nothing on the
        // screen.
        texts << torrent.name << torrent.savePath.section(QLatin1Char('/'), -1) << torrent.error.value_or(QString());
        for (const TorrentFile& file : torrent.files) {
            // The file tree shows each folder and file on a row of its own, so the path is allowed
            // part by part: "Field Recordings/03 Track.flac" gives "Field Recordings" and "03
            // Track.flac".
            for (const QString& part : file.name.split(QLatin1Char('/')))
                texts << part;
        }
    }
    return texts;
}

}   // namespace

// Sets up the environment, the application and the language, then draws each shot in each palette
// with objects of its own. Problems in the set-up end the run at once with 1; a problem in a shot
// is printed and counted, and the run goes on, so that one run reports them all.
int main(int argc, char** argv)
{
    QString output = QStringLiteral("shots");
    QString scale = QStringLiteral("1");
    QString only;
    QString language;
    QString englishCheck;
    // Options come in pairs of name and value. With "--scale 2 --only" the scale is read, and the
    // last word is ignored because no value follows it. An unknown name is skipped together with
    // its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--output")) output = value;
        else if (option == QLatin1String("--scale")) scale = value;
        else if (option == QLatin1String("--only")) only = value;
        else if (option == QLatin1String("--language")) language = value;
        else if (option == QLatin1String("--check-english")) englishCheck = value;
    }
    // This and the platform below must be in the environment before the application object is
    // created, because Qt reads them while constructing it.
    qputenv("QT_SCALE_FACTOR", scale.toUtf8());
    // Without a choice by the caller the windows are drawn off screen, so no display is needed; a
    // platform that is already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // A shot fails on the QML warnings Qt Quick prints past the engine as well.
    QmlWarningTrap::installMessageHandler();
    // Qt is shown the program's name alone, so it does not try to read this program's options.
    // QGuiApplication keeps a reference to the count, so it must be a variable that lives as long
    // as the application.
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    // Has to come before the first QML is loaded, because Qt Quick Controls settles on its style
    // when the controls are first imported and keeps it from then on.
    chooseQuickControlsStyle();
    QDir().mkpath(output);
    if (language == QLatin1String("system")) {
        // Numbers and dates follow the same locale as the texts, as in the application.
        QLocale::setDefault(QLocale::system());
        const QString installed = installKelvorTranslations(app, QLocale::system());
        std::fprintf(stderr, "language: %s (%s)\n", qPrintable(installed), qPrintable(QLocale::system().name()));
        // The result "en" means that no translation was found for the environment's language. That
        // matters for the check alone, which would otherwise report nearly every text; a run that
        // just takes pictures goes on in English.
        if (!englishCheck.isEmpty() && installed == QLatin1String("en")) {
            std::fprintf(stderr, "no translation for %s\n", qPrintable(QLocale::system().name()));
            return 1;
        }
    } else {
        // Reached without --language and with every value other than "system": the texts are
        // English, whatever LANG says.
        installKelvorTranslations(app, QLocale(QLocale::English));
    }
    UntranslatedTexts untranslated;
    if (!englishCheck.isEmpty()) {
        QString problem;
        // The file is read before the first shot, so a wrong path is reported at once and not
        // after a long run.
        if (!untranslated.load(englishCheck, &problem)) {
            std::fprintf(stderr, "%s\n", qPrintable(problem));
            return 1;
        }
    }

    int failures = 0;
    // The palettes a desktop's own colour schemes give, placeholder colour and all.
    const std::optional<QPalette> light = colorSchemePalette(QStringLiteral("BreezeLight"));
    const std::optional<QPalette> dark = colorSchemePalette(QStringLiteral("BreezeDark"));
    // Both schemes must load, even for the English check, which goes on to use just the light one.
    if (!light || !dark) {
        std::fprintf(stderr, "the colour schemes do not read\n");
        return 1;
    }
    QList<std::pair<QString, QPalette>> palettes = {{"light", *light}, {"dark", *dark}};
    // Drops the dark palette, which works because it is the last in the list. The texts do not
    // depend on the colours, so one palette is enough for the check.
    if (!englishCheck.isEmpty())
        palettes.removeLast();
    for (const auto& [paletteName, palette] : palettes) {
        // Set before the shot's window is created, so that its controls take their colours from
        // this palette from the start.
        QGuiApplication::setPalette(palette);
        // The sheet of tray icons is not in the catalogue, but --only accepts its name like that
        // of a shot. The loop below then finds no shot of that name and draws nothing more.
        if (only.isEmpty() || only == QLatin1String("tray-icons")) {
            const QString file = QStringLiteral("%1/tray-icons-%2@%3x.png").arg(output, paletteName, scale);
            if (!trayIconSheet().save(file)) {
                std::fprintf(stderr, "%s: cannot write the image\n", qPrintable(file));
                ++failures;
            }
        }
        for (const Shot& shot : catalogue()) {
            if (!only.isEmpty() && shot.name != only)
                continue;
            const QString file = QStringLiteral("%1/%2-%3@%4x.png").arg(output, shot.name, paletteName, scale);
            // Each shot gets its own engine and its own store, so that nothing one shot changes
            // can show up in the next.
            QQmlEngine engine;
            setUpKelvorEngine(engine);
            // Created before the component, so that warnings given while the QML is loaded are
            // caught as well as later ones.
            QmlWarningTrap trap(engine);
            RecordingStore store;
            shot.prepare(store);
            const bool isWindow = shot.view == mainWindow;
            // Asks windowFile instead of comparing names, so that a new state of the stage needs
            // no change here.
            const bool isStage = windowFile(shot.view).startsWith(QLatin1String("qrc:/shots/"));
            QQmlComponent component(&engine, QUrl(windowFile(shot.view)));
            // Filled once from the prepared store, and nothing here updates it later. It is made
            // for each shot but handed to the summary window alone.
            DownloadSummaryModel summary;
            summary.setTorrents(store.torrents());
            summary.setSessionRates(store.downloadRate(), store.uploadRate());
            // The views come from the program's own resources and load at once, so a component
            // that is not ready here has an error and is not still loading.
            if (!component.isReady()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(component.errorString()));
                ++failures;
                continue;
            }
            // The Feeds window reads the feeds alone.
            RecordingFeeds feeds;
            feeds.fillWithSample();
            QVariantMap properties = {{"store", QVariant::fromValue<QObject*>(&store)}};
            // Replaces the whole map instead of adding to it, so this window is not given a store.
            if (shot.view == feedsWindow)
                properties = {{"feeds", QVariant::fromValue<QObject*>(&feeds)}};
            RecordingDetails details;
            // Read after prepare has run, so that the details belong to the transfer the shot has
            // selected.
            details.setTransferID(store.selectedID());
            if (shot.view == mainWindow)
                properties.insert("details", QVariant::fromValue<QObject*>(&details));
            if (isStage)
                properties.insert("shot", shot.view);
            if (shot.view == summaryWindow)
                properties.insert("summary", QVariant::fromValue<QObject*>(&summary));
            // The properties are set as part of the creation, before the bindings first run, so no
            // binding sees them missing. The root is declared after the engine, the store, the
            // feeds and the details and is therefore destroyed before them; moved further up, it
            // would outlive objects that its bindings still read.
            std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
            auto* window = qobject_cast<QQuickWindow*>(root.get());
            // Covers two cases: the creation failed and there is no object, or the root object is
            // not a window. Both count as one failure, and the run goes on with the next shot.
            if (!window) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(file), qPrintable(component.errorString()));
                ++failures;
                continue;
            }
            window->show();
            // A window that is not exposed draws nothing, so there would be no picture to take;
            // after 5 s the shot is given up.
            if (!QTest::qWaitForWindowExposed(window, 5000)) {
                std::fprintf(stderr, "%s: the window was never exposed\n", qPrintable(file));
                ++failures;
                continue;
            }
            if (isWindow) {
                // The act functions work on this object and receive it by reference, so
                // MainWindow.qml has to provide it under the name "content".
                QObject* content = root->property("content").value<QObject*>();
                shot.act(*window, *content);
                QCoreApplication::processEvents();
            }
            // Taken after the events of the act step have been handled, and before the checks
            // below, which therefore judge the state that the picture shows.
            const QImage image = window->grabWindow();
            if (!englishCheck.isEmpty()) {
                // Collected after the act step, so that messages and names the user's actions have
                // changed are included. The sample feeds' texts are added for every view, though
                // just the Feeds window shows them.
                QSet<QString> allowed = standInTexts(store);
                for (const QString& text : feeds.sampleTexts())
                    allowed << text;
                const QStringList english = untranslated.englishTexts(window->contentItem(), allowed);
                for (const QString& text : english) {
                    std::fprintf(stderr, "%s: English left: \"%s\" (%s)\n", qPrintable(file), qPrintable(text),
                                 qPrintable(untranslated.englishWords(text).join(QStringLiteral(", "))));
                }
                // Counts once for the shot, however many texts were found; the lines above have
                // already named each of them.
                if (!english.isEmpty())
                    ++failures;
            }
            // Read after the picture was taken, so warnings that appear during drawing count too.
            for (const QString& message : trap.messages())
                std::fprintf(stderr, "%s: QML warning: %s\n", qPrintable(file), qPrintable(message));
            if (!trap.messages().isEmpty())
                ++failures;
            // The test for null must come first, since isOneColour reads the pixel at the top
            // left. A flat picture is still saved below, so that it can be looked at.
            if (image.isNull() || isOneColour(image)) {
                std::fprintf(stderr, "%s: the image is empty or one colour\n", qPrintable(file));
                ++failures;
            }
            if (!image.save(file)) {
                std::fprintf(stderr, "%s: cannot write the image\n", qPrintable(file));
                ++failures;
            }
        }
    }
    // The count itself is not returned: an exit status usually keeps eight bits, so 256 failures
    // would look like 0.
    return failures == 0 ? 0 : 1;
}
