/*
 * Checks which messages QmlWarningTrap takes for QML trouble. Small QML snippets run in a real
 * engine, and each test compares what the trap collected with what the message handler kept of the
 * printed output. The handler must be installed first and the trap must exist before the snippet
 * is created, as many warnings come during creation. The handler's list is shared by all engines,
 * so each case takes it empty before the next begins. The last test checks the Controls style that
 * main() chose.
 */
#include "ui/engine_setup.h"
#include "ui/qml_warning_trap.h"
#include "ui/style_choice.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The error text is copied out because the component that holds it ends with make(); `object` is
// null when creation failed.
struct Made {
    std::unique_ptr<QObject> object;
    QString error;
};

// The caller's engine must outlive the result. The tests declare the engine first, so the object
// is destroyed before it.
Made make(QQmlEngine& engine, const QByteArray& qml)
{
    QQmlComponent component(&engine);
    // Nothing is read from this URL; it is the base for relative names and the place that warnings
    // cite.
    component.setData(qml, QUrl(QStringLiteral("qrc:/probe/Probe.qml")));
    // Braces evaluate left to right, so create() has run before errorString() is read and its
    // errors are included.
    Made made{std::unique_ptr<QObject>(component.create()), component.errorString()};
    return made;
}

}   // namespace

TEST(QmlWarningTrapTest, catchesRuntimeWarningsOfTheEngine)
{
    QmlWarningTrap::installMessageHandler();
    struct Case { const char* tag; QByteArray qml; bool warns; };
    // The snippets all compile and yield an object; what differs is whether running them warns. In
    // the last one each size is always one more than the other, so the bindings never settle.
    const QList<Case> cases = {
        {"clean", "import QtQuick\nItem { width: 3 }", false},
        {"undefined name", "import QtQuick\nItem { width: noSuchThing }", true},
        {"null object", "import QtQuick\nItem { property Item other: null; width: other.width }", true},
        {"unknown symbol", "import QtQuick\nImage { source: \"image://symbol/no.such\" }", true},
        {"known symbol", "import QtQuick\nImage { source: \"image://symbol/plus\" }", false},
        {"binding loop", "import QtQuick\nItem { width: height + 1; height: width + 1 }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new engine and trap for each case, so that messages() holds this case's warnings only.
        QQmlEngine engine;
        setUpKelvorEngine(engine);
        QmlWarningTrap trap(engine);
        const Made made = make(engine, c.qml);
        ASSERT_TRUE(made.object) << made.error.toStdString();
        // A warning may come after creation, so it gets up to five seconds. A quiet case has
        // nothing to wait for and only runs the events already pending.
        if (c.warns)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !trap.messages().isEmpty(); }, 5000));
        else
            QCoreApplication::processEvents();
        EXPECT_EQ(!trap.messages().isEmpty(), c.warns) << trap.messages().join('\n').toStdString();
        // The engine prints what it reports: the handler keeps it once, and the trap does not
        // take the printed copy a second time.
        EXPECT_EQ(QmlWarningTrap::takePrintedMessages(), trap.messages());
    }
}

TEST(QmlWarningTrapTest, catchesQuickWarningsPrintedPastTheEngine)
{
    QmlWarningTrap::installMessageHandler();
    // Qt Quick's items print some complaints themselves, as the first case does.
    const auto stackBeforeAStranger = [](QObject& root) {
        // `a` is a child of the root and `b` of the root's second item, so they are not siblings
        // and stackBefore() complains.
        auto* a = root.findChild<QQuickItem*>(QStringLiteral("a"));
        auto* b = root.findChild<QQuickItem*>(QStringLiteral("b"));
        ASSERT_TRUE(a && b);
        a->stackBefore(b);
    };
    // `act` runs on the finished object and may be empty; a null `expected` means that nothing may
    // be caught or printed.
    struct Case { const char* tag; QByteArray qml; std::function<void(QObject&)> act; const char* expected; };
    const QList<Case> cases = {
        {"stacked before a stranger",
         "import QtQuick\nItem { Item { objectName: \"a\" } Item { Item { objectName: \"b\" } } }",
         stackBeforeAStranger, "which must be a sibling"},
        {"console warning", "import QtQuick\nItem { Component.onCompleted: console.warn(\"careful\") }", nullptr, "careful"},
        {"console log", "import QtQuick\nItem { Component.onCompleted: console.log(\"fine\") }", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        QQmlEngine engine;
        setUpKelvorEngine(engine);
        QmlWarningTrap trap(engine);
        QStringList caught;
        // Collects the signal's messages beside the trap's own list; the two must match, so each
        // message is announced once.
        QObject::connect(&trap, &QmlWarningTrap::caught, [&](const QString& message) { caught.append(message); });
        const Made made = make(engine, c.qml);
        ASSERT_TRUE(made.object) << made.error.toStdString();
        if (c.act)
            c.act(*made.object);
        QCoreApplication::processEvents();
        // Taken before the branch, so that the quiet case empties the handler's list too.
        const QStringList printed = QmlWarningTrap::takePrintedMessages();
        if (!c.expected) {
            EXPECT_EQ(trap.messages(), QStringList());
            EXPECT_EQ(printed, QStringList());
            continue;
        }
        // Exactly one: a warning both printed and reported must not be counted twice. It also
        // guards the first() below.
        ASSERT_EQ(trap.messages().size(), 1) << trap.messages().join('\n').toStdString();
        EXPECT_TRUE(trap.messages().first().contains(QLatin1String(c.expected))) << trap.messages().first().toStdString();
        EXPECT_EQ(caught, trap.messages());
        EXPECT_EQ(printed, trap.messages());
    }
}

TEST(QmlWarningTrapTest, countsQmlAndQuickWarningsButNotPlatformNotices)
{
    // A warning in the "js" category or a qt.quick one counts whatever its text says. In
    // "default", or with no category, the text has to point to QML or Qt Quick. A debug message
    // does not count even under "qml".
    struct Case { const char* tag; QtMsgType type; const char* category; const char* text; bool counts; };
    const QList<Case> cases = {
        {"delegate model", QtWarningMsg, "default", "DelegateModel::cancel: index out range 7 1", true},
        {"bound component", QtWarningMsg, "default",
         "qrc:/org/kelvor/Kelvor/ContentView.qml: Cannot instantiate bound component outside its creation context", true},
        {"binding loop without a file", QtWarningMsg, "default",
         "QML Dialog: Binding loop detected for property \"implicitWidth\"", true},
        {"console", QtWarningMsg, "js", "careful", true},
        {"quick category", QtCriticalMsg, "qt.quick.itemview.lifecycle", "anything", true},
        {"quick debug", QtDebugMsg, "qml", "just saying", false},
        {"offscreen raise", QtWarningMsg, "default", "This plugin does not support raise()", false},
        {"offscreen size hints", QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", false},
        {"environment", QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'", false},
        {"other category", QtWarningMsg, "qt.qpa.xcb", "QXcbConnection: XCB error: 3 (BadWindow)", false},
        {"no category", QtWarningMsg, nullptr, "QQuickWindow: something", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(QmlWarningTrap::isQmlWarning(c.type, c.category, QString::fromUtf8(c.text)), c.counts);
    }
}

TEST(StyleChoiceTest, fusionUnlessTheUserChose)
{
    // With the variable set, the style is the user's and Fusion cannot be expected, so the test is
    // skipped rather than failed.
    if (qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        GTEST_SKIP() << "the environment chooses a style";
    chooseQuickControlsStyle();   // main() already did; a second call keeps the choice
    EXPECT_EQ(QQuickStyle::name(), "Fusion");
}
