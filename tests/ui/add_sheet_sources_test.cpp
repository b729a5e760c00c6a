// Sources that reach the open add sheet from outside it: a drop on the main window and the
// clipboard, with the main window on a recording store.
#include "tests/ui/support/main_window_fixture.h"
#include "ui/engine_setup.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Serves both as typed text and as a dropped URL, and has to come through either way unchanged for
// the comparisons below.
const QString magnet = QStringLiteral("magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=Sintel");

class AddSheetSourcesTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        // The engine is set up and the store is ready before showWindow(), so the window never
        // shows its starting state.
        setUpKelvorEngine(m_engine);
        m_store.testSetReady(true, false, QStringLiteral("Connected"));
        ASSERT_TRUE(showWindow());
    }

    void TearDown() override { EXPECT_EQ(m_trap.messages(), QStringList()); }

    // Opens the sheet as "Add Transfer…" does and waits until it is up.
    QObject* openSheet()
    {
        // Clears what an earlier opening may have left, so each sheet starts without an error or a
        // waiting source.
        m_store.setErrorMessage(QString());
        m_store.setIncomingSource(QString());
        m_store.setShowAddSheet(true);
        QObject* sheet = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // The slot has no item until the sheet is loaded, so it is read again at each poll. A
            // null result reaches the caller, which has to check it.
            sheet = m_window->findChild<QQuickItem*>(QStringLiteral("addSheetSlot"))->property("item").value<QObject*>();
            return sheet && sheet->property("opened").toBool();
        }, 5000)) << "the add sheet did not open within 5 s";
        return sheet;
    }

    QObject* sheetModel(QObject* sheet) { return sheet->property("model").value<QObject*>(); }
    QQuickItem* part(QObject* sheet, const char* name) { return sheet->findChild<QQuickItem*>(QLatin1String(name)); }

    void click(QQuickItem* target)
    {
        // Mouse events take window coordinates, which are those of the scene.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Drops `urls` on the window, over the sheet's dimmed surroundings.
    bool drop(const QList<QUrl>& urls)
    {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at(40, 500);
        // A drop has to follow a drag that entered the window. The mime data is a local object and
        // outlives both events.
        dragEnter(&mime, at);
        return dropAt(&mime, at);
    }
};

}   // namespace

TEST_F(AddSheetSourcesTest, aDropFillsTheOpenSheetAndWaitsForAnAddInFlight)
{
    QObject* sheet = openSheet();
    ASSERT_TRUE(sheet);
    QObject* model = sheetModel(sheet);
    model->setProperty("magnet", magnet);

    // The space in the name shows that the path arrives decoded, without "%20". Mode 1 is the
    // torrent file and mode 0 the link, as the checks here and below show.
    EXPECT_TRUE(drop({QUrl::fromLocalFile(QStringLiteral("/tmp/dropped one.torrent"))}));
    EXPECT_EQ(model->property("mode").toInt(), 1);
    EXPECT_EQ(model->property("torrentFile").toString(), "/tmp/dropped one.torrent");
    EXPECT_EQ(model->property("magnet").toString(), magnet);   // the other kind keeps its text

    // The add stays in flight until testFinishAdd() ends it, which leaves time for a second drop.
    QMetaObject::invokeMethod(sheet, "submit");
    ASSERT_TRUE(model->property("adding").toBool());
    // The drop is accepted at once, but the sheet keeps mode 1 until the add is over.
    EXPECT_TRUE(drop({QUrl(magnet)}));
    EXPECT_EQ(model->property("mode").toInt(), 1);   // waits for the add
    // The waiting link is taken up within this call, so the checks that follow need no wait. The
    // sheet stays open for it, both as a popup and in the store's flag.
    m_store.testFinishAdd(1, true);
    EXPECT_EQ(model->property("mode").toInt(), 0);
    EXPECT_EQ(part(sheet, "magnetField")->property("text").toString(), magnet);
    EXPECT_TRUE(sheet->property("opened").toBool());
    EXPECT_TRUE(m_store.showAddSheet());
}

TEST_F(AddSheetSourcesTest, pasteTakesTheClipboardTextAsItIs)
{
    struct Case { const char* tag; QString clipboard; QString field; bool enabled; };
    const QList<Case> cases = {
        {"a link with a line break", magnet + "\n", magnet + "\n", true},
        {"not a link", "  some words ", "  some words ", true},   // judged only when submitted
        {"nothing to paste", QString(), "typed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        QObject* sheet = openSheet();
        ASSERT_TRUE(sheet);
        // A known text in the field tells a paste that replaces it from one that does nothing:
        // with an empty clipboard, "typed" has to remain.
        sheetModel(sheet)->setProperty("magnet", QStringLiteral("typed"));
        QGuiApplication::clipboard()->setText(c.clipboard);
        click(part(sheet, "pasteButton"));
        EXPECT_EQ(part(sheet, "magnetField")->property("text").toString(), c.field);
        EXPECT_EQ(part(sheet, "primaryButton")->isEnabled(), c.enabled);
        m_store.setShowAddSheet(false);
        // Waits until the slot has let go of its item; otherwise the next openSheet() could pick
        // up the sheet that is still closing.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_window->findChild<QQuickItem*>(QStringLiteral("addSheetSlot"))->property("item").value<QObject*>(); }, 5000))
            << "the add sheet did not close within 5 s";
    }
}
