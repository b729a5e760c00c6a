// Where the home folder comes from when HOME is missing or unusable.

#include "platform/platform_paths.h"

#include <gtest/gtest.h>

TEST(PlatformPathsTest, takesTheHomeFromTheUserDatabaseWhenHomeIsUnusable)
{
    const struct {
        QByteArray environment;
        QByteArray database;
        QString chosen;
    } cases[] = {
        {"/home/ada", "/home/other", "/home/ada"},
        {QByteArray(), "/home/ada", "/home/ada"},
        {"", "/home/ada", "/home/ada"},
        {"relative/home", "/home/ada", "/home/ada"},
        {QByteArray(), QByteArray(), QString()},
        {QByteArray(), "nowhere", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment.toStdString() + " / " + c.database.toStdString());
        EXPECT_EQ(PlatformPaths::chosenHome(c.environment, c.database), c.chosen);
    }
}
