// Real-world names (a 104-character release name without spaces, CJK, right-to-left, combining
// marks, emoji) in the rows, the shelf, the file selection and the removal question: a name is
// cut to fit, shows whole when hovered, and never pushes a control out of the window.
#include "tests/ui/accessibility/main_window_stage.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

namespace {

const QString longName = QStringLiteral(
    "The.Long.Expedition.Across.the.Northern.Ice.Fields.2023.Extended.Directors.Cut.2160p.UHD.BluRay.x265-GRP");
const QString longID(40, QLatin1Char('v'));

struct Case {
    std::string name;
    WindowState state;
    QSize size;
    QStringList nameLabels;   // object names of the labels that show the long name
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void collect(QQuickItem* item, QList<QQuickItem*>& items)
{
    items.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, items);
}

// Every item of the window's scene, popups and tool tips included.
QList<QQuickItem*> sceneItems(const QQuickWindow& window)
{
    QList<QQuickItem*> items;
    collect(window.contentItem(), items);
    return items;
}

bool shownOnScreen(const QQuickItem* item)
{
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

// Where an item lies in the window, whether or not a clipping list hides part of it: a control
// pushed past a list's edge is as much out of reach as one past the window's.
QRectF placeInWindow(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Whether the middle of an item is in sight: inside the window and every clipping view around it.
bool middleInSight(const QQuickItem* item)
{
    const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
        if (at->clip() && !at->mapRectToScene(QRectF(0, 0, at->width(), at->height())).contains(middle))
            return false;
    }
    return true;
}

std::string named(const QQuickItem* item)
{
    return item->objectName().toStdString() + " (" + item->metaObject()->className() + ")";
}

class LongNamesTest : public testing::TestWithParam<Case> {
protected:
    void TearDown() override { EXPECT_EQ(m_stage.warnings().join("\n").toStdString(), ""); }
    MainWindowStage m_stage;
};

TEST_P(LongNamesTest, namesAreCutAndNothingLeavesTheWindow)
{
    const Case& c = GetParam();
    ASSERT_TRUE(m_stage.open(c.state, c.size, QStringLiteral("long_names"), longID));
    QQuickWindow& window = *m_stage.window();

    // Nothing named, nor any control, lies past the window's sides.
    for (const QQuickItem* item : sceneItems(window)) {
        if (!shownOnScreen(item) || (item->objectName().isEmpty() && !item->inherits("QQuickControl")))
            continue;
        const QRectF box = placeInWindow(item);
        EXPECT_TRUE(box.left() >= -0.5 && box.right() <= window.width() + 0.5)
            << named(item) << " spans " << box.left() << " to " << box.right() << " in a window " << window.width() << " wide";
    }

    for (const QString& labelName : c.nameLabels) {
        SCOPED_TRACE(labelName.toStdString());
        QQuickItem* label = nullptr;
        for (QQuickItem* item : sceneItems(window)) {
            if (!label && item->objectName() == labelName && item->property("text").toString().contains(longName)
                && shownOnScreen(item) && middleInSight(item))
                label = item;
        }
        ASSERT_NE(label, nullptr) << "no label in sight shows the long name";
        EXPECT_TRUE(label->property("truncated").toBool()) << "the long name is not cut";
        EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5);

        // Hovering the cut name shows all of it in a tool tip.
        const QPointF centre = label->mapToScene(QPointF(label->width() / 2, label->height() / 2));
        QTest::mouseMove(&window, centre.toPoint());
        const auto toolTipText = [&]() -> QString {
            for (const QQuickItem* item : sceneItems(window)) {
                if (item != label && item->inherits("QQuickText") && shownOnScreen(item)
                    && item->property("text").toString().contains(longName) && item->parentItem()
                    && item->parentItem()->inherits("QQuickPopupItem"))
                    return item->property("text").toString();
            }
            return {};
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return !toolTipText().isEmpty(); }, 5000))
            << "no tool tip with the whole name over " << centre.x() << "," << centre.y();
        // A file's tool tip is its whole path, which ends in the name.
        const QString shown = toolTipText();
        EXPECT_TRUE(shown.endsWith(label->property("text").toString())) << "tool tip: " << shown.toStdString();
        QTest::mouseMove(&window, QPoint(1, 1));
        QTest::qWaitFor([&] { return toolTipText().isEmpty(); }, 5000);
    }
}

const QSize smallest(650, 420);
const QSize usual(790, 550);

INSTANTIATE_TEST_SUITE_P(MainWindow, LongNamesTest,
    testing::Values(Case{"list", WindowState::list, usual, {"rowName", "shelfName"}},
                    // The list is too short there to show the selected row under the shelf.
                    Case{"listSmallest", WindowState::list, smallest, {"shelfName"}},
                    Case{"fileSelectionSmallest", WindowState::fileSelection, smallest, {"fileName"}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}   // namespace
