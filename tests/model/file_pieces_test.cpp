// Which pieces hold the file that is current in the file list, and what the piece bar's caption
// says about them.

#include "model/file_pieces.h"

#include <gtest/gtest.h>

namespace {

using Kind = FilePieces::Kind;

} // namespace

// Ranges count pieces from zero and include both ends, so {3, 3} is one piece. The result has
// three outcomes: a span, Kind::none for a file that holds no piece, and a default FilePieces when
// nothing can be said.
TEST(FilePiecesTest, aFileIsItsRangeWhenTheRangeFitsTheTorrent)
{
    // Three files over ten pieces: the first ends inside piece 3, the second lies inside it, then
    // an empty file, a pad file and the last file to the end.
    const QList<QPair<int, int>> ranges = {{0, 3}, {3, 3}, {-1, -1}, {-1, -1}, {4, 9}};
    struct Case {
        const char* name;
        QList<QPair<int, int>> ranges;
        int file;
        int pieceCount;
        FilePieces expected;
    };
    // Two times -1 is a proper answer, no piece, while a single -1 is a broken range and gives the
    // default. In a torrent of ten pieces the last one is 9, so {0, 10} does not fit and is not
    // cut down to {0, 9}.
    const QList<Case> cases = {
        {"first file", ranges, 0, 10, {Kind::span, {0, 3}}},
        {"file inside one piece", ranges, 1, 10, {Kind::span, {3, 3}}},
        {"empty file", ranges, 2, 10, {Kind::none, {}}},
        {"pad file", ranges, 3, 10, {Kind::none, {}}},
        {"last file", ranges, 4, 10, {Kind::span, {4, 9}}},
        {"one file over the whole torrent", {{0, 9}}, 0, 10, {Kind::span, {0, 9}}},
        {"one piece torrent", {{0, 0}}, 0, 1, {Kind::span, {0, 0}}},
        {"no file current", ranges, -1, 10, {}},
        {"index past the list", ranges, 5, 10, {}},
        {"no ranges sent (no metadata, an older engine)", {}, 0, 10, {}},
        {"range past the last piece", {{0, 10}}, 0, 10, {}},
        {"reversed range", {{5, 4}}, 0, 10, {}},
        {"half a range", {{-1, 4}}, 0, 10, {}},
        {"no pieces at all", {{0, 0}}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FilePieces pieces = piecesOfFile(c.ranges, c.file, c.pieceCount);
        EXPECT_EQ(pieces.kind, c.expected.kind);
        // The span has a meaning for this kind alone, so for the others it is not compared.
        if (c.expected.kind == Kind::span) {
            EXPECT_EQ(pieces.span, c.expected.span);
        }
    }
}

TEST(FilePiecesTest, theCaptionNamesTheFileAndCountsPiecesFromOne)
{
    struct Case {
        const char* name;
        int pieceCount;
        FilePieces file;
        QString fileName;
        QString expected;
    };
    // Ranges count from zero and captions from one: {120, 339} becomes 121–340, and {6, 6} becomes
    // the singular "Piece 7". Of "Season 1/a.mkv" the caption shows the last part. Without a known
    // range the file name is left out, and zero pieces are taken to mean that the metadata has yet
    // to arrive.
    const QList<Case> cases = {
        {"no file current", 1800, {}, "", "1800 pieces"},
        {"one piece", 1, {}, "", "1 piece"},
        {"no metadata yet", 0, {}, "", "The pieces show once the transfer’s metadata is here."},
        {"no range for the current file", 1800, {}, "a.mkv", "1800 pieces"},
        {"a span", 1800, {Kind::span, {120, 339}}, "Season 1/a.mkv", "Pieces 121–340 of 1800 hold “a.mkv”"},
        {"a single piece", 1800, {Kind::span, {6, 6}}, "notes.txt", "Piece 7 of 1800 holds “notes.txt”"},
        {"the whole torrent", 10, {Kind::span, {0, 9}}, "b.iso", "Pieces 1–10 of 10 hold “b.iso”"},
        {"an empty file", 1800, {Kind::none, {}}, "x/empty", "“empty” is empty: no piece holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(piecesCaption(c.pieceCount, c.file, c.fileName), c.expected);
    }
}
