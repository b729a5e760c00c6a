/*
 * Sends drag enter, move and drop events to the main window and checks what reaches the store. On
 * a ready store a drop opens the add sheet with the first item as its source; on one still
 * starting the drop is refused and the store stays as it was. Each test calls open() first, since
 * drop() needs the window it shows.
 */
#include "tests/ui/support/main_window_fixture.h"
#include "ui/engine_setup.h"

#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

// The main window on a recording store, and drags sent to it the way the window system does.
class DropTest : public MainWindowFixture {
protected:
    // `ready` is the only difference between the two tests; the transfers shown are the same.
    void open(bool ready)
    {
        setUpKelvorEngine(m_engine);
        m_store.testApplyFixture(QStringLiteral("transfers"), QStringLiteral("ac"));
        if (ready)
            m_store.testSetReady(true, false, QStringLiteral("Connected"));
        ASSERT_TRUE(showWindow());
    }

    QQuickItem* item(const char* name) const { return m_window->findChild<QQuickItem*>(QLatin1String(name)); }

    // Hovers with `mime` and drops it; returns whether the window took the drop.
    bool drop(QMimeData* mime)
    {
        const QPoint at(300, 250);
        dragEnter(mime, at);
        QDragMoveEvent move(at + QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(m_window.get(), &move);
        // Read between move and drop, because the highlight is gone once the drop is done.
        m_highlightedWhileHovering = item("dropHighlight")->isVisible();
        return dropAt(mime, at + QPoint(5, 5));
    }

    // Overwritten by each drop(), so it tells of the latest one only.
    bool m_highlightedWhileHovering = false;
};

// The percent escapes must arrive undecoded: the cases compare the source with this exact string.
const QString magnet = QStringLiteral(
    "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=Sintel%202010&tr=udp%3A%2F%2Ft.example%3A80");

}   // namespace

TEST_F(DropTest, opensTheAddSheetWithTheFirstItemsText)
{
    // File URLs become local paths, surrounding white space is trimmed from text, and of several
    // files the first wins.
    struct Case { const char* tag; QList<QUrl> urls; QString text; QString source; };
    const QList<Case> cases = {
        {"torrent file", {QUrl::fromLocalFile("/home/ada/Downloads/sintel.torrent")}, {}, "/home/ada/Downloads/sintel.torrent"},
        {"magnet link from a browser", {QUrl(magnet)}, magnet, magnet},
        {"padded text", {}, "  \n" + magnet + "\n ", magnet},
        {"several files", {QUrl::fromLocalFile("/tmp/one.torrent"), QUrl::fromLocalFile("/tmp/two.torrent")}, {}, "/tmp/one.torrent"},
    };
    open(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The cases share one store, so the sheet and source are cleared; otherwise a case could
        // pass on what the previous one left.
        m_store.setShowAddSheet(false);
        m_store.setIncomingSource(QString());
        auto* mime = new QMimeData;   // the events do not own it
        std::unique_ptr<QMimeData> owner(mime);
        // Only the formats a case names are set, so the padded text arrives without any URLs
        // beside it.
        if (!c.urls.isEmpty())
            mime->setUrls(c.urls);
        if (!c.text.isEmpty())
            mime->setText(c.text);
        EXPECT_TRUE(drop(mime));
        EXPECT_TRUE(m_highlightedWhileHovering);
        EXPECT_FALSE(item("dropHighlight")->isVisible());
        EXPECT_TRUE(m_store.showAddSheet());
        EXPECT_EQ(m_store.incomingSource(), c.source);
    }
    // Joined into one string so that a failure prints the warnings themselves.
    EXPECT_EQ(m_trap.messages().join("\n").toStdString(), "");
}

TEST_F(DropTest, refusedWhileStarting)
{
    open(false);
    std::unique_ptr<QMimeData> mime(new QMimeData);
    mime->setUrls({QUrl(magnet)});
    EXPECT_FALSE(drop(mime.get()));
    EXPECT_TRUE(m_highlightedWhileHovering);   // the highlight does not depend on readiness
    EXPECT_FALSE(m_store.showAddSheet());
    EXPECT_EQ(m_store.incomingSource(), QString());
    EXPECT_EQ(m_trap.messages().join("\n").toStdString(), "");
}
