#pragma once

#include <QString>

// The folder an open panel starts in: the current value's own folder (the value itself when it is
// a folder, else the folder holding it) while it exists, else `home`. Never the working folder,
// which is wherever the program happened to be started from.
QString panelStartFolder(const QString& currentValue, const QString& home);
