#include "model/file_pieces.h"

FilePieces piecesOfFile(const QList<QPair<int, int>>& ranges, int fileIndex, int pieceCount)
{
    if (fileIndex < 0 || fileIndex >= ranges.size())
        return {};
    const auto [first, last] = ranges[fileIndex];
    if (first == -1 && last == -1)
        return {FilePieces::Kind::none, {}};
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
            return QStringLiteral("Piece %1 of %2 holds “%3”").arg(file.span.first + 1).arg(pieceCount).arg(name);
        return QStringLiteral("Pieces %1–%2 of %3 hold “%4”")
            .arg(file.span.first + 1)
            .arg(file.span.last + 1)
            .arg(pieceCount)
            .arg(name);
    case FilePieces::Kind::none:
        return QStringLiteral("“%1” is empty: no piece holds it").arg(name);
    case FilePieces::Kind::unknown:
        break;
    }
    if (pieceCount <= 0)
        return QStringLiteral("The pieces show once the transfer’s metadata is here.");
    return pieceCount == 1 ? QStringLiteral("1 piece") : QStringLiteral("%1 pieces").arg(pieceCount);
}
