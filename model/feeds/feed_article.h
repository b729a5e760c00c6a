#pragma once

#include <QDateTime>
#include <QString>

// One item of a feed as Kelvor keeps it: what it is called, when it came out, and where its
// torrent is (a magnet link, a torrent file's address, or both).
struct FeedArticle {
    // Stable within its feed: the item's guid, else its link, else its title.
    QString key;
    QString title;
    QDateTime published; // invalid when the feed gave none that could be read
    QString torrentUrl;  // http(s) address of a .torrent file, or empty
    QString magnet;      // a magnet link, or empty
    QString infoHash;    // lower-case hexadecimal, or empty
    QString pageUrl;     // the item's web page, or empty
    qint64 size = -1;    // bytes, -1 when unknown
    int seeders = -1;    // -1 when unknown

    // What an add uses: the magnet link when there is one (no second fetch), else the torrent file.
    const QString& source() const { return magnet.isEmpty() ? torrentUrl : magnet; }
    bool hasSource() const { return !magnet.isEmpty() || !torrentUrl.isEmpty(); }
    bool operator==(const FeedArticle&) const = default;
};
