// Fixed texts at the smallest main window and a larger desktop font: none is cut short or runs out
// of its place. Names and paths are cut in the middle by design (Text.ElideMiddle) and left out.
#include "tests/ui/accessibility/main_window_stage.h"

#include "ui/theme_fonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr qreal largerFont = 1.25;
const QSize smallestWindow(650, 420);

// Where an item sits, by the object names around it, for the failure message.
std::string placeOf(const QQuickItem* item)
{
    std::string place;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->objectName().isEmpty())
            place = at->objectName().toStdString() + (place.empty() ? "" : " > " + place);
    }
    return place;
}

// The part of an item that scrolling views around it leave in sight, in window coordinates.
QRectF partInSight(const QQuickItem* item)
{
    QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickFlickable"))
            box &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
    }
    return box;
}

// A text cut short or squeezed: what a user of a larger font would see first.
std::optional<std::string> cutShort(const QQuickItem* text)
{
    if (text->property("truncated").toBool())
        return "is cut short";
    const qreal contentWidth = text->property("contentWidth").toReal();
    const bool wraps = text->property("wrapMode").toInt() != 0;
    if (!wraps && contentWidth > text->width() + 0.5)
        return "needs " + std::to_string(int(std::ceil(contentWidth))) + " px but has " + std::to_string(int(text->width()));
    return std::nullopt;
}

// A text beyond the window's edge (only what the scrolling views around it leave in sight
// counts: rows of a list may lie beyond its edges, where scrolling brings them).
std::optional<std::string> outOfSight(const QQuickItem* text, const QQuickWindow& window, Qt::Orientation across)
{
    const QRectF box = partInSight(text);
    if (box.isEmpty())
        return std::nullopt;
    const bool out = across == Qt::Horizontal ? box.left() < -0.5 || box.right() > window.width() + 0.5
                                              : box.top() < -0.5 || box.bottom() > window.height() + 0.5;
    if (!out)
        return std::nullopt;
    return "runs out of the window (" + std::to_string(int(box.left())) + "," + std::to_string(int(box.top())) + " to "
        + std::to_string(int(box.right())) + "," + std::to_string(int(box.bottom())) + ")";
}

// The visible fixed texts of the window: every text item but the empty ones and the names and
// paths, which are cut in the middle by design.
QList<const QQuickItem*> fixedTexts(const QQuickWindow& window)
{
    QList<const QQuickItem*> texts;
    for (const QQuickItem* item : window.findChildren<QQuickItem*>()) {
        if (item->inherits("QQuickText") && item->isVisible() && !item->property("text").toString().isEmpty()
            && item->property("elide").toInt() != Qt::ElideMiddle)
            texts.append(item);
    }
    return texts;
}

std::string describe(const QQuickItem* text, const std::string& fault)
{
    return "\"" + text->property("text").toString().toStdString() + "\" at " + placeOf(text) + " " + fault;
}

class TruncationTest : public testing::TestWithParam<WindowState> {
protected:
    static void SetUpTestSuite()
    {
        s_font = QGuiApplication::font();
        QFont larger = *s_font;
        const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        larger.setPointSizeF(largerFont * 13 * 72 / dpi);
        QGuiApplication::setFont(larger);
    }
    static void TearDownTestSuite() { QGuiApplication::setFont(*s_font); }

    void SetUp() override
    {
        ASSERT_NEAR(fontScaleFor(QGuiApplication::font()), largerFont, 0.01);
        ASSERT_TRUE(m_stage.open(GetParam(), smallestWindow));
        ASSERT_EQ(m_stage.window()->size(), smallestWindow);
        m_texts = fixedTexts(*m_stage.window());
        ASSERT_FALSE(m_texts.isEmpty()) << "no text found";
    }
    void TearDown() override { EXPECT_EQ(m_stage.warnings().join("\n").toStdString(), ""); }

    static inline std::optional<QFont> s_font;
    MainWindowStage m_stage;
    QList<const QQuickItem*> m_texts;
};

TEST_P(TruncationTest, noFixedTextIsCutShortOrPastTheWindowSides)
{
    for (const QQuickItem* text : m_texts) {
        if (const std::optional<std::string> seen = cutShort(text))
            ADD_FAILURE() << describe(text, *seen);
        else if (const std::optional<std::string> past = outOfSight(text, *m_stage.window(), Qt::Horizontal))
            ADD_FAILURE() << describe(text, *past);
    }
}

// Layouts that need more height than the smallest window has, each to be fixed in its view; the
// check runs again for a state as soon as its entry goes.
const QMap<WindowState, std::string> tooTall = {};

TEST_P(TruncationTest, noFixedTextIsBelowOrAboveTheWindow)
{
    if (tooTall.contains(GetParam()))
        GTEST_SKIP() << "open layout fault: " << tooTall.value(GetParam());
    for (const QQuickItem* text : m_texts) {
        if (const std::optional<std::string> past = outOfSight(text, *m_stage.window(), Qt::Vertical))
            ADD_FAILURE() << describe(text, *past);
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindow, TruncationTest,
                         testing::Values(WindowState::starting, WindowState::empty, WindowState::list, WindowState::search,
                                         WindowState::addSheet, WindowState::fileSelection, WindowState::speedLimits),
                         [](const testing::TestParamInfo<WindowState>& info) { return stateName(info.param); });

}   // namespace
