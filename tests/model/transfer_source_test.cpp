/*
 * Checks how pasted or dropped text becomes a magnet link or a torrent file, or else fails with a
 * message for the user. Each table goes through check(), which parses one text per row and
 * compares both the source and the message. Magnet cases need no disk, whereas file cases work on
 * empty files in temporary folders. Two tests also change state of the whole process, the working
 * folder and HOME, and put it back before they end.
 */
#include "model/transfer_source.h"

#include "model_printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The lengths matter: 40 hexadecimal digits here, 32 characters in base32 below, 68 in sha256. The
// refused links are made by shortening, lengthening or swapping these.
const QString hex = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
const QString base32 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567");
const QString sha256 = QStringLiteral("1220") + QString(64, QLatin1Char('e'));

// The messages are written out again here, so a change to the wording in the parser has to be
// repeated in these four lines.
const QString noHash = QStringLiteral("This magnet link is missing a valid BitTorrent info hash.");
const QString wrongFile = QStringLiteral("Choose a .torrent file or use a magnet link.");
const QString notFound = QStringLiteral("The torrent file could not be found. Choose it again.");
const QString empty = QStringLiteral("Paste a magnet link or choose a torrent file.");

// Either the source a text should give or the message it should fail with.
struct Case {
    QString input;
    std::optional<TransferSource> source;
    // Left empty where a source is expected, which makes check() insist that success sets no
    // message.
    QString message;
};

void check(const QList<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        // Made anew for each row, so a message from one text cannot pass for the result of the
        // next.
        KelvorError error;
        const std::optional<TransferSource> source = parseTransferSource(c.input, &error);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(error.message(), c.message);
    }
}

// Points HOME at a folder of the test's own for the lifetime of the object.
class TemporaryHome {
public:
    // The old value is saved in the initializer, before the body overwrites it. The variable
    // belongs to the whole process, so the object has to outlive each parse that depends on it.
    explicit TemporaryHome(const QString& path) : m_saved(qgetenv("HOME")) { qputenv("HOME", path.toLocal8Bit()); }
    ~TemporaryHome() { qputenv("HOME", m_saved); }

private:
    QByteArray m_saved;
};

// Leaves an empty file, which is enough because parsing a source asks whether the file exists, not
// what is in it. It has to return void for ASSERT_TRUE, and a failure there leaves this function,
// not the calling test.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

TEST(TransferSourceTest, magnetLinksNeedOneAcceptableInfoHash)
{
    // The expected source repeats the link as typed: capitals, percent signs and the space in "My
    // File" stay, and only the blanks around the link go.
    const auto magnet = [](const QString& link) { return std::optional(TransferSource::magnet(link)); };
    const QString plain = "magnet:?xt=urn:btih:" + hex;
    // One acceptable hash is enough, so "xt=urn:btih:123" or a bare "xt" before it does no harm.
    // Length and alphabet both count: base32.left(30) + "18" has 32 characters, but 1 and 8 are
    // not in base32. Values are percent-decoded before the check, so "%3A" works as a colon, while
    // "%0A" adds a line break after the 40 digits and is refused. The scheme, key and prefix match
    // in either case.
    check({
        {"", std::nullopt, empty},
        {" \n\t\r ", std::nullopt, empty},
        {plain, magnet(plain), {}},
        {"  " + plain + "\n", magnet(plain), {}},
        {"\t\r\n" + plain + " \t", magnet(plain), {}},
        // As chats and web pages leave them around a copied link: a no-break or ideographic space,
        // a zero-width space, a byte order mark, a word joiner.
        {QChar(0x00A0) + plain + QChar(0x3000), magnet(plain), {}},
        {QChar(0x200B) + plain + QChar(0x200B), magnet(plain), {}},
        {QChar(0xFEFF) + QString(" ") + plain + QChar(0x2060), magnet(plain), {}},
        {QChar(0x200B) + QString(" \n"), std::nullopt, empty},
        {"magnet:?xt=urn:btih:" + hex.toUpper(), magnet("magnet:?xt=urn:btih:" + hex.toUpper()), {}},
        {"magnet:?xt=urn:btih:" + base32, magnet("magnet:?xt=urn:btih:" + base32), {}},
        {"MAGNET:?XT=URN:BTIH:" + hex.toUpper(), magnet("MAGNET:?XT=URN:BTIH:" + hex.toUpper()), {}},
        {"magnet:?xt=urn:btmh:" + sha256, magnet("magnet:?xt=urn:btmh:" + sha256), {}},
        {"magnet:?xt=urn:btih:123&xt=urn:btih:" + hex, magnet("magnet:?xt=urn:btih:123&xt=urn:btih:" + hex), {}},
        {"magnet:?xt&xt=urn:btih:" + hex, magnet("magnet:?xt&xt=urn:btih:" + hex), {}},
        {"magnet:?xt=urn%3Abtih%3A" + hex, magnet("magnet:?xt=urn%3Abtih%3A" + hex), {}},
        {"magnet:?dn=My File&xt=urn:btih:" + hex + "&tr=udp://tracker.example:80",
         magnet("magnet:?dn=My File&xt=urn:btih:" + hex + "&tr=udp://tracker.example:80"), {}},
        {"magnet:?xt=urn:btih:" + hex.left(39), std::nullopt, noHash},
        {"magnet:?xt=urn:btih:" + hex + "0", std::nullopt, noHash},
        {"magnet:?xt=urn:btih:" + base32.left(30) + "18", std::nullopt, noHash},
        {"magnet:?xt=urn:btih:" + hex + "%0A", std::nullopt, noHash},
        {"magnet:?xt=urn:btmh:1221" + QString(64, QLatin1Char('e')), std::nullopt, noHash},
        {"magnet:?xt=urn:btih:" + sha256, std::nullopt, noHash},
        {"magnet:?xt=urn:sha1:" + hex, std::nullopt, noHash},
        {"magnet:?x.t=urn:btih:" + hex, std::nullopt, noHash},
        {"magnet:xt=urn:btih:" + hex, std::nullopt, noHash},
        {"magnet:?xt", std::nullopt, noHash},
        {"magnet:?", std::nullopt, noHash},
        {"magnet:", std::nullopt, noHash},
    });
}

