#pragma once

// The pieces that hold one file of a transfer, as the shelf's piece bar emphasises them when the
// file is the current one in the file list.
//
// The engine lists each file's first and last piece, as libtorrent maps the file's first and last
// byte; a file with no bytes of its own there (an empty file, a pad file) has -1 for both. The
// snapshot's file rows carry libtorrent's file index, which is the position in that list.

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct PieceSpan {
    int first = 0;
    int last = 0; // inclusive

    int count() const { return last - first + 1; }
    friend bool operator==(const PieceSpan&, const PieceSpan&) = default;
};

// What one file amounts to on the bar.
struct FilePieces {
    enum class Kind {
        unknown, // no range for this file (no metadata yet, an older engine, a stale index)
        none,    // the file holds no piece: it is empty
        span,
    };
    Kind kind = Kind::unknown;
    PieceSpan span;
    friend bool operator==(const FilePieces&, const FilePieces&) = default;
};

// The pieces of file `fileIndex` among the engine's `ranges` for a torrent of `pieceCount` pieces.
// A range that does not fit the torrent (reversed, past its last piece, half missing) is unknown
// rather than drawn wrong.
FilePieces piecesOfFile(const QList<QPair<int, int>>& ranges, int fileIndex, int pieceCount);

// The caption under the bar: "1800 pieces" with no current file; "Pieces 121–340 of 1800 hold
// “name”" (counted from 1, as a person counts), "Piece 7 of 1800 holds “name”", "“name” is empty:
// no piece holds it" for the current file. The file name alone, without its folders.
QString piecesCaption(int pieceCount, const FilePieces& file, const QString& fileName);
