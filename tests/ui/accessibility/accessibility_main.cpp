#include "tests/ui/support/qml_warning_listener.h"
#include "ui/style_choice.h"

#include <QAccessible>
#include "model/translations.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Runs on the X server, session bus and accessibility bus of its wrapper: the offscreen platform
// has no accessibility bridge, so the controls' names taken from their texts exist only on xcb.
int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "needs an X server and a session bus: run it through on_accessible_desktop.sh (as CTest does)\n");
        return 1;
    }
    setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The bridge stays off unless a screen reader asks for it; this turns it on for the test.
    setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    QTemporaryDir root;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        setenv(variable, root.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    // The tests compare English texts, whatever the language of the machine running them.
    installKelvorTranslations(app, QLocale(QLocale::English));
    QApplication::setApplicationName(QStringLiteral("Kelvor"));
    chooseQuickControlsStyle();
    // The bridge connects to the accessibility bus asynchronously.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000)) {
        std::fprintf(stderr, "accessibility never became active: is the accessibility bus running?\n");
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    QmlWarningListener::install();
    return RUN_ALL_TESTS();
}
