/*
 * Words the texts for several selected transfers, choosing plural forms through translate's count
 * argument and formatting sizes, rates and paths with shared helpers.
 */
#include "model/views/main_window/selection_texts.h"

#include "model/formatting.h"
#include "model/path_names.h"

#include <QCoreApplication>
#include <QDir>

QString selectionTitle(int count)
{
    return QCoreApplication::translate("SelectionTexts", "%n transfer(s) selected", nullptr, count);
}

QString selectionSummary(const QList<TorrentSnapshot>& selected)
{
    // The sums are 64-bit, as the sizes of several transfers can together exceed 32 bits. An empty
    // list gives zeros.
    qint64 bytes = 0;
    qint64 download = 0;
    qint64 upload = 0;
    for (const TorrentSnapshot& torrent : selected) {
        bytes += torrent.totalBytes;
        download += torrent.downloadRate;
        upload += torrent.uploadRate;
    }
    return QCoreApplication::translate("SelectionTexts", "%1 · ↓ %2 · ↑ %3")
        .arg(byteText(bytes), rateText(download), rateText(upload));
}

QString removalMessageForMany(int count)
{
    return QCoreApplication::translate("SelectionTexts",
                                       "%n transfer(s) will be removed from Kelvor. Your downloaded files will stay on disk.", nullptr,
                                       count);
}

QString categoryMoveQuestion(int count, qint64 bytes, const QString& folder)
{
    // translate uses up %n first, then a single arg call fills both places, so a folder name that
    // contains "%1" stays as it is.
    return QCoreApplication::translate("SelectionTexts", "Move the data of %n transfer(s) (%1) to “%2”?", nullptr,
                                       count)
        .arg(byteText(bytes), tildeShortenedPath(folder, QDir::homePath()));
}
