#pragma once

// The free space of the file system a download folder is on, and the texts the add sheet and the
// file selection show about it.

#include <QLocale>
#include <QString>

#include <optional>

struct DiskSpace {
    qint64 freeBytes = 0;  // what an ordinary user may still write
    qint64 totalBytes = 0;

    friend bool operator==(const DiskSpace&, const DiskSpace&) = default;
};

// The space of the file system holding folder, or, while folder does not exist yet (it is created
// when the transfer is added), of its nearest existing parent. None for a relative or empty path.
std::optional<DiskSpace> diskSpaceFor(const QString& folder);

// "212 GB free", or "212 GB free · 4.2 GB needed" once the size is known (needed >= 0).
QString diskSpaceText(const std::optional<DiskSpace>& space, qint64 needed, const QLocale& locale = QLocale());

// The warning when the download does not fit, else empty. Adding stays possible: the user may be
// about to free space, or choose only some files.
QString diskSpaceWarning(const std::optional<DiskSpace>& space, qint64 needed);
