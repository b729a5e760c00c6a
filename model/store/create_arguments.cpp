/*
 * Turns the creation options of a command line into one CreateRequest. A single loop reads flags
 * and option-value pairs in whatever order they come, collecting tracker and web seed texts on the
 * side. The checks that need more than one option run after the loop: the addresses first, then
 * the output path, which is derived from the source when none was given. The first failure ends
 * the reading through one shared lambda, so the caller gets either a complete request or none.
 */
#include "model/store/create_arguments.h"

#include "model/store/torrent_creation_form.h"

#include <QDir>
#include <QFileInfo>

using namespace kelvor::engine;

QString createUsage()
{
    return QObject::tr(
        "kelvor-console --create PATH [options]\n"
        "  --tracker URL[,URL…]  one tier of trackers; repeat for further tiers\n"
        "  --web-seed URL        a web seed; may be repeated\n"
        "  --comment TEXT\n"
        "  --source TEXT         the info dictionary's source entry (asked for by some private trackers)\n"
        "  --private\n"
        "  --piece-size KIB      16 to 32768, a power of two (default: automatic)\n"
        "  --kind hybrid|v1|v2   default hybrid\n"
        "  --include-hidden      also hidden and temporary files\n"
        "  --output FILE         default: PATH's name with .torrent, beside PATH\n"
        "  --force               replace an existing file at --output\n"
        "  --no-add              only save the torrent; do not seed it");
}

QString existingOutputText(const QString& output)
{
    return QObject::tr("“%1” exists already. Pass --force to replace it, or choose another --output.").arg(output);
}

std::optional<CreateRequest> createRequestFromArguments(const QStringList& arguments, const QString& currentDirectory,
                                                        QString* error)
{
    // Leaves error untouched, which is how a caller tells "no creation asked for" from a creation
    // that was refused.
    if (!arguments.contains(QStringLiteral("--create")))
        return std::nullopt;
    // The caller may pass a null error and still learn of the failure from the empty result. The
    // usage text follows each message on a new line.
    const auto failed = [error](const QString& text) -> std::optional<CreateRequest> {
        if (error)
            *error = text + QLatin1Char('\n') + createUsage();
        return std::nullopt;
    };
    const QDir current(currentDirectory);
    CreateRequest request;
    QStringList trackerTexts;
    QStringList seedTexts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        // These four take no value, so the loop goes on without looking at the next argument.
        const bool flag = option == QLatin1String("--private") || option == QLatin1String("--include-hidden")
                          || option == QLatin1String("--no-add") || option == QLatin1String("--force");
        if (flag) {
            if (option == QLatin1String("--private"))
                request.options.isPrivate = true;
            else if (option == QLatin1String("--include-hidden"))
                request.options.skipHiddenAndTemporary = false;
            else if (option == QLatin1String("--force"))
                request.force = true;
            else
                request.add = false;
            continue;
        }
        static const QStringList valued = {"--create", "--tracker", "--web-seed", "--comment", "--source",
                                             "--piece-size", "--kind", "--output"};
        // Checked before looking for a value, so a misspelt last option is reported as unknown
        // rather than as lacking its value. It also means the last branch of the chain below can
        // be reached by --output alone.
        if (!valued.contains(option))
            return failed(QObject::tr("Unknown option “%1”.").arg(option));
        if (i + 1 >= arguments.size())
            return failed(QObject::tr("“%1” needs a value.").arg(option));
        // The next argument is the value even when it starts with dashes: "--comment --private"
        // sets the comment to "--private" and leaves the flag off. For an option given twice the
        // later value wins, except for trackers and web seeds, which add up.
        const QString value = arguments[++i];
        if (option == QLatin1String("--create")) {
            // An absolute value stays as it is. A relative one is joined to the given directory
            // and tidied, so "../b/" from "/home/a" becomes "/home/b".
            request.options.sourcePath = QDir::cleanPath(current.absoluteFilePath(value)).toStdString();
        } else if (option == QLatin1String("--tracker")) {
            // The addresses of one option go on neighbouring lines, which is one tier: "--tracker
            // A,B --tracker C" ends up as A, B, a blank line and C, so two tiers.
            trackerTexts.append(value.split(QLatin1Char(','), Qt::SkipEmptyParts).join(QLatin1Char('\n')));
        } else if (option == QLatin1String("--web-seed")) {
            seedTexts.append(value);
        } else if (option == QLatin1String("--comment")) {
            request.options.comment = value.toStdString();
        } else if (option == QLatin1String("--source")) {
            request.options.source = value.toStdString();
        } else if (option == QLatin1String("--piece-size")) {
            bool number = false;
            const int kib = value.toInt(&number);
            // The upper bound is tested before the multiplication, because a large number of KiB
            // times 1024 would overflow int. A value of 64 passes on as 65536 bytes.
            if (!number || kib <= 0 || kib > kMaximumPieceSize / 1024 || !validPieceSize(kib * 1024))
                return failed(QObject::tr("The piece size must be a power of two from 16 to 32768 KiB."));
            request.options.pieceSize = kib * 1024;
        } else if (option == QLatin1String("--kind")) {
            if (value == QLatin1String("hybrid"))
                request.options.kind = TorrentKind::hybrid;
            else if (value == QLatin1String("v1"))
                request.options.kind = TorrentKind::v1Only;
            else if (value == QLatin1String("v2"))
                request.options.kind = TorrentKind::v2Only;
            else
                return failed(QObject::tr("The kind must be hybrid, v1 or v2."));
        } else {
            request.output = QDir::cleanPath(current.absoluteFilePath(value));
        }
    }
    // A blank line between the options' texts makes each option a tier of its own.
    request.options.trackerTiers = trackerTiersFromText(trackerTexts.join(QStringLiteral("\n\n")));
    request.options.webSeeds = webSeedsFromText(seedTexts.join(QLatin1Char('\n')));
    if (const auto problem = addressProblem(request.options.trackerTiers, request.options.webSeeds))
        return failed(*problem);
    // Waits until the loop is done, since --output may come before or after --create.
    if (request.output.isEmpty()) {
        const QFileInfo source(QString::fromStdString(request.options.sourcePath));
        request.output = freeTorrentPath(source.absolutePath(), source.fileName());
    }
    if (const auto problem = outputProblem(QString::fromStdString(request.options.sourcePath), request.output))
        return failed(*problem);
    // Comes before the existence check because a folder exists too: the user would otherwise be
    // told to pass --force, which cannot replace a folder with a file.
    if (QFileInfo(request.output).isDir())
        return failed(QObject::tr("Choose a file name for the torrent, not a folder."));
    if (!request.force && QFileInfo::exists(request.output))
        return failed(existingOutputText(request.output));
    return request;
}