TEST(TransferSourceTest, filesNeedTheTorrentExtensionAndToExist)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString spaced = folder.filePath("My Show.torrent");
    const QString upper = folder.filePath("LOUD.TORRENT");
    const QString text = folder.filePath("notes.torrent.txt");
    const QString hidden = folder.filePath(".torrent");
    for (const QString& path : {spaced, upper, text, hidden})
        touch(path);
    const auto file = [](const QString& path) { return std::optional(TransferSource::torrentFile(path)); };

    // The extension is judged before existence: notes.torrent.txt is there but is the wrong kind,
    // while missing.torrent is the right kind but not found. A file named just ".torrent" has no
    // name before the extension and is refused. A web address is refused too, even with ".torrent"
    // in its path.
    check({
        {spaced, file(spaced), {}},
        {" " + upper + "\n", file(upper), {}},
        {QUrl::fromLocalFile(spaced).toString(), file(spaced), {}},
        {"file://" + folder.path() + "/My%20Show.torrent", file(spaced), {}},
        {text, std::nullopt, wrongFile},
        {hidden, std::nullopt, wrongFile},
        {folder.path(), std::nullopt, wrongFile},
        {"https://example.org/a.torrent?x=1", std::nullopt, wrongFile},
        {folder.filePath("missing.torrent"), std::nullopt, notFound},
        {"file://" + folder.path() + "/missing.Torrent", std::nullopt, notFound},
    });
}

// What desktops and terminals hand over besides plain paths: file URLs naming this computer are
// files like any other; a folder that merely ends in ".torrent" and a path relative to whatever
// the working folder is are not the file the user meant.
TEST(TransferSourceTest, localhostURLsAreFilesButFoldersAndRelativePathsAreNot)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath("Show.torrent");
    touch(file);
    const QString folderNamedTorrent = folder.filePath("x.torrent");
    ASSERT_TRUE(QDir().mkpath(folderNamedTorrent));
    const QString savedWorkingFolder = QDir::currentPath();
    // Makes "Show.torrent" reachable from the working folder, so its refusal below is due to the
    // path being relative and not to a missing file.
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const auto found = [](const QString& path) { return std::optional(TransferSource::torrentFile(path)); };
    check({
        {"file://localhost" + file, found(file), {}},
        {"file://LOCALHOST" + folder.path() + "/Show%2Etorrent", found(file), {}},
        {folderNamedTorrent, std::nullopt, notFound},
        {QUrl::fromLocalFile(folderNamedTorrent).toString(), std::nullopt, notFound},
        {"Show.torrent", std::nullopt, notFound},
        {"./Show.torrent", std::nullopt, notFound},
    });
    // check() uses only EXPECT, so this line is reached even after a failed row. It also leaves
    // the temporary folder before that is deleted.
    QDir::setCurrent(savedWorkingFolder);
}

TEST(TransferSourceTest, onlyTheUsersOwnTildeIsExpanded)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Needs a name, since an unnamed object would restore HOME at once. Declared after home, it is
    // destroyed first, so HOME is put back before the folder goes.
    const TemporaryHome temporaryHome(home.path());
    ASSERT_TRUE(QDir(home.path()).mkpath("Downloads"));
    const QString inHome = home.filePath("Downloads/Season.TORRENT");
    touch(inHome);
    // "~name" is taken as written (a relative path that names nothing here), never as a home.
    check({
        {"~/Downloads/Season.TORRENT", TransferSource::torrentFile(inHome), {}},
        {"~/Downloads/Other.torrent", std::nullopt, notFound},
        {"~" + QFileInfo(home.path()).fileName() + "/Downloads/Season.TORRENT", std::nullopt, notFound},
        {"~", std::nullopt, wrongFile},
    });
}
