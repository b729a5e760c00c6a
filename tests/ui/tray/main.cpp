#include "tests/ui/support/qml_warning_listener.h"
#include "ui/style_choice.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    // Listing the tests needs no desktop.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    }
    // The tray needs a real window system (the X server of the wrapper) and a widget application.
    setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QTemporaryDir root;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, root.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvor"));
    chooseQuickControlsStyle();
    ::testing::InitGoogleTest(&argc, argv);
    QmlWarningListener::install();
    return RUN_ALL_TESTS();
}
