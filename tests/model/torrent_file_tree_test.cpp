/*
 * Checks how a flat list of slash-separated file names becomes a folder tree, and how that tree is
 * flattened into the rows a view shows. The constructor takes the files, the torrent's root name,
 * a filter text and a locale; rows() then walks the result using a set of expanded folder paths.
 * Files are referred to by index throughout, in matches, folders and row IDs. Two static helpers
 * are tested as well: one sums up a folder's selection state, the other joins a file name to a
 * save folder.
 */
#include "model/torrent_file_tree.h"

#include "model_printers.h"

#include <gtest/gtest.h>

namespace {

using Tree = TorrentFileTree;
using ID = Tree::Row::ID;
using Selection = Tree::Folder::Selection;

// Each file's index equals its position in the names, so the expected index lists below can be
// read straight off the input.
QList<TorrentFile> filesNamed(const QStringList& names)
{
    QList<TorrentFile> files;
    for (int i = 0; i < names.size(); ++i)
        files.append(TorrentFile{i, names[i], 100, 0, true});
    return files;
}

// Rows as "depth name" lines, folders marked with a trailing "/", so a failure shows the tree.
QStringList describe(const QList<Tree::Row>& rows)
{
    QStringList lines;
    for (const Tree::Row& row : rows)
        lines.append(QString::number(row.depth) + ' ' + row.name + (row.id.isFolder() ? "/" : ""));
    return lines;
}

// Expanding every folder makes the whole tree visible, leaving collapsing to its own test.
QStringList shown(const Tree& tree) { return describe(tree.rows(tree.allFolderPaths())); }

} // namespace

TEST(TorrentFileTreeTest, buildsFoldersAndRowsFromTheFileList)
{
    struct Case {
        const char* what;
        QStringList names;
        // This folder is dropped from the top only when all files lie below it; a single
        // "cover.jpg" beside "Album/" keeps "Album" as a row.
        QString root;
        // The text is compared with the full original path, ignoring case. That is why "c/d" finds
        // "A/C/d.txt" and "album" still matches after the root has been stripped.
        QString query;
        QStringList rows;        // every folder expanded
        // Matches keep the order of the file list, not that of the sorted rows.
        QList<int> matches;
    };
    // On each level folders come before files. Empty path pieces are skipped, so "a//b/" becomes
    // "b" inside "a", while "", "/" and "//" get no row yet still count as matches 2, 3 and 4.
    const QList<Case> cases = {
        {"a single file", {"movie.mkv"}, "movie.mkv", "", {"0 movie.mkv"}, {0}},
        {"root stripped", {"Album/b.flac", "Album/CD2/a.flac", "Album/a.flac"}, "Album", "",
         {"0 CD2/", "1 a.flac", "0 a.flac", "0 b.flac"}, {0, 1, 2}},
        {"one file outside the root", {"Album/b.flac", "Album/CD2/a.flac", "cover.jpg"}, "Album", "",
         {"0 Album/", "1 CD2/", "2 a.flac", "1 b.flac", "0 cover.jpg"}, {0, 1, 2}},
        {"root not named like the files", {"A/b.txt", "A/C/d.txt", "e.txt"}, "Other", "",
         {"0 A/", "1 C/", "2 d.txt", "1 b.txt", "0 e.txt"}, {0, 1, 2}},
        {"a file named like the root folder", {"Album/x", "Album/"}, "Album", "", {"0 Album", "0 x"}, {0, 1}},
        {"filter across components", {"A/b.txt", "A/C/d.txt", "e.txt"}, "Other", "c/d", {"0 A/", "1 C/", "2 d.txt"}, {1}},
        {"filter ignores case", {"A/b.TXT", "A/C/d.txt", "e.txt"}, "Other", "TXT", {"0 A/", "1 C/", "2 d.txt", "1 b.TXT", "0 e.txt"}, {0, 1, 2}},
        {"filter on the stripped root", {"Album/b.flac", "Album/CD2/a.flac"}, "Album", "album", {"0 CD2/", "1 a.flac", "0 b.flac"}, {0, 1}},
        {"filter without matches", {"A/b.txt", "e.txt"}, "A", "zzz", {}, {}},
        {"empty pieces", {"a//b/", "/c", "", "/", "//"}, "x", "", {"0 a/", "1 b", "0 c"}, {0, 1, 2, 3, 4}},
        {"numbers by value, case ignored", {"file10", "File9", "file1", "Volume 10/x", "volume 2/y"}, "", "",
         {"0 volume 2/", "1 y", "0 Volume 10/", "1 x", "0 file1", "0 File9", "0 file10"}, {0, 1, 2, 3, 4}},
        {"same names in any case keep their order", {"README.txt", "b", "readme.txt", "ReadMe.txt"}, "", "",
         {"0 b", "0 README.txt", "0 readme.txt", "0 ReadMe.txt"}, {0, 1, 2, 3}},
    };
    // Sorting must come out the same in each of these locales, including C. Plain character order
    // would put "File9" ahead of "file1", whereas the expected order is file1, File9, file10.
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(), QLocale(QLocale::German, QLocale::Germany), QLocale()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what + (" in " + locale.name()).toStdString());
            const Tree tree(filesNamed(c.names), c.root, c.query, locale);
            EXPECT_EQ(shown(tree), c.rows);
            EXPECT_EQ(tree.matches(), c.matches);
        }
    }
}

