/*
 * Asks the file system for its free and total space and words the result for display. diskSpaceFor
 * gives the value that both text functions take; without one they return an empty text, and a
 * negative size means the need is unknown.
 */
#include "model/disk_space.h"

#include "model/formatting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sys/statvfs.h>

std::optional<DiskSpace> diskSpaceFor(const QString& folder)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return std::nullopt;
    QString existing = QDir::cleanPath(folder);
    // Climbs until a folder exists: with just /mnt there, /mnt/a/b goes to /mnt/a, then /mnt.
    while (!QFileInfo(existing).isDir()) {
        const QString parent = QFileInfo(existing).path();
        // The root is its own parent, so this ends the loop.
        if (parent == existing)
            return std::nullopt;
        existing = parent;
    }
    struct statvfs status {};
    if (::statvfs(QFile::encodeName(existing).constData(), &status) != 0)
        return std::nullopt;
    // statvfs counts blocks in units of f_frsize; f_bsize stands in when that is zero.
    const auto unit = static_cast<qint64>(status.f_frsize ? status.f_frsize : status.f_bsize);
    return DiskSpace{static_cast<qint64>(status.f_bavail) * unit, static_cast<qint64>(status.f_blocks) * unit};
}

QString diskSpaceText(const std::optional<DiskSpace>& space, qint64 needed, const QLocale& locale)
{
    if (!space)
        return {};
    if (needed < 0)
        return QCoreApplication::translate("DiskSpace", "%1 free").arg(byteText(space->freeBytes, locale));
    return QCoreApplication::translate("DiskSpace", "%1 free · %2 needed")
               .arg(byteText(space->freeBytes, locale), byteText(needed, locale));
}

QString diskSpaceWarning(const std::optional<DiskSpace>& space, qint64 needed)
{
    // An exact fit gives no warning.
    if (!space || needed < 0 || needed <= space->freeBytes)
        return {};
    return QCoreApplication::translate("DiskSpace", "This download doesn’t fit in the free space of this disk.");
}
