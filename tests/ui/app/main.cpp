#include "tests/ui/support/isolated_process.h"
#include "tests/ui/support/qml_warning_listener.h"
#include "ui/style_choice.h"

#include "model/translations.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>


int main(int argc, char** argv)
{
    // Nothing may reach beyond loopback or touch the real user's folders, even before a fixture
    // points them somewhere of its own.
    QTemporaryDir root;
    isolateTestProcess(root, "offscreen");
    QGuiApplication app(argc, argv);
    // The tests compare English texts, whatever the language of the machine running them.
    installKelvorTranslations(app, QLocale(QLocale::English));
    chooseQuickControlsStyle();
    ::testing::InitGoogleTest(&argc, argv);
    QmlWarningListener::install();
    return RUN_ALL_TESTS();
}
