/*
 * Checks how dropped content is reduced to one text to open: a local path, a magnet link or
 * trimmed text, with nullopt when there is nothing to use. The first test runs its cases twice,
 * once from URLs and text directly and once through a QMimeData, and both routes must give the
 * same result. The second starts from raw bytes.
 */
#include "model/views/main_window/drop_text.h"

#include <QMimeData>

#include <gtest/gtest.h>

TEST(DropTextTest, firstItemOfTheMostSpecificKind)
{
    const QString magnet = QStringLiteral(
        "magnet:?xt=urn:btih:0123456789abcdef0123456789abcdef01234567&dn=Some%20Name&tr=udp%3A%2F%2Ftracker.example%3A80");
    struct Case { const char* tag; QList<QUrl> urls; QString text; std::optional<QString> result; };
    // A blank text and no text differ: " \n\t" is trimmed to an empty string that still counts as
    // a result, while a null QString gives nullopt.
    const QList<Case> cases = {
        {"file URL", {QUrl::fromLocalFile("/home/ada/Big Buck.torrent")}, "", "/home/ada/Big Buck.torrent"},
        {"several files: the first wins",
         {QUrl::fromLocalFile("/tmp/one.torrent"), QUrl::fromLocalFile("/tmp/two.torrent")}, "", "/tmp/one.torrent"},
        {"magnet URL, kept as sent", {QUrl(magnet)}, "", magnet},
        {"URL preferred over text", {QUrl::fromLocalFile("/tmp/a.torrent")}, "other", "/tmp/a.torrent"},
        {"padded text", {}, "  \n" + magnet + " \n", magnet},
        {"invisible padding", {}, QChar(0x200B) + QString("\t") + magnet + QChar(0xFEFF), magnet},
        {"blank text opens an empty sheet", {}, " \n\t", ""},
        {"nothing", {}, QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(dropText(droppedItem(c.urls, c.text)), c.result);
        QMimeData mime;
        // Text is set only when there are no URLs, so the preference for URLs over text is
        // exercised by the direct call above. The isNull test leaves the "nothing" case with an
        // empty QMimeData.
        if (!c.urls.isEmpty())
            mime.setUrls(c.urls);
        else if (!c.text.isNull())
            mime.setText(c.text);
        EXPECT_EQ(dropText(droppedItem(mime)), c.result);
    }
}

TEST(DropTextTest, rawDataIsReadAsUtf8AndFileUrlsInItBecomePaths)
{
    struct Case { const char* tag; QByteArray data; std::optional<QString> result; };
    // Percent escapes are decoded only where a file URL becomes a path, so "a%20b" turns into "a
    // b". The byte 0xff cannot occur in UTF-8, so the last case is refused rather than shown with
    // replacement characters.
    const QList<Case> cases = {
        {"file URL as data", "file:///tmp/a%20b.torrent", "/tmp/a b.torrent"},
        {"magnet as data", "magnet:?xt=urn:btih:abc", "magnet:?xt=urn:btih:abc"},
        {"plain UTF-8", " Été \n", "Été"},
        {"not UTF-8", QByteArray("\xff\xfe\x80", 3), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(dropText(DroppedItem(c.data)), c.result);
    }
}
