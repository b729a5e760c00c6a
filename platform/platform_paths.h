#pragma once

#include <QString>

// Where the desktop keeps things for this user.
namespace PlatformPaths {
// The folder under which applications keep their own data (XDG_DATA_HOME, ~/.local/share).
QString applicationSupport();
// The user's Downloads folder.
QString downloads();
QString home();
} // namespace PlatformPaths
