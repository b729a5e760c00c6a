// The add sheet at the smallest window and a larger desktop font, where it has to scroll: an
// error that appears is scrolled into sight, and every control the Tab key reaches comes into
// sight as it takes the focus.
#include "tests/ui/accessibility/main_window_stage.h"

#include "ui/theme_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The part of an item that the window and the clipping views around it leave in sight.
QRectF partInSight(const QQuickItem* item)
{
    QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (at->clip())
            box &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    }
    return box & QRectF(0, 0, item->window()->width(), item->window()->height());
}

// Whether all of an item is in sight (to within a pixel).
testing::AssertionResult wholeInSight(const QQuickItem* item)
{
    const QRectF whole = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QRectF seen = partInSight(item);
    if (whole.isEmpty())
        return testing::AssertionFailure() << item->objectName().toStdString() << " has no size yet";
    if (seen.height() >= whole.height() - 1 && seen.width() >= whole.width() - 1)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << item->objectName().toStdString() << " (" << item->metaObject()->className()
                                       << ") shows " << seen.height() << " of its " << whole.height() << " px height";
}

class SheetReachTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_font = QGuiApplication::font();
        QFont larger = *s_font;
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        larger.setPointSizeF(1.25 * 13 * 72 / dpi);
        QGuiApplication::setFont(larger);
    }
    static void TearDownTestSuite() { QGuiApplication::setFont(*s_font); }

    void SetUp() override
    {
        ASSERT_NEAR(fontScaleFor(QGuiApplication::font()), 1.25, 0.01);
        ASSERT_TRUE(m_stage.open(WindowState::addSheet, QSize(650, 420)));
        // "Choose files first" adds its note: the sheet's tallest form.
        QObject* sheet = m_stage.window()->findChild<QObject*>(QStringLiteral("addTransferView"));
        ASSERT_NE(sheet, nullptr);
        sheet->property("model").value<QObject*>()->setProperty("startMode", 1);
        ASSERT_TRUE(settled());
    }
    void TearDown() override { EXPECT_EQ(m_stage.warnings().join("\n").toStdString(), ""); }

    bool settled() { return QQuickTest::qWaitForPolish(m_stage.window(), 5000); }

    static inline std::optional<QFont> s_font;
    MainWindowStage m_stage;
};

TEST_F(SheetReachTest, aNewErrorIsScrolledIntoSight)
{
    // A link typed first, as a user does before the add fails.
    m_stage.item(QStringLiteral("magnetField"))->forceActiveFocus();
    ASSERT_TRUE(settled());
    m_stage.store().setErrorMessage(QStringLiteral("The download folder is unavailable or isn’t writable. Choose another folder."));
    QQuickItem* error = m_stage.item(QStringLiteral("errorText"));
    ASSERT_NE(error, nullptr);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return error->isVisible() && bool(wholeInSight(error)); }, 5000))
        << wholeInSight(error).message();
}

TEST_F(SheetReachTest, everyControlComesIntoSightWithTheFocus)
{
    QQuickWindow& window = *m_stage.window();
    m_stage.item(QStringLiteral("magnetField"))->forceActiveFocus();
    ASSERT_TRUE(settled());
    QStringList reached;
    for (int press = 0; press < 16; ++press) {
        QQuickItem* focused = window.activeFocusItem();
        ASSERT_NE(focused, nullptr);
        const QString name = focused->objectName();
        if (reached.contains(name))
            break;
        reached.append(name);
        EXPECT_TRUE(QTest::qWaitFor([&] { return bool(wholeInSight(focused)); }, 5000))
            << wholeInSight(focused).message();
        QTest::keyClick(&window, Qt::Key_Tab);
        ASSERT_TRUE(settled());
    }
    for (const QString& control : {QStringLiteral("magnetField"), QStringLiteral("destinationRowChoose"),
                                   QStringLiteral("startModeBox"), QStringLiteral("cancelButton")})
        EXPECT_TRUE(reached.contains(control)) << control.toStdString() << " is never reached; reached: "
                                               << reached.join(", ").toStdString();
}

}   // namespace
