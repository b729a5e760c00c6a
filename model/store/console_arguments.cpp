/*
 * Sorts the console's command line into sources, imports and creation options in one pass from
 * left to right, then checks the gathered sources. The first mistake ends the work with its text
 * in the result, so a refused result may hold just a part of the line. firstOption is a separate
 * scan that shares the rules for "--" and "-" but sorts nothing.
 */
#include "model/store/console_arguments.h"

#include <QObject>
#include <QRegularExpression>

std::optional<QString> sourceArgumentProblem(const QString& argument)
{
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(argument);
    if (!match.hasMatch())
        return std::nullopt;
    const QString name = match.captured(1).toLower();
    if (name == QLatin1String("magnet") || name == QLatin1String("file") || name == QLatin1String("http")
        || name == QLatin1String("https"))
        return std::nullopt;
    return QObject::tr("“%1” is neither a magnet link nor a torrent file.").arg(argument);
}

ConsoleArguments parseConsoleArguments(const QStringList& arguments)
{
    ConsoleArguments parsed;
    bool creating = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Tested before everything else, so it also ends the options of a creation that has begun.
        if (argument == QLatin1String("--")) {
            parsed.sources += arguments.mid(i + 1);
            break;
        }
        if (argument == QLatin1String("--import")) {
            if (i + 1 >= arguments.size()) {
                parsed.error = QObject::tr("--import needs a client (qbittorrent, transmission) or a folder.");
                parsed.showUsage = true;
                return parsed;
            }
            // The value is taken whatever it looks like, and moving i past it keeps it from being
            // read again as a source.
            parsed.imports << arguments[++i];
            continue;
        }
        // The creation's own reader knows its options and refuses what it does not.
        if (creating || argument == QLatin1String("--create")) {
            // Stays set for the rest of the loop: in "--create dir --private" all three land in
            // createArguments, since only the creation's reader can tell "dir" is a value.
            creating = true;
            parsed.createArguments << argument;
            continue;
        }
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-")) {
            parsed.error = QObject::tr("Unknown option “%1”.").arg(argument);
            parsed.showUsage = true;
            return parsed;
        }
        parsed.sources << argument;
    }
    for (const QString& source : parsed.sources) {
        if (const auto problem = sourceArgumentProblem(source)) {
            parsed.error = *problem;
            return parsed;
        }
        // An empty string has no scheme, so the check above lets it through as a path.
        if (source.isEmpty()) {
            parsed.error = QObject::tr("An empty argument is neither a magnet link nor a torrent file.");
            return parsed;
        }
    }
    // Sources can still be present here when they stood before --create or after "--".
    if (creating && !parsed.sources.isEmpty()) {
        parsed.error = QObject::tr("--create makes a torrent; add “%1” in another run.").arg(parsed.sources.first());
        parsed.showUsage = true;
    }
    return parsed;
}

std::optional<QString> firstOption(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            return argument;
    }
    return std::nullopt;
}
