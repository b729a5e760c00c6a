#include "tests/ui/support/recording_store.h"
#include "ui/engine_setup.h"
#include "ui/qml_warning_trap.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(org_kelvor_KelvorPlugin)

// Every view file of the module compiles on its own: a broken file otherwise shows up only as
// "X is not a type" in whichever view uses it.
TEST(UiModuleTest, everyViewFileCompiles)
{
    QStringList files;
    for (QDirIterator it(QStringLiteral(":/org/kelvor/Kelvor"), {"*.qml"}); it.hasNext();)
        files.append(it.next());
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QQmlEngine engine;
        setUpKelvorEngine(engine);
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + file));
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
    }
}
