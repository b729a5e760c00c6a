#include "model/translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Nothing reaches beyond loopback or the real user's folders, even before a fixture says so.
    setenv("KELVOR_ENGINE_OFFLINE", "1", 1);
    QTemporaryDir root;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        setenv(variable, root.path().toLocal8Bit().constData(), 1);
    QCoreApplication app(argc, argv);
    installKelvorTranslations(app, QLocale(QLocale::English));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
