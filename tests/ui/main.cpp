/*
 * Runs the UI tests offscreen; the platform must be set before QGuiApplication, which loads its
 * platform plugin when constructed.
 */
#include "tests/ui/support/qml_warning_listener.h"
#include "ui/style_choice.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    chooseQuickControlsStyle();
    ::testing::InitGoogleTest(&argc, argv);
    QmlWarningListener::install();
    return RUN_ALL_TESTS();
}
