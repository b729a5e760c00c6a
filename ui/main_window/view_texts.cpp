/*
 * Forwards calls from QML to free functions of the model and converts between QML's variants and
 * C++ types where needed. It keeps no state, so each result depends only on the arguments and the
 * model function called.
 */
#include "ui/main_window/view_texts.h"

#include "model/views/detail_shelf/detail_section_texts.h"
#include "model/views/main_window/drop_text.h"
#include "model/formatting.h"
#include "model/views/main_window/main_window_texts.h"

// The leading :: is needed here and below: without it the name would find the member itself and
// call it without end.
QString ViewTexts::pauseAllSymbol(bool hasActiveTransfers) const { return ::pauseAllSymbol(hasActiveTransfers); }
QString ViewTexts::pauseAllLabel(bool hasActiveTransfers) const { return ::pauseAllLabel(hasActiveTransfers); }
QString ViewTexts::detailsSymbol(bool showDetails) const { return ::detailsSymbol(showDetails); }
QString ViewTexts::detailsHelp(bool showDetails) const { return ::detailsHelp(showDetails); }
QString ViewTexts::detailsLabel(bool showDetails) const { return ::detailsLabel(showDetails); }
QString ViewTexts::removalMessage(const QString& name, int fileCount, qint64 bytes) const
{
    return ::removalMessage(name, fileCount, bytes);
}

QVariantMap ViewTexts::removalCandidate(const QVariantMap& transfer) const
{
    int fileCount = 0;
    qint64 bytes = 0;
    // Files with 0, 500 and 1500 bytes completed give a fileCount of 2 and 2000 bytes. A partly
    // loaded file counts as well. Without a "files" entry both totals stay 0, and a file without
    // "completed" reads as 0.
    for (const QVariant& file : transfer.value(QStringLiteral("files")).toList()) {
        const qint64 completed = file.toMap().value(QStringLiteral("completed")).toLongLong();
        if (completed > 0) {
            ++fileCount;
            bytes += completed;
        }
    }
    return {{QStringLiteral("torrentID"), transfer.value(QStringLiteral("torrentID"))},
            {QStringLiteral("name"), transfer.value(QStringLiteral("name"))},
            {QStringLiteral("fileCount"), fileCount},
            {QStringLiteral("bytes"), bytes}};
}
QString ViewTexts::rateText(qint64 bytesPerSecond) const { return ::rateText(bytesPerSecond); }
QString ViewTexts::trackerStatusText(const QString& status, const QString& message) const
{
    return ::trackerStatusText(status, message);
}
QString ViewTexts::nextAnnounceText(qint64 seconds) const { return ::nextAnnounceText(seconds); }
QString ViewTexts::trackerCountText(int count) const { return ::trackerCountText(count); }
QString ViewTexts::peerProgressText(double progress) const { return ::peerProgressText(progress); }

QVariant ViewTexts::dropText(const QList<QUrl>& urls, const QVariant& text) const
{
    // Undefined or null from QML becomes a null string, so droppedItem() gets a QString in either
    // case.
    const QString plain = text.isValid() && !text.isNull() ? text.toString() : QString();
    const std::optional<QString> result = ::dropText(droppedItem(urls, plain));
    // An invalid QVariant reaches QML as undefined, which keeps a refused drop apart from one
    // whose text is empty.
    return result ? QVariant(*result) : QVariant();
}
