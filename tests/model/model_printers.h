/*
 * Overloads PrintTo for Qt strings and model types, which GoogleTest finds through
 * argument-dependent lookup. A test file needs this header before it compares such values, and the
 * functions are inline because several test files include it.
 */
#pragma once

// Lets GoogleTest show the model's values as readable text when an expectation fails.

#include "model/kelvor_error.h"
#include "model/torrent_snapshot.h"
#include "model/transfer_source.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The bar keeps entries apart that contain spaces or commas.
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

inline void PrintTo(TorrentState state, std::ostream* out)
{
    *out << torrentStateRawValue(state).toStdString();
}

inline void PrintTo(const KelvorError& error, std::ostream* out)
{
    *out << "KelvorError(\"" << error.message().toStdString() << "\")";
}

inline void PrintTo(const TransferSource& source, std::ostream* out)
{
    *out << (source.kind == TransferSource::Kind::magnet ? "magnet(" : "torrentFile(") << '"'
         << source.text.toStdString() << "\")";
}
