#include "tests/ui/support/qml_warning_listener.h"
#include "ui/style_choice.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Nothing may reach beyond loopback or touch the real user's folders, even before a fixture
    // points them somewhere of its own.
    setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir root;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, root.path().toLocal8Bit().constData(), 1);
    QGuiApplication app(argc, argv);
    chooseQuickControlsStyle();
    ::testing::InitGoogleTest(&argc, argv);
    QmlWarningListener::install();
    return RUN_ALL_TESTS();
}