TEST(TorrentFileTreeTest, foldersListEveryMatchingFileBelowThem)
{
    const Tree tree(filesNamed({"A/b.txt", "A/C/d.txt", "e.txt", "A/C/D/f.txt"}), "Other", "");
    EXPECT_EQ(tree.allFolderPaths(), (QSet<QString>{"A", "A/C", "A/C/D"}));
    // A folder lists files at any depth below it: "A" holds 0 directly, 1 through "A/C" and 3
    // through "A/C/D". Folders are keyed by full path and named by the last piece.
    EXPECT_EQ(tree.folders().value("A"), (Tree::Folder{"A", "A", {0, 1, 3}}));
    EXPECT_EQ(tree.folders().value("A/C"), (Tree::Folder{"A/C", "C", {1, 3}}));
    EXPECT_EQ(tree.folders().value("A/C/D"), (Tree::Folder{"A/C/D", "D", {3}}));

    // Top-level rows are stored under the empty path.
    const QList<Tree::Row> top = tree.children().value(QString());
    // Stops the test here if the size is wrong, since the lines below index into the list.
    ASSERT_EQ(top.size(), 2);
    EXPECT_EQ(top[0], (Tree::Row{ID::folder("A"), "A", 0}));
    EXPECT_EQ(top[1], (Tree::Row{ID::file(2), "e.txt", 0}));

    // Filtering also narrows the folders' index lists: only "f.txt" matches, so "A" is left with 3
    // alone.
    const Tree filtered(filesNamed({"A/b.txt", "A/C/d.txt", "e.txt", "A/C/D/f.txt"}), "Other", "f.");
    EXPECT_EQ(filtered.folders().value("A").indices, QList<int>{3});
    EXPECT_EQ(filtered.matches(), QList<int>{3});

    // A default-constructed tree is empty and can still be queried, even for a folder it does not
    // have.
    const Tree none;
    EXPECT_TRUE(none.folders().isEmpty());
    EXPECT_TRUE(none.children().isEmpty());
    EXPECT_TRUE(none.matches().isEmpty());
    EXPECT_TRUE(none.rows({"A"}).isEmpty());
    EXPECT_TRUE(Tree({}, "Album", "x").rows({}).isEmpty());
}

