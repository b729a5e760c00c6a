/*
 * Checks three helpers that work on path text: expanding a leading tilde, shortening the home
 * folder to a tilde and naming the last component.
 */
#include "model/path_names.h"

#include "model_printers.h"

#include <QDir>
#include <QList>

#include <gtest/gtest.h>

#include <utility>

TEST(PathNamesTest, expandsOnlyALeadingTildeFolder)
{
    // expandedHome takes no home argument, so the expected paths are built from the real one.
    const QString home = QDir::homePath();
    // "~ann" is another user's home and stays as it is, as does a tilde further inside the path.
    const QList<std::pair<QString, QString>> cases = {{"~", home},
                                                      {"~/Downloads", home + "/Downloads"},
                                                      {"~ann/Downloads", "~ann/Downloads"},
                                                      {"/srv/~/data", "/srv/~/data"},
                                                      {"", ""}};
    for (const auto& [path, expanded] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(expandedHome(path), expanded);
    }
}

TEST(PathNamesTest, shortensTheHomeFolderToATilde)
{
    struct Case {
        QString path;
        QString home;
        QString shown;
    };
    // "/home/anna" begins with the letters of "/home/ann" but is a different folder, so the match
    // has to end at a separator. With "/" as home nothing is shortened, or every absolute path
    // would get a tilde.
    const QList<Case> cases = {
        {"/home/ann/Downloads", "/home/ann", "~/Downloads"},
        {"/home/ann", "/home/ann", "~"},
        {"/home/ann/", "/home/ann/", "~"},
        {"/home/anna/Downloads", "/home/ann", "/home/anna/Downloads"},
        {"/srv/data", "/home/ann", "/srv/data"},
        {"/srv/data", "/", "/srv/data"},
        {"", "/home/ann", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(tildeShortenedPath(c.path, c.home), c.shown);
    }
}

TEST(PathNamesTest, namesTheLastPathComponent)
{
    // A slash at the end does not hide the folder's name, and the root names itself.
    const QList<std::pair<QString, QString>> cases = {
        {"/a/b/show.torrent", "show.torrent"}, {"show.torrent", "show.torrent"}, {"/a/dir/", "dir"}, {"/", "/"}};
    for (const auto& [path, name] : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(lastPathComponent(path), name);
    }
}
