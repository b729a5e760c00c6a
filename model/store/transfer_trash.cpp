#include "model/store/transfer_trash.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

// The absolute path of a torrent's file, or empty when its name would lead out of the folder.
QString insidePath(const QString& root, const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    const QString path = QDir::cleanPath(root + u'/' + relative);
    return path.startsWith(root + u'/') ? path : QString();
}

// Whether every file below `folder` is one of `own` (folders themselves may be empty or not).
bool holdsOnly(const QString& folder, const QSet<QString>& own)
{
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if ((!entry.isDir() || entry.isSymLink()) && !own.contains(entry.filePath()))
            return false;
    }
    return true;
}

bool exists(const QFileInfo& info) { return info.exists() || info.isSymLink(); }

}   // namespace

TrashOutcome moveTransferDataToTrash(const QString& savePath, const QStringList& filePaths)
{
    TrashOutcome outcome;
    const QString root = QDir::cleanPath(savePath);
    if (root.isEmpty() || !QDir::isAbsolutePath(root))
        return outcome;

    // The top entries (a file, or the first folder of the paths) with the files below each.
    QMap<QString, QSet<QString>> tops;
    for (const QString& relative : filePaths) {
        const QString path = insidePath(root, relative);
        if (path.isEmpty())
            continue;
        const QString top = root + u'/' + path.sliced(root.size() + 1).section(u'/', 0, 0);
        tops[top].insert(path);
    }

    const auto trash = [&outcome](const QString& path) {
        if (QFile::moveToTrash(path)) {
            ++outcome.moved;
            return true;
        }
        if (outcome.failedPath.isEmpty())
            outcome.failedPath = path;
        return false;
    };

    for (auto top = tops.cbegin(); top != tops.cend(); ++top) {
        const QFileInfo info(top.key());
        if (!exists(info))
            continue;
        if (!info.isDir() || info.isSymLink() || holdsOnly(top.key(), top.value())) {
            trash(top.key());
            continue;
        }
        // A folder shared with other files: only the transfer's own go.
        QSet<QString> folders;
        for (const QString& file : top.value()) {
            if (!exists(QFileInfo(file)))
                continue;
            trash(file);
            for (QString folder = QFileInfo(file).path(); folder.size() > root.size(); folder = QFileInfo(folder).path())
                folders.insert(folder);
        }
        QStringList deepestFirst(folders.cbegin(), folders.cend());
        std::sort(deepestFirst.begin(), deepestFirst.end(),
                  [](const QString& a, const QString& b) { return a.count(u'/') > b.count(u'/'); });
        for (const QString& folder : deepestFirst)
            QDir(root).rmdir(folder);   // only when it is empty
    }
    return outcome;
}
