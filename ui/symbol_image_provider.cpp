/*
 * Turns a symbol name and colour into a bitmap for Qt Quick. requestImage() splits the id, looks
 * up the SVG through symbolFile(), renders it on a transparent image and then recolours it. The
 * table is the one list of names, shared by the lookup and symbolNames(), so a new symbol needs an
 * entry there and a matching drawing in the resources.
 */
#include "ui/symbol_image_provider.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrlQuery>

namespace {

// Symbol name → drawing. Adwaita's symbolic files keep their own names (see icons/LICENSES.md);
// the ones drawn for Kelvor are named after the symbol.
const QHash<QString, QString>& symbolTable()
{
    // Values are file names without folder or ending, which symbolFile() adds. Several names may
    // share a drawing, as "pause" and "pause.fill" do. The table is const after its first use, so
    // image loader threads can read it together.
    static const QHash<QString, QString> table = {
        {"arrow.down.circle", "arrow-down-circle"},
        {"pause.fill", "media-playback-pause-symbolic"},
        {"pause", "media-playback-pause-symbolic"},
        {"play", "media-playback-start-symbolic"},
        {"arrow.down", "arrow-down"},
        {"arrow.up", "arrow-up"},
        {"magnifyingglass", "edit-find-symbolic"},
        {"xmark.circle.fill", "edit-clear-symbolic"},
        {"plus", "list-add-symbolic"},
        {"list.bullet", "view-list-bullet-symbolic"},
        {"folder", "folder-symbolic"},
        {"folder.fill", "folder-symbolic"},
        {"checkmark.shield", "checkmark-shield"},
        {"minus.circle", "minus-circle"},
        {"rectangle.bottomthird.inset", "rectangle-bottomthird-inset"},
        {"rectangle.bottomthird.inset.filled", "rectangle-bottomthird-inset-filled"},
        {"opticaldisc", "media-optical-symbolic"},
        {"film", "video-x-generic-symbolic"},
        {"doc.zipper", "package-x-generic-symbolic"},
        {"music.note", "audio-x-generic-symbolic"},
        {"doc", "text-x-generic-symbolic"},
        {"chevron.up", "pan-up-symbolic"},
        {"chevron.down", "pan-down-symbolic"},
        {"chevron.right", "pan-end-symbolic"},
        {"chevron.up.chevron.down", "chevron-up-chevron-down"},
        {"chevron.down.chevron.up", "chevron-down-chevron-up"},
        {"arrow.down.to.line", "arrow-down-to-line"},
        {"exclamationmark.circle", "exclamationmark-circle"},
        {"tortoise", "tortoise"},
    };
    return table;
}

}   // namespace

SymbolImageProvider::SymbolImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QString SymbolImageProvider::symbolFile(const QString& name)
{
    const auto found = symbolTable().constFind(name);
    if (found == symbolTable().constEnd())
        return {};
    return QStringLiteral(":/org/kelvor/Kelvor/icons/") + *found + QStringLiteral(".svg");
}

QStringList SymbolImageProvider::symbolNames()
{
    QStringList names = symbolTable().keys();
    // QHash has no fixed order; sorting makes the result repeatable.
    names.sort();
    return names;
}

QImage SymbolImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // For "pause?color=#ff0000" the question mark is at 5, giving the name "pause" and the query
    // "color=#ff0000".
    const qsizetype question = id.indexOf(QLatin1Char('?'));
    const QString name = question < 0 ? id : id.left(question);
    const QUrlQuery query(question < 0 ? QString() : id.mid(question + 1));
    // Full decoding also turns an escaped "%23ff0000" into "#ff0000".
    QColor color(query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded));
    // A missing or unreadable colour ends up here as well.
    if (!color.isValid())
        color = Qt::black;

    const QString file = symbolFile(name);
    if (file.isEmpty())
        return {};
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};

    // A side of zero or less means unspecified: 24x0 becomes 24x24, and 0x0 or an invalid size
    // takes the SVG's default size.
    QSize target = requestedSize;
    if (target.width() <= 0 && target.height() <= 0)
        target = renderer.defaultSize();
    else if (target.width() <= 0)
        target.setWidth(target.height());
    else if (target.height() <= 0)
        target.setHeight(target.width());

    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    // The drawings are one colour; keep their coverage and paint it in the asked colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn multiplies the colour by the alpha already there, so a half-covered edge pixel gets
    // the colour at half opacity and empty pixels stay clear.
    painter.fillRect(image.rect(), color);
    painter.end();

    // The caller may pass null when it doesn't need the size.
    if (size)
        *size = image.size();
    return image;
}
