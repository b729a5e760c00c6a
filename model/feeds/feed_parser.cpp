/*
 * Turns the bytes of an RSS or Atom document into a ParsedFeed in one forward pass. parse() walks
 * the XML tokens with a depth counter, gathers the text of the open item in an ItemFields, and
 * hands it to articleOf() when the item's end tag comes. articleOf() picks the torrent sources and
 * converts hash, size, date and seeders with small helpers, which answer with an empty, invalid or
 * -1 value instead of failing. An item without a usable source adds to a counter, while an error
 * in the document itself drops the articles read so far.
 */
#include "model/feeds/feed_parser.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

namespace {

// What one item said, before it is judged.
struct ItemFields {
    // Still unparsed text. A field stays empty when the item lacks it, and articleOf() relies on
    // that to choose its fallbacks.
    QString title, guid, link, date, magnet, infoHash, size, seeders, enclosure, enclosureType, length;
    QString atomEnclosure;
};

bool isMagnet(const QString& text)
{
    return text.startsWith(QLatin1String("magnet:?"), Qt::CaseInsensitive);
}

QString cut(QString text)
{
    // Trimmed first, so that surrounding blanks do not use up the limit.
    text = text.trimmed();
    if (text.size() > FeedParser::kMaxTextLength)
        text.truncate(FeedParser::kMaxTextLength);
    return text;
}

// Takes 40 or 64 characters, the hex lengths of a SHA-1 and a SHA-256 digest, and returns them in
// lower case so that equal hashes compare equal. Another length gives an empty string, which sends
// articleOf() to the magnet link.
QString hexHash(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() != 40 && trimmed.size() != 64)
        return {};
    for (const QChar c : trimmed)
        if (!c.isDigit() && !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return {};
    return trimmed.toLower();
}

QString hashOfMagnet(const QString& magnet)
{
    // The last group wants "&" or the end right after the 40 hex digits, so a longer hash, or one
    // written in base32, gives no match.
    static const QRegularExpression btih(QStringLiteral("[?&]xt=urn:btih:([0-9a-fA-F]{40})(?:&|$)"));
    const QRegularExpressionMatch match = btih.match(magnet);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// "1234", "1.4 GiB", "700 MB": bytes, or -1.
qint64 sizeOf(const QString& text)
{
    bool plain = false;
    // A bare number is already a byte count; a negative one counts as unknown.
    const qint64 whole = text.toLongLong(&plain);
    if (plain)
        return whole >= 0 ? whole : -1;
    static const QRegularExpression form(QStringLiteral("^([0-9]+(?:[.,][0-9]+)?)\\s*([KMGT]?)(i?)B?$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const double number = QString(match.captured(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok)
        return -1;
    // An "i" in the unit selects steps of 1024, its absence steps of 1000: "1.4 GiB" becomes
    // 1503238553 and "700 MB" becomes 700000000.
    const double base = match.captured(3).isEmpty() ? 1000.0 : 1024.0;
    // The unit's place in the string is the number of multiplications: K is 1, M 2, G 3, T 4. A
    // missing unit is looked up as the space at place 0, so the number stays as it is.
    const int power = QStringLiteral(" KMGT").indexOf(match.captured(2).toUpper().isEmpty() ? QStringLiteral(" ")
                                                                                            : match.captured(2).toUpper());
    double bytes = number;
    for (int i = 0; i < power; ++i)
        bytes *= base;
    // 9e18 lies just under the largest qint64, about 9.22e18; casting a double beyond that range
    // is undefined.
    return bytes < 9e18 ? static_cast<qint64>(bytes) : -1;
}

QDateTime dateOf(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return {};
    // A leading digit selects the ISO reader; text that opens with a weekday name goes on to the
    // RFC reader.
    if (text.front().isDigit())
        return QDateTime::fromString(text, Qt::ISODateWithMs);
    // RFC 822 as feeds write it, with the zone names Qt's reader does not know.
    if (!text.back().isDigit()) {
        // "10:00:00 GMT" becomes "10:00:00 +0000". Text that ends in a digit, as a numeric offset
        // does, skips this step.
        static const QRegularExpression zone(QStringLiteral("\\s+(GMT|UTC|UT|Z)$"), QRegularExpression::CaseInsensitiveOption);
        text.replace(zone, QStringLiteral(" +0000"));
    }
    return QDateTime::fromString(text, Qt::RFC2822Date);
}

bool endsInTorrent(const QString& url)
{
    // Looks at the path alone, so "/a.torrent?id=5" still counts.
    return QUrl(url).path().endsWith(QLatin1String(".torrent"), Qt::CaseInsensitive);
}

} // namespace

bool FeedParser::isFetchableUrl(const QString& url)
{
    // Strict mode rejects malformed addresses where the default mode would try to repair them.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

namespace {

// Turns the fields into an article; false when the item names no torrent Kelvor may fetch.
// `refused` is set when it named one Kelvor will not fetch (a local file, another scheme).
bool articleOf(const ItemFields& item, FeedArticle& article, bool& refused)
{
    refused = false;
    article.title = item.title;
    article.published = dateOf(item.date);
    // In order of preference: the loop below keeps the first magnet and the first web address it
    // meets, so an article can carry one of each.
    QStringList candidates;
    for (const QString* link : {&item.magnet, &item.enclosure, &item.atomEnclosure})
        if (!link->isEmpty())
            candidates << *link;
    // The item's link is a source when it is a magnet or its path ends in .torrent. Any other web
    // address becomes the article's page instead.
    const bool linkIsTorrent = isMagnet(item.link) || endsInTorrent(item.link);
    if (linkIsTorrent)
        candidates << item.link;
    else if (FeedParser::isFetchableUrl(item.link))
        article.pageUrl = item.link;
    for (const QString& candidate : std::as_const(candidates)) {
        if (isMagnet(candidate)) {
            if (article.magnet.isEmpty())
                article.magnet = candidate;
        } else if (FeedParser::isFetchableUrl(candidate)) {
            if (article.torrentUrl.isEmpty())
                article.torrentUrl = candidate;
        } else {
            refused = true;
        }
    }
    if (!article.hasSource())
        return false;
    refused = false;
    article.infoHash = hexHash(item.infoHash);
    if (article.infoHash.isEmpty())
        article.infoHash = hashOfMagnet(article.magnet);
    // The size the item states comes first; the enclosure's length stands in when that is missing
    // or unreadable.
    article.size = sizeOf(item.size);
    if (article.size < 0)
        article.size = sizeOf(item.length);
    bool ok = false;
    const int seeders = item.seeders.trimmed().toInt(&ok);
    article.seeders = ok && seeders >= 0 ? seeders : -1;
    // The identity by which FeedState::merge() recognises the article in a later fetch: the guid,
    // else the link, else the title joined with the source.
    article.key = !item.guid.isEmpty() ? item.guid : !item.link.isEmpty() ? item.link : item.title + QLatin1Char('|') + article.source();
    return true;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("FeedParser", text);
}

} // namespace

ParsedFeed FeedParser::parse(const QByteArray& document, int maxArticles)
{
    ParsedFeed feed;
    if (document.trimmed().isEmpty()) {
        feed.error = tr("The feed is empty.");
        return feed;
    }
    QXmlStreamReader reader(document);
    // Counts the open elements. readElementText() consumes the end tag itself, so each call to it
    // needs a --depth of its own, or the count drifts and items are no longer recognised.
    int depth = 0;
    int itemDepth = 0; // the depth of the open item, 0 outside one
    bool sawRoot = false;
    ItemFields item;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Entities declared in the document are how an XML bomb multiplies itself; feeds need none.
            if (!reader.entityDeclarations().isEmpty()) {
                feed.error = tr("The feed declares entities of its own, which Kelvor does not read.");
                break;
            }
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            // The closing element is still counted in depth here, so equality means that the item
            // itself ends and not one of its children.
            if (itemDepth != 0 && depth == itemDepth) {
                itemDepth = 0;
                FeedArticle article;
                bool refused = false;
                // The limit applies to accepted articles, so items without a source do not use it
                // up. Once it is reached, later items are counted in leftOut without being judged.
                if (feed.articles.size() >= maxArticles)
                    ++feed.leftOut;
                else if (articleOf(item, article, refused))
                    feed.articles << article;
                else if (refused)
                    ++feed.refusedAddresses;
                else
                    ++feed.withoutSource;
            }
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (++depth > kMaxDepth) {
            feed.error = tr("The feed nests its elements too deeply.");
            break;
        }
        // The local name, without its prefix: rdf:RDF compares as "RDF" and torznab:attr as
        // "attr".
        const QStringView name = reader.name();
        if (!sawRoot) {
            sawRoot = true;
            if (name != QLatin1String("rss") && name != QLatin1String("feed") && name != QLatin1String("RDF")) {
                feed.error = tr("This is not an RSS or Atom feed.");
                break;
            }
            continue;
        }
        // Fetched before text() can run, because that moves the reader past this start tag.
        const QXmlStreamAttributes attributes = reader.attributes();
        if (itemDepth == 0) {
            if (name == QLatin1String("item") || name == QLatin1String("entry")) {
                itemDepth = depth;
                // Cleared so that a field the new item lacks does not keep the previous item's
                // value.
                item = {};
            } else if (name == QLatin1String("title") && feed.title.isEmpty() && depth <= 3) {
                feed.title = cut(reader.readElementText(QXmlStreamReader::SkipChildElements)).left(500);
                --depth;
            }
            continue;
        }
        // Inside an item: its own fields (direct children), whatever namespace they come in; an
        // Atom entry's <source> holds the title and id of another feed.
        if (depth != itemDepth + 1)
            continue;
        // Call it at most once per element: it leaves the reader on the end tag, and a second call
        // would find no text there.
        auto text = [&] {
            --depth; // readElementText ends on the element's end
            return cut(reader.readElementText(QXmlStreamReader::SkipChildElements));
        };
        if (name == QLatin1String("title")) {
            item.title = text().left(2000);
        } else if (name == QLatin1String("guid") || name == QLatin1String("id")) {
            item.guid = text().left(2000);
        } else if (name == QLatin1String("link")) {
            // Atom puts the address in href and may repeat the element with different roles; RSS
            // writes it as the element's text.
            const QString href = attributes.value(QLatin1String("href")).toString().trimmed();
            if (href.isEmpty()) {
                item.link = text();
            } else if (attributes.value(QLatin1String("rel")) == QLatin1String("enclosure")
                       || attributes.value(QLatin1String("type")) == QLatin1String("application/x-bittorrent")) {
                item.atomEnclosure = cut(href);
                // A length that another enclosure already gave is kept.
                if (item.length.isEmpty())
                    item.length = attributes.value(QLatin1String("length")).toString();
            } else if (isMagnet(href)) {
                if (item.magnet.isEmpty())
                    item.magnet = cut(href);
            } else if (item.link.isEmpty()) {
                // The first plain link of an entry wins; later ones are ignored.
                item.link = cut(href);
            }
        } else if (name == QLatin1String("pubDate") || name == QLatin1String("published")
                   || name == QLatin1String("updated") || name == QLatin1String("date")) {
            const QString date = text();
            if (item.date.isEmpty() || name == QLatin1String("published"))
                item.date = date.left(200);
        } else if (name == QLatin1String("enclosure")) {
            item.enclosure = cut(attributes.value(QLatin1String("url")).toString());
            item.enclosureType = attributes.value(QLatin1String("type")).toString();
            item.length = attributes.value(QLatin1String("length")).toString();
        } else if (name == QLatin1String("attr")) {
            // torznab and newznab: <torznab:attr name="seeders" value="12"/>
            const QString key = attributes.value(QLatin1String("name")).toString().toLower();
            const QString value = cut(attributes.value(QLatin1String("value")).toString());
            if (key == QLatin1String("infohash"))
                item.infoHash = value;
            else if (key == QLatin1String("size"))
                item.size = value;
            else if (key == QLatin1String("seeders"))
                item.seeders = value;
            else if (key == QLatin1String("magneturl"))
                item.magnet = value;
        } else if (name == QLatin1String("magnetURI") || name == QLatin1String("magnetUri")) {
            item.magnet = text();
        } else if (name == QLatin1String("infoHash")) {
            item.infoHash = text().left(100);
        } else if (name == QLatin1String("seeders")) {
            item.seeders = text().left(20);
        } else if (name == QLatin1String("size") || name == QLatin1String("contentLength")) {
            item.size = text().left(40);
        }
    }
    // An error set in the loop is what stopped the reading, so it takes precedence over the
    // reader's own.
    if (feed.error.isEmpty() && reader.hasError()) {
        feed.error = reader.error() == QXmlStreamReader::PrematureEndOfDocumentError
                         ? tr("The feed ends in the middle.")
                         : tr("The feed is not well-formed XML: %1 (line %2).")
                               .arg(reader.errorString())
                               .arg(reader.lineNumber());
    }
    if (feed.error.isEmpty() && !sawRoot)
        feed.error = tr("The feed is empty.");
    // All or nothing: articles read before the error are dropped, while the title and the counters
    // keep what they had. Callers should check ok() first.
    if (!feed.error.isEmpty())
        feed.articles.clear();
    return feed;
}
