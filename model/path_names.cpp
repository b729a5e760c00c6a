/*
 * Converts paths between their full and "~" forms and extracts last components, by string work
 * alone.
 */
#include "model/path_names.h"

#include <QDir>

QString expandedHome(const QString& path)
{
    if (path == u"~")
        return QDir::homePath();
    // sliced(1) keeps the slash, so "~/x" becomes the home path plus "/x".
    if (path.startsWith(u"~/"))
        return QDir::homePath() + path.sliced(1);
    return path;
}

QString tildeShortenedPath(const QString& path, const QString& home)
{
    const QString cleanHome = QDir::cleanPath(home);
    // With "/" as home, every absolute path would otherwise be shortened.
    if (cleanHome.isEmpty() || cleanHome == QLatin1String("/"))
        return path;
    if (path == cleanHome || path == cleanHome + QLatin1Char('/'))
        return QStringLiteral("~");
    if (path.startsWith(cleanHome + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(cleanHome.size());
    return path;
}

QString lastPathComponent(const QString& path)
{
    qsizetype end = path.size();
    // Stopping at one character keeps "/" whole: "/a/b//" shrinks to "/a/b", "//" to "/".
    while (end > 1 && path.at(end - 1) == QLatin1Char('/'))
        --end;
    const QString trimmed = path.left(end);
    if (trimmed == QLatin1String("/"))
        return trimmed;
    return trimmed.section(QLatin1Char('/'), -1);
}
