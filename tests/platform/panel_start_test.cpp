#include "platform/panel_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(PanelStartTest, startsInTheCurrentValuesFolderElseHome)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath("home");
    const QString films = root.filePath("Films");
    QDir().mkpath(home);
    QDir().mkpath(films);
    QFile file(films + "/sintel.torrent");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case {
        const char* name;
        QString value;
        QString folder;
    };
    const QList<Case> cases = {
        {"a folder", films, films},
        {"a file", films + "/sintel.torrent", films},
        {"a file yet to be written", films + "/new.torrent", films},
        {"a folder gone", root.filePath("Gone/Deeper"), home},
        {"nothing yet", QString(), home},
        {"a relative path", "Films", home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(panelStartFolder(c.value, home), c.folder);
    }
}
