#pragma once

#include <QString>

// Where the desktop keeps things for this user.
namespace PlatformPaths {
// The folder under which applications keep their own data (XDG_DATA_HOME, ~/.local/share).
QString applicationSupport();
// The user's Downloads folder.
QString downloads();
QString home();

// The home folder to use given HOME's value and the user database's entry: HOME when it is an
// absolute path, else the database's when that is; empty when neither is (Qt would take "/").
QString chosenHome(const QByteArray& environment, const QByteArray& database);

// Makes sure HOME names the user's home before anything asks for a standard folder: when HOME is
// unset or relative it is taken from the user database. False, with `error` set, when no home
// folder can be found; the program should then refuse to start rather than fill "/".
bool settleHome(QString* error);
} // namespace PlatformPaths
