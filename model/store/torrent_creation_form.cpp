/*
 * Turns the text and choices of a torrent creation form into values for the engine, and checks
 * them before anything is hashed. Text is cut into trimmed lines, from which tracker tiers and web
 * seeds are built; the address check then takes those lists. The size and path functions read the
 * file system as it is at the moment of the call, and nothing is kept between calls.
 */
#include "model/store/torrent_creation_form.h"

#include "model/formatting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

#include <set>

#include <sys/stat.h>

namespace {

// Blank lines stay as empty strings, because trackerTiersFromText reads them as tier breaks.
// Trimming also takes the carriage return off text with CRLF line ends.
std::vector<std::string> linesOf(const QString& text)
{
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.trimmed().toStdString());
    return lines;
}

bool hasSchemeAndHost(const std::string& address, std::initializer_list<const char*> schemes)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    for (const char* scheme : schemes) {
        if (url.scheme() == QLatin1String(scheme))
            return true;
    }
    return false;
}

bool skipped(const QString& name, bool skipHiddenAndTemporary)
{
    return skipHiddenAndTemporary && kelvor::engine::isHiddenOrTemporaryName(name.toStdString());
}

// What the creator's walk takes: links are not followed, special files not counted, and a folder
// met again below itself (a bind mount) is not entered twice.
qint64 sizeUnder(const QString& folder, bool skipHiddenAndTemporary, QList<QPair<dev_t, ino_t>>& ancestors)
{
    struct stat info {};
    // Device and inode identify a folder whatever path led to it. A folder that cannot be read or
    // is its own ancestor adds 0.
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || ancestors.contains({info.st_dev, info.st_ino}))
        return 0;
    ancestors.append({info.st_dev, info.st_ino});
    qint64 total = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || skipped(entry.fileName(), skipHiddenAndTemporary))
            continue;
        if (entry.isDir())
            total += sizeUnder(entry.filePath(), skipHiddenAndTemporary, ancestors);
        else if (entry.isFile())
            total += entry.size();
    }
    // Only the chain above the current folder is kept, so a folder reached again beside itself,
    // not below itself, still counts.
    ancestors.removeLast();
    return total;
}

} // namespace

std::vector<std::vector<std::string>> trackerTiersFromText(const QString& text)
{
    // One tier is open from the start, so back() is valid on every line. The lines "a", "", "",
    // "b", "a" give {a} and {b}: the second blank finds the open tier empty and adds none, and the
    // last "a" is already in `seen`, which spans all tiers.
    std::vector<std::vector<std::string>> tiers(1);
    std::set<std::string> seen;
    for (const std::string& line : linesOf(text)) {
        if (line.empty()) {
            if (!tiers.back().empty())
                tiers.emplace_back();
            continue;
        }
        if (seen.insert(line).second)
            tiers.back().push_back(line);
    }
    // Empty text or trailing blank lines leave the open tier empty; without this the caller would
    // get a tier with no tracker.
    if (tiers.back().empty())
        tiers.pop_back();
    return tiers;
}

std::vector<std::string> webSeedsFromText(const QString& text)
{
    std::vector<std::string> seeds;
    std::set<std::string> seen;
    for (const std::string& line : linesOf(text)) {
        if (!line.empty() && seen.insert(line).second)
            seeds.push_back(line);
    }
    return seeds;
}

std::optional<QString> addressProblem(const std::vector<std::vector<std::string>>& tiers,
                                      const std::vector<std::string>& webSeeds)
{
    for (const auto& tier : tiers) {
        for (const std::string& address : tier) {
            if (!hasSchemeAndHost(address, {"http", "https", "udp"})) {
                return QObject::tr("“%1” is not a tracker address. Use http://, https:// or udp:// addresses, one per line.")
                    .arg(QString::fromStdString(address));
            }
        }
    }
    for (const std::string& address : webSeeds) {
        if (!hasSchemeAndHost(address, {"http", "https"})) {
            return QObject::tr("“%1” is not a web seed address. Use http:// or https:// addresses, one per line.")
                .arg(QString::fromStdString(address));
        }
    }
    return std::nullopt;
}

QList<int> pieceSizeChoices()
{
    QList<int> choices = {0};
    for (int size = kelvor::engine::kMinimumPieceSize; size <= kelvor::engine::kMaximumPieceSize; size *= 2)
        choices.append(size);
    return choices;
}

