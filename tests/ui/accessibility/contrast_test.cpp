// Contrast as rendered, in the palettes a desktop's own colour schemes give (Breeze light and
// dark, tests/ui/fixtures/color-schemes): placeholders and other text reach 4.5:1 against what
// they stand on, scroll bars and check boxes 3:1 without being hovered, and a disabled toolbar
// button looks dimmed next to an enabled one. Measured on the window's pixels: the strongest
// pixel of the element against the commonest colour around it.
#include "tests/ui/accessibility/main_window_stage.h"

#include "ui/color_mix.h"
#include "tests/ui/support/color_scheme_palette.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Measured {
    double ratio = 0;
    QColor ink;
    QColor ground;
};

// The strongest pixel inside `box` (scene coordinates) against the commonest colour of `box`
// and a margin of 8 around it.
Measured measure(const QImage& image, const QRectF& box)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect inner = QRectF(box.topLeft() * ratio, box.size() * ratio).toAlignedRect() & image.rect();
    const QRect outer = inner.adjusted(int(-8 * ratio), int(-8 * ratio), int(8 * ratio), int(8 * ratio)) & image.rect();
    QHash<QRgb, int> counts;
    for (int y = outer.top(); y <= outer.bottom(); ++y) {
        for (int x = outer.left(); x <= outer.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    Measured seen{1, QColor(ground), QColor(ground)};
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            const double contrast = contrastRatio(image.pixel(x, y), ground);
            if (contrast > seen.ratio) {
                seen.ratio = contrast;
                seen.ink = QColor(image.pixel(x, y));
            }
        }
    }
    return seen;
}

