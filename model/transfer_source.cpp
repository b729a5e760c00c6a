#include "model/transfer_source.h"

#include "model/path_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace {

// Looked up when they are needed: the translators are installed after static initialisation.
const char* const emptyMessage = QT_TRANSLATE_NOOP("TransferSource", "Paste a magnet link or choose a torrent file.");
const char* const noHashMessage = QT_TRANSLATE_NOOP("TransferSource", "This magnet link is missing a valid BitTorrent info hash.");
const char* const wrongFileMessage = QT_TRANSLATE_NOOP("TransferSource", "Choose a .torrent file or use a magnet link.");
const char* const missingFileMessage = QT_TRANSLATE_NOOP("TransferSource", "The torrent file could not be found. Choose it again.");

std::optional<TransferSource> fail(KelvorError* error, const char* message)
{
    if (error)
        *error = KelvorError(QCoreApplication::translate("TransferSource", message));
    return std::nullopt;
}

// Full matches only: a PCRE "$" would also accept a value that ends in a (decoded) line break.
bool isInfoHashValue(const QString& lowerValue)
{
    static const QRegularExpression btih(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-f0-9]{40}|[a-z2-7]{32}")));
    static const QRegularExpression btmh(
        QRegularExpression::anchoredPattern(QStringLiteral("urn:btmh:1220[a-f0-9]{64}")));
    static const QString btihPrefix = QStringLiteral("urn:btih:");
    if (lowerValue.startsWith(btihPrefix))
        return btih.match(QStringView(lowerValue).sliced(btihPrefix.size())).hasMatch();
    return btmh.match(lowerValue).hasMatch();
}

bool hasInfoHash(const QString& link)
{
    // Tolerant parsing on purpose: links the engine itself accepts often carry raw spaces or other
    // unescaped characters in their display name (dn=My File), which strict parsing refuses as a
    // whole. The tolerant parser escapes them and keeps every query item readable.
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.scheme().toLower() != u"magnet" || !url.hasQuery())
        return false;
    // Fully decoded values: the default form would leave "urn%3Abtih%3A…" escaped.
    const QList<std::pair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    for (const auto& [name, value] : items) {
        // An item without "=" has no value; an empty value cannot match either pattern anyway.
        if (name.toLower() != u"xt" || value.isEmpty())
            continue;
        if (isInfoHashValue(value.toLower()))
            return true;
    }
    return false;
}

// The local path of a file URL. "file://localhost/…" names this computer as well (several desktops
// hand such URLs over), which Qt would otherwise read as a path on a network share.
QString localPathOf(const QUrl& url)
{
    if (url.host().compare(u"localhost", Qt::CaseInsensitive) == 0) {
        QUrl local = url;
        local.setHost(QString());
        return local.toLocalFile();
    }
    return url.toLocalFile();
}

// The text after the last "." of the last path component, empty when the component starts with
// its only dot (".torrent" is a hidden file without an extension).
QString extensionOf(const QString& path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.sliced(dot + 1) : QString();
}

bool isInvisibleEdge(QChar character)
{
    const char16_t code = character.unicode();
    return character.isSpace() || (code >= 0x200B && code <= 0x200D) || code == 0x2060 || code == 0xFEFF;
}

} // namespace

QString trimmedSourceText(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isInvisibleEdge(text.at(begin)))
        ++begin;
    while (end > begin && isInvisibleEdge(text.at(end - 1)))
        --end;
    return begin == 0 && end == text.size() ? text : text.sliced(begin, end - begin);
}

std::optional<TransferSource> parseTransferSource(const QString& text, KelvorError* error)
{
    const QString trimmed = trimmedSourceText(text);
    if (trimmed.isEmpty())
        return fail(error, emptyMessage);

    if (trimmed.toLower().startsWith(u"magnet:")) {
        if (!hasInfoHash(trimmed))
            return fail(error, noHashMessage);
        return TransferSource::magnet(trimmed);
    }

    const QUrl url(trimmed, QUrl::TolerantMode);
    const QString path = url.isValid() && url.isLocalFile() ? localPathOf(url) : expandedHome(trimmed);
    if (extensionOf(path).toLower() != u"torrent")
        return fail(error, wrongFileMessage);
    // A relative path would be found against whatever the working folder happens to be, and a
    // folder (named "x.torrent", say) is no torrent file: neither can be the file the user meant.
    if (!QDir::isAbsolutePath(path) || !QFileInfo(path).isFile())
        return fail(error, missingFileMessage);
    return TransferSource::torrentFile(path);
}