QString pieceSizeLabel(int pieceSize)
{
    if (pieceSize == 0)
        return QObject::tr("Automatic");
    // Whole division: 524288 gives "512 KiB" and 1048576 gives "1 MiB", while a size between two
    // units is rounded down.
    if (pieceSize >= 1024 * 1024)
        return QObject::tr("%1 MiB").arg(pieceSize / (1024 * 1024));
    return QObject::tr("%1 KiB").arg(pieceSize / 1024);
}

QString automaticPieceSizeNote(qint64 totalSize)
{
    const QString rule = QObject::tr("Kelvor picks the smallest size from 16 KiB that keeps the torrent at 2,048 pieces or fewer, at most 16 MiB.");
    // With no content measured yet there is no size to name, so the rule stands alone.
    if (totalSize <= 0)
        return rule;
    return QObject::tr("Automatic: %1 pieces for %2. ")
               .arg(pieceSizeLabel(kelvor::engine::automaticPieceSize(totalSize)), byteText(totalSize))
           + rule;
}

qint64 shareableSize(const QString& path, bool skipHiddenAndTemporary)
{
    // QFileInfo follows links here, so a shared path that is itself a link is measured by its
    // target, unlike links met during the walk.
    const QFileInfo info(path);
    if (info.isDir())
    {
        QList<QPair<dev_t, ino_t>> ancestors;
        return sizeUnder(path, skipHiddenAndTemporary, ancestors);
    }
    return info.isFile() ? info.size() : 0;
}

QString freeTorrentPath(const QString& folder, const QString& name)
{
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
    QString candidate = base + QStringLiteral(".torrent");
    // Counting starts at 2: with "a.torrent" and "a 2.torrent" present, the answer is "a
    // 3.torrent".
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = base + QStringLiteral(" %1.torrent").arg(number);
    return candidate;
}

namespace {

// The path with every link resolved, also when its last parts do not exist yet.
QString resolvedPath(const QString& path)
{
    QString existing = QDir::cleanPath(path);
    QString rest;
    // Climbs to the nearest part that exists and gathers the missing names in `rest`. For
    // "/a/b/c.torrent", where only "/a" exists and links to "/x", `rest` becomes "/b/c.torrent"
    // and the result is "/x/b/c.torrent".
    while (!existing.isEmpty() && !QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        rest = QLatin1Char('/') + QFileInfo(existing).fileName() + rest;
        existing = QFileInfo(existing).path();
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((canonical.isEmpty() ? existing : canonical) + rest);
}

} // namespace

std::optional<QString> outputProblem(const QString& source, const QString& output)
{
    const QString shared = resolvedPath(source);
    const QString target = resolvedPath(output);
    if (target == shared)
        return QObject::tr("The torrent would replace the file you share. Choose another place to save it.");
    // The added slash keeps "/a/film2" from passing for a place inside "/a/film"; the root already
    // ends with one.
    if (target.startsWith(shared == QLatin1String("/") ? shared : shared + QLatin1Char('/')))
        return QObject::tr("The torrent would be saved inside the folder you share. Choose a place outside it.");
    // The same file reached by another name (a hard link) would be overwritten just the same.
    struct stat sharedInfo {}, targetInfo {};
    if (::stat(QFile::encodeName(shared).constData(), &sharedInfo) == 0
        && ::stat(QFile::encodeName(target).constData(), &targetInfo) == 0 && sharedInfo.st_dev == targetInfo.st_dev
        && sharedInfo.st_ino == targetInfo.st_ino)
        return QObject::tr("The torrent would replace the file you share. Choose another place to save it.");
    return std::nullopt;
}

QString leftOutText(const kelvor::engine::CreatedTorrent& created)
{
    // Each count above zero adds one part, and the locale decides how the parts are joined.
    QStringList parts;
    if (created.linksLeftOut > 0)
        parts << QObject::tr("%n symbolic link(s)", nullptr, created.linksLeftOut);
    if (created.specialFilesLeftOut > 0)
        parts << QObject::tr("%n special file(s)", nullptr, created.specialFilesLeftOut);
    if (created.loopsLeftOut > 0)
        parts << QObject::tr("%n folder(s) mounted inside themselves", nullptr, created.loopsLeftOut);
    if (parts.isEmpty())
        return QString();
    return QObject::tr("Left out %1.").arg(QLocale().createSeparatedList(parts));
}