QRectF sceneBox(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The text item a text field shows its placeholder in.
QQuickItem* placeholderOf(QQuickItem* field)
{
    const QString placeholder = field->property("placeholderText").toString();
    for (QQuickItem* child : field->childItems()) {
        if (child->inherits("QQuickText") && child->property("text").toString() == placeholder && child->isVisible())
            return child;
    }
    return nullptr;
}

// The part of a text item its text covers.
QRectF textBox(const QQuickItem* text)
{
    const QRectF whole = sceneBox(text);
    const qreal width = std::min<qreal>(text->property("contentWidth").toReal(), whole.width());
    return QRectF(whole.topLeft(), QSizeF(width, whole.height()));
}

enum class Expect { text, control, dimmed };

struct Case {
    std::string name;
    WindowState state;
    QSize size;
    // The box to measure, or an empty box when the element is not there.
    std::function<QRectF(MainWindowStage&)> box;
    Expect expect;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The first item named `name` that is shown and passes `wanted`.
QQuickItem* shownItem(MainWindowStage& stage, const QString& name, const std::function<bool(QQuickItem*)>& wanted = {})
{
    for (QQuickItem* item : stage.items(name)) {
        if (item->isVisible() && item->width() > 0 && (!wanted || wanted(item)))
            return item;
    }
    return nullptr;
}

QRectF placeholderBox(MainWindowStage& stage, const QString& field)
{
    QQuickItem* item = shownItem(stage, field, [](QQuickItem* found) { return placeholderOf(found) != nullptr; });
    return item ? textBox(placeholderOf(item)) : QRectF();
}

QRectF handleBox(MainWindowStage& stage, const QString& scrollBar)
{
    QQuickItem* bar = shownItem(stage, scrollBar);
    QQuickItem* handle = bar ? bar->property("contentItem").value<QQuickItem*>() : nullptr;
    return handle ? sceneBox(handle) : QRectF();
}

// The symbol of a button, without the frame or the bar around it.
QRectF symbolBox(MainWindowStage& stage, const QString& name)
{
    QQuickItem* button = shownItem(stage, name);
    QQuickItem* content = button ? button->property("contentItem").value<QQuickItem*>() : nullptr;
    return content ? sceneBox(content) : QRectF();
}

// An unticked box of the file selection, with only the first file chosen.
QRectF uncheckedBox(MainWindowStage& stage, const QString& name)
{
    stage.store().setFileDraft(selectedTransferID, {0});
    QQuickItem* box = shownItem(stage, name, [](QQuickItem* item) { return item->property("checkState").toInt() == Qt::Unchecked; });
    return box ? sceneBox(box) : QRectF();
}

const QSize smallest(650, 420);
const QSize usual(790, 550);

const QList<Case> cases = {
    {"searchPlaceholder", WindowState::search, usual, [](MainWindowStage& stage) {
         stage.window()->property("content").value<QObject*>()->setProperty("query", QString());
         return placeholderBox(stage, QStringLiteral("searchField"));
     }, Expect::text},
    {"fileFilterPlaceholder", WindowState::fileSelection, usual,
     [](MainWindowStage& stage) { return placeholderBox(stage, QStringLiteral("filterField")); }, Expect::text},
    {"limitPlaceholder", WindowState::speedLimits, usual, [](MainWindowStage& stage) {
         // The download limit turned on and its field emptied, as a user about to type one.
         QObject* model = stage.item(QStringLiteral("speedLimitsView"))->property("viewModel").value<QObject*>();
         QObject* editor = model ? model->property("download").value<QObject*>() : nullptr;
         if (!editor)
             return QRectF();
         QMetaObject::invokeMethod(editor, "turnSwitch", Q_ARG(bool, true));
         QMetaObject::invokeMethod(editor, "editText", Q_ARG(QString, QString()));
         return placeholderBox(stage, QStringLiteral("limitField"));
     }, Expect::text},
    {"transferListScrollBar", WindowState::list, smallest,
     [](MainWindowStage& stage) { return handleBox(stage, QStringLiteral("transferListScrollBar")); }, Expect::control},
    {"fileListScrollBar", WindowState::fileSelection, smallest,
     [](MainWindowStage& stage) { return handleBox(stage, QStringLiteral("fileListScrollBar")); }, Expect::control},
    // Boxes left empty: only the box itself shows that there is something to tick.
    {"emptyFileCheckBox", WindowState::fileSelection, usual,
     [](MainWindowStage& stage) { return uncheckedBox(stage, QStringLiteral("fileCheckbox")); }, Expect::control},
    {"emptyFolderCheckBox", WindowState::fileSelection, usual,
     [](MainWindowStage& stage) { return uncheckedBox(stage, QStringLiteral("folderCheckbox")); }, Expect::control},
    {"secondaryText", WindowState::list, usual, [](MainWindowStage& stage) {
         QQuickItem* text = shownItem(stage, QStringLiteral("subtitle"));
         return text ? textBox(text) : QRectF();
     }, Expect::text},
    {"smallestSecondaryText", WindowState::list, usual, [](MainWindowStage& stage) {
         QQuickItem* text = shownItem(stage, QStringLiteral("rowPercent"));
         return text ? textBox(text) : QRectF();
     }, Expect::text},
    {"linkText", WindowState::addSheet, usual, [](MainWindowStage& stage) {
         QQuickItem* link = shownItem(stage, QStringLiteral("pasteButton"));
         QQuickItem* text = link ? link->property("contentItem").value<QQuickItem*>() : nullptr;
         return text ? textBox(text) : QRectF();
     }, Expect::text},
    {"enabledToolbarButton", WindowState::starting, usual,
     [](MainWindowStage& stage) { return symbolBox(stage, QStringLiteral("searchButton")); }, Expect::control},
    {"disabledToolbarButton", WindowState::starting, usual,
     [](MainWindowStage& stage) { return symbolBox(stage, QStringLiteral("addButton")); }, Expect::dimmed},
};

class ContrastTest : public testing::TestWithParam<std::tuple<std::string, Case>> {
protected:
    void SetUp() override
    {
        std::optional<QPalette> palette = colorSchemePalette(QString::fromStdString(std::get<0>(GetParam())));
        ASSERT_TRUE(palette) << "the colour scheme does not read";
        m_palette = QGuiApplication::palette();
        QGuiApplication::setPalette(*palette);
    }
    void TearDown() override
    {
        QGuiApplication::setPalette(m_palette);
        EXPECT_EQ(m_stage.warnings().join("\n").toStdString(), "");
    }

    QPalette m_palette;
    MainWindowStage m_stage;
};

TEST_P(ContrastTest, meetsItsRatioOnScreen)
{
    const Case& c = std::get<1>(GetParam());
    ASSERT_TRUE(m_stage.open(c.state, c.size));
    const QRectF box = c.box(m_stage);
    ASSERT_TRUE(QQuickTest::qWaitForPolish(m_stage.window(), 5000));
    ASSERT_FALSE(box.isEmpty()) << "the element is not shown";
    const QImage image = m_stage.window()->grabWindow();
    const Measured seen = measure(image, c.box(m_stage));
    const std::string what = seen.ink.name().toStdString() + " on " + seen.ground.name().toStdString() + " is "
        + std::to_string(seen.ratio).substr(0, 4) + ":1";
    switch (c.expect) {
    case Expect::text:
        EXPECT_GE(seen.ratio, 4.5) << what;
        break;
    case Expect::control:
        EXPECT_GE(seen.ratio, 3.0) << what;
        break;
    case Expect::dimmed:
        // Plainly dimmer than an enabled button (which reaches 4.5 and more), yet still there.
        EXPECT_LE(seen.ratio, 3.0) << what;
        EXPECT_GE(seen.ratio, 1.5) << what;
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(BreezeSchemes, ContrastTest,
    testing::Combine(testing::Values(std::string("BreezeLight"), std::string("BreezeDark")), testing::ValuesIn(cases)),
    [](const testing::TestParamInfo<std::tuple<std::string, Case>>& info) {
        return std::get<0>(info.param) + "_" + std::get<1>(info.param).name;
    });

}   // namespace
