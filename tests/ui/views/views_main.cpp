// Behaviour tests of the views (Qt Quick Test, offscreen). Each test file under this folder gets a
// fresh RecordingStore through `Fixtures.store()`, and every test fails on any QML warning: the
// KelvorTestCase base checks the warnings after each test function (the engine's and those Qt
// printed past it) and before the next.

#include "tests/ui/support/panel_answers.h"
#include "tests/ui/support/recording_details.h"
#include "tests/ui/support/recording_store.h"
#include "model/translations.h"
#include "ui/engine_setup.h"
#include "ui/file_panel.h"
#include "ui/qml_warning_trap.h"
#include "ui/style_choice.h"

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

namespace {

// What the test files reach as `Fixtures`: stores, and the warnings seen so far.
class Fixtures : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList warnings READ warnings)
    // The open panels of the engine's views, answered by the tests.
    Q_PROPERTY(QObject* panels READ panels CONSTANT)
public:
    explicit Fixtures(QQmlEngine& engine)
        : m_trap(engine, this)
    {
        FilePanel::setServices(engine, &m_panels);
    }

    QObject* panels() { return &m_panels; }

    QStringList warnings() const { return m_trap.messages(); }
    // Drops the warnings seen so far, those printed past the engine included. Qt Test takes over
    // Qt's messages once the tests run and passes none on, so this also puts the trap's handler
    // back in front to see the next ones.
    Q_INVOKABLE void clearWarnings()
    {
        QmlWarningTrap::installMessageHandler();
        m_trap.clear();
        QmlWarningTrap::takePrintedMessages();
    }

    // A new store. It lives as long as the test program, so that no view created in a test ever
    // outlives the store it shows.
    Q_INVOKABLE QObject* store() { return new RecordingStore(this); }
    // New details for the shelf's sections, empty until the test fills them; as long-lived.
    Q_INVOKABLE QObject* details() { return new RecordingDetails(this); }

private:
    QmlWarningTrap m_trap;
    PanelAnswers m_panels;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        chooseQuickControlsStyle();
        // The tests compare English texts, whatever the language of the machine running them.
        installKelvorTranslations(*QCoreApplication::instance(), QLocale(QLocale::English));
    }
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        setUpKelvorEngine(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("Fixtures"), new Fixtures(*engine));
    }
};

}   // namespace

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    const int failures = quick_test_main_with_setup(argc, argv, "kelvor_views", nullptr, &setup);
    // What the last test's views printed as they went away, after its own check.
    const QStringList late = QmlWarningTrap::takePrintedMessages();
    for (const QString& message : late)
        std::fprintf(stderr, "QML warning after the last test: %s\n", qPrintable(message));
    return failures != 0 ? failures : (late.isEmpty() ? 0 : 1);
}

#include "views_main.moc"
