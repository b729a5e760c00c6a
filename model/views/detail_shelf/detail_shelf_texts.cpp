/*
 * Formats single values of the detail shelf as stateless functions, leaving sizes, ratios and path
 * splitting to shared helpers and choosing just the wording and fallbacks here.
 */
#include "model/views/detail_shelf/detail_shelf_texts.h"

#include "model/formatting.h"
#include "model/path_names.h"
#include "model/transfer_presenter.h"

#include <QLocale>
#include <QCoreApplication>

QString shelfFolderName(const QString& savePath)
{
    // Tested first, since an empty path has no last component to show.
    if (savePath.isEmpty())
        return QCoreApplication::translate("DetailShelf", "Download folder");
    return lastPathComponent(savePath);
}

QString shelfPeersText(const TorrentSnapshot& torrent)
{
    return QLocale().toString(torrent.peers);
}

QString shelfUploadedText(const TorrentSnapshot& torrent, const QLocale& locale)
{
    return byteText(torrent.uploadedBytes, locale);
}

QString shelfRatioText(const TorrentSnapshot& torrent)
{
    return ratioText(torrent);
}

QString filesButtonText(const TorrentSnapshot& torrent)
{
    // An empty file list gives the bare label, so the button never reads "Files (0)".
    if (torrent.files.isEmpty())
        return QCoreApplication::translate("DetailShelf", "Files");
    return QCoreApplication::translate("DetailShelf", "Files (%1)").arg(torrent.files.size());
}

QString filesButtonSymbol(bool showFiles)
{
    return showFiles ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
}

QString filesButtonHelp(bool showFiles)
{
    return showFiles ? QCoreApplication::translate("DetailShelf", "Hide files")
                     : QCoreApplication::translate("DetailShelf", "Show files");
}
