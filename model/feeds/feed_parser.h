#pragma once

#include "model/feeds/feed_article.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads an RSS 2.0 or Atom document with QXmlStreamReader. Bounded against hostile feeds: a
// document type that declares entities is refused before any is expanded (the "billion laughs"
// bomb), elements nest at most kMaxDepth deep, each text is cut at kMaxTextLength characters
// (a magnet link of a few thousand trackers still fits; the engine keeps the first 200), and at
// most `maxArticles` items are kept, the first ones of the document (feeds list the newest first).
struct ParsedFeed {
    QString title;
    QList<FeedArticle> articles;
    QString error;           // why the document could not be read; empty when it was
    int leftOut = 0;         // items beyond maxArticles
    int withoutSource = 0;   // items that name no torrent at all
    int refusedAddresses = 0; // items whose only torrent is a local file or an address of another scheme
    bool ok() const { return error.isEmpty(); }
};

namespace FeedParser {

inline constexpr int kMaxDepth = 64;
inline constexpr qsizetype kMaxTextLength = 1 << 20;
inline constexpr int kDefaultMaxArticles = 500;

ParsedFeed parse(const QByteArray& document, int maxArticles = kDefaultMaxArticles);

// True for addresses Kelvor fetches: http and https with a host. file://, local paths and every
// other scheme are refused.
bool isFetchableUrl(const QString& url);

} // namespace FeedParser