TEST(TorrentFileTreeTest, rowsShowOnlyWhatExpandedFoldersOpen)
{
    const Tree tree(filesNamed({"A/b.txt", "A/C/d.txt", "e.txt"}), "Other", "");
    struct Case {
        QSet<QString> expanded;
        QStringList rows;
    };
    // A folder opens only if its own path and those of its parents are in the set. Unknown paths
    // are ignored, and "C" has no effect because the folder's path is "A/C".
    const QList<Case> cases = {
        {{}, {"0 A/", "0 e.txt"}},
        {{"A/C"}, {"0 A/", "0 e.txt"}},   // inside a collapsed folder
        {{"A"}, {"0 A/", "1 C/", "1 b.txt", "0 e.txt"}},
        {{"A", "A/C", "nowhere", "C"}, {"0 A/", "1 C/", "2 d.txt", "1 b.txt", "0 e.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringList(c.expanded.begin(), c.expanded.end()).join(',').toStdString());
        EXPECT_EQ(describe(tree.rows(c.expanded)), c.rows);
    }
    const QList<Tree::Row> rows = tree.rows({"A", "A/C"});
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].id, ID::folder("A/C"));
    EXPECT_EQ(rows[2].id, ID::file(1));
}

TEST(TorrentFileTreeTest, rowIDsAreEqualOnlyForTheSameCaseAndPayload)
{
    EXPECT_EQ(ID::folder("1"), ID::folder("1"));
    EXPECT_EQ(ID::file(1), ID::file(1));
    // The kind is part of the identity, so a folder named "1" never equals file 1, nor the empty
    // folder path file 0.
    EXPECT_NE(ID::folder("1"), ID::file(1));
    EXPECT_NE(ID::folder(""), ID::file(0));
    EXPECT_NE(ID::file(1), ID::file(2));
    // The repeated file ID collapses in the set, leaving three entries; this relies on hashing
    // that agrees with equality.
    const QSet<ID> ids{ID::folder("1"), ID::file(1), ID::file(1), ID::folder("a/b")};
    EXPECT_EQ(ids.size(), 3);
    EXPECT_TRUE(ids.contains(ID::folder("a/b")));
}

TEST(TorrentFileTreeTest, selectionStateCountsSelectedIndices)
{
    struct Case {
        QList<int> indices;
        QSet<int> selected;
        Selection state;
    };
    // Only the folder's own indices count: with {1, 2} against {2, 3} just 2 is selected, giving
    // partial, and extra selected files do not prevent all. A folder without files is none, not
    // all.
    const QList<Case> cases = {
        {{}, {}, Selection::none},
        {{}, {1, 2}, Selection::none},
        {{1, 2}, {}, Selection::none},
        {{1, 2}, {3}, Selection::none},
        {{1, 2}, {2, 3}, Selection::partial},
        {{1, 2}, {1, 2}, Selection::all},
        {{1, 2}, {0, 1, 2, 3}, Selection::all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indices.size());
        EXPECT_EQ(Tree::selectionState(c.indices, c.selected), c.state);
    }
}

TEST(TorrentFileTreeTest, fileLocationStaysInsideAnAbsoluteSaveFolder)
{
    struct Case {
        QString name;
        QString savePath;
        std::optional<QString> location;
    };
    // Names are checked piece by piece. A piece that is exactly "." or "..", or empty, refuses the
    // name, even "a/../b", which would still resolve inside the folder; "..a" and "b.." are
    // ordinary names. The tree tolerates empty pieces, this function does not. The save folder
    // must start at the root, so "~/Downloads" is refused rather than expanded, and a trailing
    // slash is not doubled.
    const QList<Case> cases = {
        {"a/b c.txt", "/home/user/Downloads", "/home/user/Downloads/a/b c.txt"},
        {"a/b c.txt", "/home/user/Downloads/", "/home/user/Downloads/a/b c.txt"},
        {"x", "/", "/x"},
        {"..a/b..", "/d", "/d/..a/b.."},
        {"a/../b", "/d", std::nullopt},
        {"./a", "/d", std::nullopt},
        {"/a", "/d", std::nullopt},
        {"a/", "/d", std::nullopt},
        {"a//b", "/d", std::nullopt},
        {"..", "/d", std::nullopt},
        {"", "/d", std::nullopt},
        {"a/b c.txt", "Downloads", std::nullopt},
        {"a", "", std::nullopt},
        {"a", "~/Downloads", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.name + " in " + c.savePath).toStdString());
        EXPECT_EQ(Tree::fileLocation(c.name, c.savePath), c.location);
    }
}
