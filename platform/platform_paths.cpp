/*
 * Asks Qt for the user's standard folders, which can depend on HOME. settleHome() therefore has to
 * run before the other folders are asked for; it changes the process's environment when HOME is
 * not an absolute path.
 */
#include "platform/platform_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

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

QString chosenHome(const QByteArray& environment, const QByteArray& database)
{
    if (environment.startsWith('/'))
        return QFile::decodeName(environment);
    if (database.startsWith('/'))
        return QFile::decodeName(database);
    return QString();
}

bool settleHome(QString* error)
{
    const QByteArray environment = qgetenv("HOME");
    if (environment.startsWith('/'))
        return true;
    // The user may have no entry, or one without a folder; either gives an empty array, which
    // chosenHome() rejects.
    const passwd* entry = ::getpwuid(::getuid());
    const QByteArray database = entry && entry->pw_dir ? QByteArray(entry->pw_dir) : QByteArray();
    // HOME is known not to be absolute here, so a result can only come from the database, which is
    // why that value is the one set below.
    if (chosenHome(environment, database).isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("PlatformPaths", "Kelvor cannot find your home folder: HOME is not set "
                                                                  "and the user database names none. Set HOME and "
                                                                  "start Kelvor again.");
        return false;
    }
    ::setenv("HOME", database.constData(), 1);
    return true;
}

} // namespace PlatformPaths
