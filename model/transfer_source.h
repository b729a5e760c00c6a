#pragma once

#include "model/kelvor_error.h"

#include <QString>

#include <optional>

// What the user asked to add, checked: a magnet link or the path of an existing .torrent file.
struct TransferSource {
    enum class Kind { magnet, torrentFile };

    Kind kind = Kind::magnet;
    // The magnet link trimmed of surrounding white space (letter case kept), or the file's path
    // (absolute, or with "~" expanded).
    QString text;

    static TransferSource magnet(QString link) { return {Kind::magnet, std::move(link)}; }
    static TransferSource torrentFile(QString path) { return {Kind::torrentFile, std::move(path)}; }

    friend bool operator==(const TransferSource&, const TransferSource&) = default;
};

// The text with white space removed at both ends: spaces of any width, tabs and line breaks, and
// the invisible characters that chats and web pages leave around a copied link (zero-width spaces
// and joiners, the byte order mark). Inner characters are kept as they are.
QString trimmedSourceText(const QString& text);

// Turns typed, pasted, dropped or handed-over text into a TransferSource. On failure returns none
// and, when `error` is given, stores one of the four user-facing messages in it. Touches the file
// system only to test that a named file exists.
std::optional<TransferSource> parseTransferSource(const QString& text, KelvorError* error = nullptr);
