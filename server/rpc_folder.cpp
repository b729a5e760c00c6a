/*
 * Checks values received in remote requests: a folder path yields a problem text or nothing, a
 * flag yields a bool or nothing.
 */
#include "server/rpc_folder.h"

#include <QCoreApplication>
#include <QJsonValue>

std::optional<QString> remoteFolderProblem(const QString& folder)
{
    if (folder.isEmpty() || !folder.startsWith(QLatin1Char('/')))
        return QStringLiteral("The folder must be an absolute path, starting with \"/\".");
    if (folder.size() > 4096)
        return QStringLiteral("The folder's path is too long.");
    for (const QChar c : folder) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return QStringLiteral("The folder's path holds a control character.");
    }
    // Compares whole path parts, so "/a/../b" is refused while "/a..b" passes.
    for (const QStringView part : QStringView(folder).split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return QStringLiteral("The folder's path may not contain \"..\".");
    }
    return std::nullopt;
}

std::optional<bool> remoteFlag(const QJsonValue& value, std::optional<bool> fallback)
{
    // Only an absent value takes the fallback; null, text or a number such as 2 gives nullopt.
    // With an empty fallback, absent and invalid look the same to the caller.
    if (value.isUndefined())
        return fallback;
    if (value.isBool())
        return value.toBool();
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return value.toDouble() == 1;
    return std::nullopt;
}
