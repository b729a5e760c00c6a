/*
 * Turns a file's piece range into one of three cases, unknown, none or span, and words the caption
 * for it.
 */
#include "model/file_pieces.h"

#include <QCoreApplication>

FilePieces piecesOfFile(const QList<QPair<int, int>>& ranges, int fileIndex, int pieceCount)
{
    if (fileIndex < 0 || fileIndex >= ranges.size())
        return {};
    const auto [first, last] = ranges[fileIndex];
    // Must come before the range check, which would turn the -1 pair of an empty file into
    // unknown.
    if (first == -1 && last == -1)
        return {FilePieces::Kind::none, {}};
    // With a piece count of 0, every remaining range fails here.
    if (first < 0 || last < first || last >= pieceCount)
        return {};
    return {FilePieces::Kind::span, {first, last}};
}

QString piecesCaption(int pieceCount, const FilePieces& file, const QString& fileName)
{
    const QString name = fileName.section(QLatin1Char('/'), -1);
    switch (file.kind) {
    case FilePieces::Kind::span:
        if (file.span.count() == 1)
            return QCoreApplication::translate("PiecesSection", "Piece %1 of %2 holds “%3”")
                .arg(file.span.first + 1).arg(pieceCount).arg(name);
        // Stored pieces count from 0: 120 and 339 read as 121–340. The name is filled in last, so
        // a "%1" inside it is not replaced by a later arg().
        return QCoreApplication::translate("PiecesSection", "Pieces %1–%2 of %3 hold “%4”")
            .arg(file.span.first + 1)
            .arg(file.span.last + 1)
            .arg(pieceCount)
            .arg(name);
    case FilePieces::Kind::none:
        return QCoreApplication::translate("PiecesSection", "“%1” is empty: no piece holds it").arg(name);
    case FilePieces::Kind::unknown:
        break;
    }
    if (pieceCount <= 0)
        return QCoreApplication::translate("PiecesSection", "The pieces show once the transfer’s metadata is here.");
    return QCoreApplication::translate("PiecesSection", "%n piece(s)", nullptr, pieceCount);
}
