#include "tests/ui/support/isolated_process.h"
#include "tests/ui/support/qml_warning_listener.h"
#include "ui/style_choice.h"

#include "model/translations.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    QTemporaryDir root;
    isolateTestProcess(root, "xcb");
    QApplication app(argc, argv);
    // The tests compare English texts, whatever the language of the machine running them.
    installKelvorTranslations(app, QLocale(QLocale::English));
    QApplication::setApplicationName(QStringLiteral("Kelvor"));
    chooseQuickControlsStyle();
    ::testing::InitGoogleTest(&argc, argv);
    QmlWarningListener::install();
    return RUN_ALL_TESTS();
}
