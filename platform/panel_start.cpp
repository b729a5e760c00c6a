/*
 * Checks the value and then its parent folder on disk; a relative value is turned away first,
 * since QFileInfo would resolve it against the working folder.
 */
#include "platform/panel_start.h"

#include <QDir>
#include <QFileInfo>

QString panelStartFolder(const QString& currentValue, const QString& home)
{
    if (currentValue.isEmpty() || !QDir::isAbsolutePath(currentValue))
        return home;
    const QFileInfo value(currentValue);
    if (value.isDir())
        return value.absoluteFilePath();
    const QFileInfo folder(value.absolutePath());
    return folder.isDir() ? folder.absoluteFilePath() : home;
}
