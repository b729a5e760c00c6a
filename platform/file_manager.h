#pragma once

#include <QString>

// The desktop's file manager.
namespace FileManager {
// Shows the file or folder at `path` selected, through org.freedesktop.FileManager1. The call is
// asynchronous with a short timeout (D-Bus's default of about 25 s would leave the user waiting);
// when no file manager answers, the folder holding the item is opened instead.
void revealItem(const QString& path);

// Opens the folder at `path` with the desktop's default handler.
void openFolder(const QString& path);
} // namespace FileManager
