/*
 * Replaces the web links in a list of sources with paths of downloaded files, keeping the order
 * and passing other sources through unchanged. Each link is fetched first and then written to its
 * own file in a cache folder, which loses its old files on the way. The first failure ends the
 * work without a list, though files written for earlier links stay on disk.
 */
#include "app/console_web_links.h"

#include "engine/torrent_file_read.h"
#include "platform/identifiers.h"
#include "platform/web_fetch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>

#include <sys/stat.h>

namespace {

constexpr int kFetchTimeoutMs = 30'000;

bool isWebLink(const QString& source)
{
    const QString scheme = QUrl(source).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Fetched files are read by this run or a running Kelvor soon after; a day later they are debris.
QString fetchFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QLatin1Char('/')
        + QLatin1String(Identifiers::application) + QStringLiteral("/fetched");
    // An empty result tells the caller that there is no folder to write to.
    if (!QDir().mkpath(folder))
        return QString();
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QFileInfo& old : QDir(folder).entryInfoList(QDir::Files)) {
        // This clean-up runs for each fetched link; files just written by this run are too young
        // to be removed.
        if (old.lastModified() < dayAgo)
            QFile::remove(old.filePath());
    }
    return folder;
}

} // namespace

std::optional<QStringList> withWebLinksFetched(const QStringList& sources, QString* error)
{
    QStringList prepared;
    for (const QString& source : sources) {
        if (!isWebLink(source)) {
            prepared << source;
            continue;
        }
        const WebFetch fetched = fetchWebFile(QUrl(source), qint64(kelvor::engine::kMaximumTorrentFileSize),
                                              kFetchTimeoutMs);
        const QString folder = fetched.error.isEmpty() ? fetchFolder() : QString();
        // The link's own name when it is a plain .torrent name; it only names the file on disk.
        QString name = QUrl(source).fileName();
        if (!name.endsWith(QLatin1String(".torrent"), Qt::CaseInsensitive))
            name = QStringLiteral("download.torrent");
        // Qt replaces XXXXXX with characters that make the name unique, so two links ending in
        // a.torrent get separate files.
        QTemporaryFile file(folder + QStringLiteral("/XXXXXX-") + name);
        // The path is used after this object is gone, so its destructor must not delete the file.
        file.setAutoRemove(false);
        // The tests run left to right: a failed fetch or a missing folder stops before open() can
        // create a file. The flush brings out write errors that buffering would hide.
        if (!fetched.error.isEmpty() || folder.isEmpty() || !file.open() || file.write(fetched.bytes) != fetched.bytes.size()
            || !file.flush()) {
            if (error)
                *error = !fetched.error.isEmpty()
                    ? fetched.error
                    : QCoreApplication::translate("Console", "Kelvor could not keep the torrent file of “%1”: %2")
                          .arg(source, file.errorString());
            // With automatic removal off, a partly written file has to be deleted here.
            if (file.isOpen())
                file.remove();
            return std::nullopt;
        }
        prepared << file.fileName();
    }
    return prepared;
}
