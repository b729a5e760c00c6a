// Tool tips take the desktop's own tool tip colours: the system palette that QML sees has no tool
// tip roles, so without the theme's a dark desktop showed pale yellow tool tips with dark text.
#include "tests/ui/accessibility/main_window_stage.h"

#include "tests/ui/support/color_scheme_palette.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

namespace {

// Walks the visual tree and not the QObject tree, adding each parent before its children, hidden
// items included.
void collect(QQuickItem* item, QList<QQuickItem*>& items)
{
    items.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, items);
}

QQuickItem* shownToolTip(QQuickWindow& window)
{
    QList<QQuickItem*> items;
    collect(window.contentItem(), items);
    for (QQuickItem* item : items) {
        // An opacity of exactly 1 means the fade-in is over; a colour grabbed earlier would be
        // blended with what lies behind. The test matches any popup, so no other one may be open.
        if (item->inherits("QQuickPopupItem") && item->isVisible() && item->opacity() == 1 && item->width() > 0)
            return item;
    }
    return nullptr;
}

// The commonest colour inside `box` (scene coordinates) of `image`.
QColor commonestColor(const QImage& image, const QRectF& box)
{
    // The grabbed image is in device pixels. At a ratio of 2, a box at (10, 20) sized 100 by 30
    // becomes (20, 40) sized 200 by 60. Clipping to the image keeps pixel() within range.
    const qreal ratio = image.devicePixelRatio();
    const QRect area = QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect() & image.rect();
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // The ground covers more pixels than the text on it, so the highest count is the ground. An
    // empty area counts nothing and gives black.
    QRgb commonest = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            commonest = it.key();
        }
    }
    return QColor(commonest);
}

class ToolTipColorsTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        std::optional<QPalette> palette = colorSchemePalette(QString::fromStdString(GetParam()));
        ASSERT_TRUE(palette) << "the colour scheme does not read";
        m_scheme = *palette;
        // The palette belongs to the whole process, so the old one is kept for TearDown() to put
        // back before the next scheme runs.
        m_saved = QGuiApplication::palette();
        // Set before open() creates the window, so that its items start out with the scheme's
        // colours.
        QGuiApplication::setPalette(m_scheme);
    }
    void TearDown() override
    {
        QGuiApplication::setPalette(m_saved);
        EXPECT_EQ(m_stage.warnings().join("\n").toStdString(), "");
    }

    QPalette m_scheme;
    QPalette m_saved;
    MainWindowStage m_stage;
};

TEST_P(ToolTipColorsTest, aToolTipStandsOnTheSchemesToolTipGround)
{
    ASSERT_TRUE(m_stage.open(WindowState::list));
    QQuickWindow& window = *m_stage.window();
    QQuickItem* button = m_stage.item(QStringLiteral("filesButton"));
    ASSERT_NE(button, nullptr);
    // The offscreen platform reports no hover effects, which leaves controls' hovering off.
    button->setProperty("hoverEnabled", true);
    // Starting from the corner makes the next move an entry into the button.
    QTest::mouseMove(&window, QPoint(1, 1));
    QTest::mouseMove(&window, button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownToolTip(window) != nullptr; }, 5000)) << "no tool tip shown";
    QQuickItem* tip = shownToolTip(window);
    // The tip's size is final only after polishing, and the grab below depends on its box.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&window, 5000));

    const QColor ground = commonestColor(window.grabWindow(),
                                         tip->mapRectToScene(QRectF(0, 0, tip->width(), tip->height())));
    const QColor expected = m_scheme.color(QPalette::Active, QPalette::ToolTipBase);
    // The three channel differences are added up: 2 in each makes 6 and passes, while 3, 2 and 2
    // make 7 and fail.
    EXPECT_LE(std::abs(ground.red() - expected.red()) + std::abs(ground.green() - expected.green())
                  + std::abs(ground.blue() - expected.blue()),
              6)
        << "the tool tip is drawn on " << ground.name().toStdString() << ", the scheme's tool tip ground is "
        << expected.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BreezeSchemes, ToolTipColorsTest,
                         testing::Values(std::string("BreezeLight"), std::string("BreezeDark")));

}   // namespace
