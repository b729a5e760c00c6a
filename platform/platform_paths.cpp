#include "platform/platform_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace PlatformPaths {

QString applicationSupport()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString downloads()
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString home()
{
    return QDir::homePath();
}

} // namespace PlatformPaths
